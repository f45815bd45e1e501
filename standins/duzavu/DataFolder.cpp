/*
 * Builds the folder path afresh on each call, from the environment first and the shell second, and
 * uses an empty string to mean that no folder is known. The other two functions pass that failure
 * on.
 */
#include "DataFolder.h"

#include <windows.h>
#include <shlobj.h>

std::wstring DataFolder() {
    wchar_t base[MAX_PATH] = L"";
    DWORD n = GetEnvironmentVariableW(L"APPDATA", base, MAX_PATH);
    // Zero means unset or empty, MAX_PATH or more means too long; both fall back to the shell.
    if (n == 0 || n >= MAX_PATH) {
        if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base)))
            return L"";
    }
    std::wstring folder = base;
    if (folder.empty()) return L"";
    if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    return folder + L"Quenlow";
}

std::wstring DataFilePath(const wchar_t* fileName) {
    std::wstring folder = DataFolder();
    if (folder.empty()) return L"";
    return folder + L'\\' + fileName;
}

bool EnsureDataFolder() {
    std::wstring folder = DataFolder();
    if (folder.empty()) return false;
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // This also creates missing parent folders, and accepts a folder that appeared since the check
    // above.
    int rc = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return rc == ERROR_SUCCESS || rc == ERROR_ALREADY_EXISTS;
}
