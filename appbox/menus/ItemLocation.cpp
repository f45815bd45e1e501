/*
 * Builds Explorer's quoted select argument and starts Explorer with it, stopping before the start
 * if the path is refused.
 */
#include "menus/ItemLocation.h"

#include "Programs.h"

bool BuildExplorerSelectParameters(const wchar_t* path, std::wstring& parameters) {
    if (!path || !*path) return false;
    for (const wchar_t* c = path; *c; ++c)
        if (*c == L'"' || *c < 0x20 || *c == 0x7F) return false;
    // C:\a b.exe becomes /select,"C:\a b.exe".
    parameters = std::wstring(L"/select,\"") + path + L"\"";
    return true;
}

BOOL OpenLocationInExplorer(const wchar_t* path) {
    std::wstring parameters;
    if (!BuildExplorerSelectParameters(path, parameters)) return FALSE;
    HINSTANCE rc =
        GetShellExecuteFn()(nullptr, nullptr, L"explorer", parameters.c_str(), nullptr, SW_SHOW);
    // ShellExecute reports success as a value above 32, not as a real module handle.
    return reinterpret_cast<INT_PTR>(rc) > 32;
}
