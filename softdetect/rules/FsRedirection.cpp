/*
 * Turns file-system redirection off within a scope and uses that to test whether a 32-bit path has
 * a native counterpart. The switch functions are looked up once at run time. ApplyRedirectionMap
 * rewrites the path first and enters the scope just for the existence test, after the caller has
 * built the map it passes in.
 */
#include "FsRedirection.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace {

typedef BOOL(WINAPI* DisableFn)(PVOID*);
typedef BOOL(WINAPI* RevertFn)(PVOID);

struct RedirectionEntryPoints {
    DisableFn disable = nullptr;
    RevertFn revert = nullptr;
};

const RedirectionEntryPoints& EntryPoints() {
    static const RedirectionEntryPoints points = [] {
        RedirectionEntryPoints p;
        HMODULE kernel = GetModuleHandleW(L"Kernel32.dll");
        if (kernel) {
            p.disable = reinterpret_cast<DisableFn>(
                reinterpret_cast<void*>(GetProcAddress(kernel, "Wow64DisableWow64FsRedirection")));
            p.revert = reinterpret_cast<RevertFn>(
                reinterpret_cast<void*>(GetProcAddress(kernel, "Wow64RevertWow64FsRedirection")));
        }
        // Both or neither: redirection that could not be restored must not be turned off.
        if (!p.disable || !p.revert) p.disable = nullptr, p.revert = nullptr;
        return p;
    }();
    return points;
}

std::wstring FolderPath(int csidl) {
    wchar_t buf[MAX_PATH + 1] = L"";
    if (!SHGetSpecialFolderPathW(nullptr, buf, csidl, FALSE)) return {};
    return buf;
}

void ReplaceAll(std::wstring& text, const std::wstring& key, const std::wstring& value) {
    if (key.empty()) return;
    // The search resumes behind the inserted value, so a value that contains its key cannot loop
    // forever.
    for (size_t at = text.find(key); at != std::wstring::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

}  // namespace

FsRedirectionOff::FsRedirectionOff() {
    const auto& p = EntryPoints();
    if (p.disable && p.disable(&old_)) disabled_ = true;
}

FsRedirectionOff::~FsRedirectionOff() {
    // The saved state is meaningful only after a successful disable.
    if (disabled_) EntryPoints().revert(old_);
}

const std::map<std::wstring, std::wstring>& RedirectionPathMap() {
    // The shell is asked before redirection is ever turned off: it may load
    // libraries. The folder names themselves do not depend on redirection.
    static const std::map<std::wstring, std::wstring> map = [] {
        std::map<std::wstring, std::wstring> m;
        auto add = [&](const std::wstring& from, const std::wstring& to) {
            if (!from.empty() && !to.empty() && from != to) m[from] = to;
        };
        std::wstring x86 = FolderPath(CSIDL_PROGRAM_FILESX86);
        std::wstring native = x86;
        // Without that text in the name, native equals x86 and add drops the pair.
        ReplaceAll(native, L"Program Files (x86)", L"Program Files");
        add(x86, native);
        add(FolderPath(CSIDL_SYSTEMX86), FolderPath(CSIDL_SYSTEM));
        return m;
    }();
    return map;
}

std::wstring ApplyRedirectionMap(const std::wstring& path,
                                 const std::map<std::wstring, std::wstring>& map) {
    std::wstring changed = path;
    for (const auto& [key, value] : map) ReplaceAll(changed, key, value);
    // An unchanged path needs no test, and a result of 260 characters or more is given up.
    if (changed == path || changed.size() >= MAX_PATH) return path;
    // Redirection could answer for the 32-bit folder instead; the scope lasts until the result is
    // chosen.
    FsRedirectionOff off;
    return PathFileExistsW(changed.c_str()) ? changed : path;
}
