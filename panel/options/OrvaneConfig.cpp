/*
 * Reads integers from an ini file whose path is the override held here or, while that is empty,
 * one built relative to the executable. The path is worked out on each read, so an override
 * applies from the next call.
 */
#include "OrvaneConfig.h"

#include "Paths.h"

namespace {

std::wstring& OverridePath() {
    static std::wstring path;
    return path;
}

}  // namespace

void SetOrvaneConfigPathOverride(const std::wstring& path) {
    OverridePath() = path;
}

std::wstring GetOrvaneConfigPath() {
    if (!OverridePath().empty()) return OverridePath();
    return GetExeRelativePath(L"..\\OrvaneConfigEx.ini");
}

unsigned ReadOrvaneConfigInt(const wchar_t* section, const wchar_t* key, int defaultValue) {
    const std::wstring path = GetOrvaneConfigPath();
    // Without a path the profile functions would read win.ini instead.
    if (path.empty()) return static_cast<unsigned>(defaultValue);
    return ::GetPrivateProfileIntW(section, key, defaultValue, path.c_str());
}
