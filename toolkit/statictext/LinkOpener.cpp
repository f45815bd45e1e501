/*
 * Checks a link address and hands it to one replaceable launcher function. OpenLinkAddress runs
 * IsOpenableLinkAddress first, so neither the default launcher nor a replacement sees an address
 * that failed the check; a refused one is only logged, in the form Printable gives it. All callers
 * share the one launcher pointer, which is never null because SetLinkLauncher turns null into the
 * default.
 */
#include "statictext/LinkOpener.h"

#include <windows.h>

#include <shellapi.h>

#include "Logger.h"

namespace {

void ShellOpen(const std::wstring& address) {
    ShellExecuteW(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

LinkLauncher g_launcher = &ShellOpen;

// C0 controls, DEL and C1 controls.
bool IsControl(wchar_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// ASCII-only comparison ignoring case, so no locale changes what matches.
bool StartsWithIgnoringCase(const std::wstring& text, const wchar_t* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The address as it may go into a log line: controls would start lines of
// their own there.
std::wstring Printable(const std::wstring& address) {
    const size_t kMax = 512;
    std::wstring out = address.substr(0, kMax);
    for (wchar_t& c : out)
        if (IsControl(c)) c = L'?';
    // An address of 600 characters is logged as its first 512 and three dots.
    if (address.size() > kMax) out += L"...";
    return out;
}

}  // namespace

bool IsOpenableLinkAddress(const std::wstring& address) {
    size_t schemeLength = 0;
    if (StartsWithIgnoringCase(address, L"http://"))
        schemeLength = 7;
    else if (StartsWithIgnoringCase(address, L"https://"))
        schemeLength = 8;
    else
        return false;
    if (address.size() <= schemeLength) return false;
    for (wchar_t c : address)
        if (c == L'"' || IsControl(c)) return false;
    return true;
}

bool OpenLinkAddress(const std::wstring& address) {
    if (!IsOpenableLinkAddress(address)) {
        const std::wstring line = L"Link not opened, not a web address: " + Printable(address);
        GetXLogger().Log(L"", line.c_str());
        return false;
    }
    g_launcher(address);
    return true;
}

LinkLauncher SetLinkLauncher(LinkLauncher launcher) {
    LinkLauncher old = g_launcher;
    g_launcher = launcher ? launcher : &ShellOpen;
    return old;
}
