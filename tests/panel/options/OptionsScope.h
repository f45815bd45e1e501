#pragma once
// Each test gets an options folder of its own, and the current user's
// registry key redirected into a scratch key, so parallel tests never share
// Options.ini or the Run value.
#include <windows.h>

#include <string>

#include "OptionsFile.h"
#include "TestFolder.h"

class OptionsScope {
public:
    OptionsScope() : m_folder(L"opt") {
        m_options = m_folder.Path() + L"\\Quenlow";
        SetOptionsFolderOverride(m_options);
    }
    ~OptionsScope() { SetOptionsFolderOverride(std::wstring()); }
    const std::wstring& Folder() const { return m_options; }
    std::wstring IniPath() const { return m_options + L"\\Options.ini"; }

private:
    TestFolder m_folder;
    std::wstring m_options;
};

class UserKeyScope {
public:
    UserKeyScope() {
        m_name = L"Software\\QuenlowTests\\" + UniqueName(L"hkcu");
        RegCreateKeyExW(HKEY_CURRENT_USER, m_name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &m_key, nullptr);
        m_ok = m_key && RegOverridePredefKey(HKEY_CURRENT_USER, m_key) == ERROR_SUCCESS;
    }
    ~UserKeyScope() {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (m_key) RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, m_name.c_str());
    }
    bool ok() const { return m_ok; }
    HKEY key() const { return m_key; }

private:
    std::wstring m_name;
    HKEY m_key = nullptr;
    bool m_ok = false;
};
