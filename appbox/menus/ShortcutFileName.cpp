/*
 * Turns a free-form name into a .lnk path that is not yet taken in a folder and has a shortcut
 * written there. CreateShortcutInFolder asks FreeShortcutPath for the path; that one cleans the
 * name with SafeShortcutName, shortens it and probes numbered variants on disk. An empty string
 * means failure and is passed up through these steps, while a null or unusable name is replaced
 * and does not fail.
 */
#include "menus/ShortcutFileName.h"

#include <cwchar>

#include "Shortcut.h"

namespace {

const wchar_t kFallbackName[] = L"Shortcut";
const wchar_t kNotInFileNames[] = L"\\/:*?\"<>|";
const int kMaxNumber = 999;
// " (999).lnk"
const size_t kSuffixRoom = 10;

// A device name stays reserved with an extension: "con .txt" is cut to "con " at the dot, then to
// "con", which matches in any letter case. COM and LPT count only with one digit from 1 to 9, so
// "COM10" is an ordinary name.
bool IsDeviceName(const std::wstring& name) {
    // The part before the first dot, without the blanks Windows ignores.
    std::wstring base = name.substr(0, name.find(L'.'));
    const size_t end = base.find_last_not_of(L' ');
    base = end == std::wstring::npos ? L"" : base.substr(0, end + 1);
    static const wchar_t* const kDevices[] = {L"CON", L"PRN",    L"AUX",
                                              L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : kDevices)
        if (lstrcmpiW(base.c_str(), device) == 0) return true;
    if (base.size() == 4 &&
        (_wcsnicmp(base.c_str(), L"COM", 3) == 0 || _wcsnicmp(base.c_str(), L"LPT", 3) == 0))
        return base[3] >= L'1' && base[3] <= L'9';
    return false;
}

// Cuts the name to at most `room` characters, never between the two halves
// of a surrogate pair, and again drops the blanks and dots that would end it.
std::wstring Shorten(std::wstring name, size_t room) {
    if (name.size() <= room) return name;
    name.resize(room);
    if (!name.empty() && name.back() >= 0xD800 && name.back() <= 0xDBFF) name.pop_back();
    const size_t end = name.find_last_not_of(L". ");
    return end == std::wstring::npos ? std::wstring() : name.substr(0, end + 1);
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::wstring SafeShortcutName(const wchar_t* name) {
    std::wstring out;
    for (const wchar_t* c = name ? name : L""; *c; ++c)
        out += (*c < 0x20 || *c == 0x7F || wcschr(kNotInFileNames, *c)) ? L'_' : *c;
    // For "  a/b. " the loop gives "  a_b. ", begin is 2 and end is 4, and "a_b" is kept.
    const size_t begin = out.find_first_not_of(L' ');
    const size_t end = out.find_last_not_of(L". ");
    if (begin == std::wstring::npos || end == std::wstring::npos || end < begin)
        return kFallbackName;
    out = out.substr(begin, end - begin + 1);
    // Tested after the trimming, so that " CON " is caught as well.
    if (IsDeviceName(out)) out = L"_" + out;
    return out;
}

std::wstring FreeShortcutPath(const std::wstring& folder, const wchar_t* name) {
    if (folder.empty()) return std::wstring();
    std::wstring prefix = folder;
    if (prefix.back() != L'\\' && prefix.back() != L'/') prefix += L'\\';
    if (prefix.size() + kSuffixRoom + 1 >= MAX_PATH) return std::wstring();
    // The check above keeps this unsigned subtraction from wrapping. For the 5 characters of
    // "C:\D\" the name may take 260 - 1 - 5 - 10 = 244, which leaves room for the longest suffix
    // and the terminating null.
    std::wstring base = Shorten(SafeShortcutName(name), MAX_PATH - 1 - prefix.size() - kSuffixRoom);
    if (base.empty()) base = kFallbackName;
    for (int n = 1; n <= kMaxNumber; ++n) {
        std::wstring path = prefix + base;
        if (n > 1) path += L" (" + std::to_wstring(n) + L")";
        path += L".lnk";
        if (!Exists(path)) return path;
    }
    return std::wstring();
}

std::wstring CreateShortcutInFolder(const std::wstring& folder, const wchar_t* name,
                                    const wchar_t* target, const wchar_t* arguments) {
    if (!target || !*target) return std::wstring();
    const std::wstring path = FreeShortcutPath(folder, name);
    if (path.empty()) return std::wstring();
    return CreateShortcut(path.c_str(), target, arguments) ? path : std::wstring();
}
