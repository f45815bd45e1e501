/*
 * The constructor saves the two values of the registry key, deletes the key and writes new values;
 * the destructor deletes it again and writes back what was saved.
 */
#include "AppPathsScope.h"

#include <shlwapi.h>

#include "Paths.h"

namespace {
// A null name reads the key's default value. On failure the caller's string stays unchanged.
bool ReadValue(const wchar_t* name, std::wstring& value) {
    wchar_t buf[1024] = L"";
    DWORD size = sizeof(buf);
    if (SHGetValueW(HKEY_LOCAL_MACHINE, kSecurityProductAppPathsKey, name, nullptr, buf, &size) !=
        ERROR_SUCCESS)
        return false;
    value = buf;
    return true;
}
}  // namespace

bool AppPathsScope::SetValue(const wchar_t* name, const std::wstring& value) {
    return SHSetValueW(HKEY_LOCAL_MACHINE, kSecurityProductAppPathsKey, name, REG_SZ, value.c_str(),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

AppPathsScope::AppPathsScope(const std::wstring& productDir) {
    m_hadDefault = ReadValue(nullptr, m_default);
    m_hadPath = ReadValue(L"Path", m_path);
    // Deleting first means that an empty productDir leaves no entry at all.
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, kSecurityProductAppPathsKey);
    if (!productDir.empty()) {
        SetValue(nullptr, productDir + L"\\Tolvane.exe");
        SetValue(L"Path", productDir);
    }
}

AppPathsScope::~AppPathsScope() {
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, kSecurityProductAppPathsKey);
    // The flag tells a value that was missing from one that was present but empty.
    if (m_hadDefault) SetValue(nullptr, m_default);
    if (m_hadPath) SetValue(L"Path", m_path);
}

std::wstring BuildPath(const char* unixPath) {
    std::wstring path = L"Z:";
    // Each char is widened by itself, which suits ASCII paths: /b/x.exe becomes Z:\b\x.exe.
    for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}
