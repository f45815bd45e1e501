/*
 * Keeps the small-icons choice in one per-user registry DWORD; the reader answers false whenever
 * the value cannot be had, and the writer creates the key if it is missing.
 */
#include "small_icons_setting.h"

#include <windows.h>

namespace {
const wchar_t kAdvancedKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
const wchar_t kValueName[] = L"TaskbarSmallIcons";
}  // namespace

bool ReadSmallIconsSetting() {
    DWORD value = 0, size = sizeof(value), type = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kAdvancedKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    const LONG rc =
        RegQueryValueExW(key, kValueName, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // The type is checked because other kinds of data also fit in four bytes; a DWORD of 2 reads
    // as false too.
    return rc == ERROR_SUCCESS && type == REG_DWORD && value == 1;
}

void WriteSmallIconsSetting(bool small) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kAdvancedKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    const DWORD value = small ? 1 : 0;
    RegSetValueExW(key, kValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof(value));
    RegCloseKey(key);
}
