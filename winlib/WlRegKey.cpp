/*
 * Wraps registry calls on one owned key handle and returns Win32 error codes. Open and Create
 * receive the new handle in a local and attach it only on success, so a failed call keeps the key
 * held before. The query methods ask for type and size first, read the data in a second call, and
 * write the caller's value only on success.
 */
#include "WlRegKey.h"

#include <vector>

namespace wl {

LONG CRegKey::Open(HKEY parent, const wchar_t* subKey, REGSAM access) {
    HKEY key = nullptr;
    LONG rc = ::RegOpenKeyExW(parent, subKey, 0, access, &key);
    if (rc == ERROR_SUCCESS) Attach(key);
    return rc;
}

LONG CRegKey::Create(HKEY parent, const wchar_t* subKey, REGSAM access) {
    HKEY key = nullptr;
    LONG rc = ::RegCreateKeyExW(parent, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                nullptr, &key, nullptr);
    if (rc == ERROR_SUCCESS) Attach(key);
    return rc;
}

LONG CRegKey::Close() {
    LONG rc = ERROR_SUCCESS;
    if (m_hKey) rc = ::RegCloseKey(m_hKey);
    // The handle is forgotten even when closing fails, so it is not closed again later.
    m_hKey = nullptr;
    return rc;
}

LONG CRegKey::QueryDWORDValue(const wchar_t* name, DWORD& value) const {
    DWORD type = 0, data = 0, size = 0;
    LONG rc = ::RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return rc;
    if (type != REG_DWORD || size != sizeof(DWORD)) return ERROR_INVALID_DATA;
    rc = ::RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    if (rc != ERROR_SUCCESS) return rc;
    // The value may have been replaced between the two calls, so its type is checked again before
    // the data is used.
    if (type != REG_DWORD) return ERROR_INVALID_DATA;
    value = data;
    return ERROR_SUCCESS;
}

LONG CRegKey::SetDWORDValue(const wchar_t* name, DWORD value) {
    return ::RegSetValueExW(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof(value));
}

LONG CRegKey::QueryStringValue(const wchar_t* name, std::wstring& value) const {
    // Another writer may enlarge the value between the size query and the read. Four attempts
    // bound the retries.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0, size = 0;
        LONG rc = ::RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, &size);
        if (rc != ERROR_SUCCESS) return rc;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
        // Room for a terminator the stored data may lack.
        std::vector<wchar_t> buf(size / sizeof(wchar_t) + 2, L'\0');
        // The last element is withheld from the registry, so buf stays terminated. For 10 stored
        // bytes buf has 7 characters and 12 bytes are offered.
        DWORD got = static_cast<DWORD>((buf.size() - 1) * sizeof(wchar_t));
        rc = ::RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()),
                                &got);
        if (rc == ERROR_MORE_DATA) continue;  // grew meanwhile
        if (rc != ERROR_SUCCESS) return rc;
        // The text ends at the first null or at the end of the bytes read, so a stored terminator
        // does not become part of the value.
        value.assign(buf.data(), wcsnlen(buf.data(), got / sizeof(wchar_t)));
        return ERROR_SUCCESS;
    }
    return ERROR_MORE_DATA;
}

LONG CRegKey::SetStringValue(const wchar_t* name, const wchar_t* value) {
    const wchar_t* text = value ? value : L"";
    // The size is in bytes and includes the terminator: "ab" is stored as 6 bytes.
    return ::RegSetValueExW(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                            static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
}

LONG CRegKey::DeleteValue(const wchar_t* name) {
    return ::RegDeleteValueW(m_hKey, name);
}

}  // namespace wl
