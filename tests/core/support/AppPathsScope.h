#pragma once
// Points the security product's App Paths entry (HKLM, this process's
// registry view) at a folder for the life of the object, then puts back what
// was there. Tests that use it share the ctest resource lock "apppaths".
#include <windows.h>

#include <string>

class AppPathsScope {
public:
    // productDir "" removes the entry for the scope.
    explicit AppPathsScope(const std::wstring& productDir);
    ~AppPathsScope();
    AppPathsScope(const AppPathsScope&) = delete;
    AppPathsScope& operator=(const AppPathsScope&) = delete;

    static bool SetValue(const wchar_t* name, const std::wstring& value);

private:
    bool m_hadDefault = false, m_hadPath = false;
    std::wstring m_default, m_path;
};

// A build-tree path (as CMake writes it) as a Windows path through Wine's Z:.
std::wstring BuildPath(const char* unixPath);
