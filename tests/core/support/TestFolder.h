#pragma once
// A fresh folder under the temp folder for one test, removed with its
// contents when the test ends.
#include <windows.h>

#include <string>

class TestFolder {
public:
    explicit TestFolder(const wchar_t* tag = L"t");
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::wstring& Path() const { return m_path; }
    std::wstring File(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

// A name no other test or process uses at the same time.
std::wstring UniqueName(const wchar_t* tag);
void RemoveTree(const std::wstring& path);
bool WriteTextFile(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
// Runs a program and waits up to timeoutMs; returns its exit code or -1.
int RunAndWait(const std::wstring& commandLine, DWORD timeoutMs = 30000);
// The folder of the running test executable.
std::wstring TestExeDir();
