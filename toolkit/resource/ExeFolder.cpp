/*
 * Takes the running program's path from Windows and drops the file name.
 */
#include "resource/ExeFolder.h"

#include <windows.h>

std::wstring GetExeFolder() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A truncated path reports MAX_PATH, hence the >= test.
    if (!length || length >= MAX_PATH) return L"";
    std::wstring folder(path, length);
    size_t slash = folder.find_last_of(L'\\');
    return slash == std::wstring::npos ? L"" : folder.substr(0, slash + 1);
}
