// Owner of one open registry key.
#pragma once
#include <windows.h>

#include <string>

namespace wl {

// Closes its key on destruction. Copying is deleted because two holders would close the same
// handle; a move leaves the source null. The value methods need an open key with matching access
// rights.
class CRegKey {
public:
    HKEY m_hKey = nullptr;

    CRegKey() = default;
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    CRegKey(CRegKey&& other) noexcept : m_hKey(other.m_hKey) { other.m_hKey = nullptr; }
    ~CRegKey() { Close(); }
    operator HKEY() const { return m_hKey; }

    LONG Open(HKEY parent, const wchar_t* subKey, REGSAM access = KEY_READ | KEY_WRITE);
    LONG Create(HKEY parent, const wchar_t* subKey, REGSAM access = KEY_READ | KEY_WRITE);
    LONG Close();
    // Takes ownership of key, which must not be the handle already held, because that one is
    // closed first.
    void Attach(HKEY key) {
        Close();
        m_hKey = key;
    }
    // The caller must close the returned handle with RegCloseKey.
    HKEY Detach() {
        HKEY k = m_hKey;
        m_hKey = nullptr;
        return k;
    }

    LONG QueryDWORDValue(const wchar_t* name, DWORD& value) const;
    LONG SetDWORDValue(const wchar_t* name, DWORD value);
    // REG_SZ or REG_EXPAND_SZ (not expanded); any length.
    LONG QueryStringValue(const wchar_t* name, std::wstring& value) const;
    LONG SetStringValue(const wchar_t* name, const wchar_t* value);
    LONG DeleteValue(const wchar_t* name);
};

}  // namespace wl
