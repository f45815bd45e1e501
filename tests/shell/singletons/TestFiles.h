// Temporary folders and files for the shell's tests.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace shelltest {

inline std::wstring ExeDir() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir = path;
    // Cuts before the last backslash, so callers add their own: "C:\t\a.exe" gives "C:\t".
    return dir.substr(0, dir.find_last_of(L'\\'));
}

inline void RemoveTree(const std::wstring& path) {
    std::wstring from = path;
    // The shell reads pFrom as a list ended by an empty string. This null and the string's own
    // terminator make the two it needs; with one it would read on past the path.
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

// Creates the folders above the file, then writes it.
inline bool WriteTextFile(const std::wstring& path, const std::string& text) {
    // The search starts at index 3, past the root "C:\". For "C:\a\b\f.txt" it creates "C:\a",
    // then "C:\a\b"; folders that already exist just fail to be created, which is ignored.
    for (size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
    // A short write counts as a failure too.
    return ok && written == text.size();
}

// A fresh folder under the temp folder, removed with its contents.
class TempDir {
public:
    explicit TempDir(const wchar_t* tag) {
        wchar_t base[MAX_PATH] = L"";
        GetTempPathW(MAX_PATH, base);
        path_ = std::wstring(base) + L"ql_" + tag + L"_" + std::to_wstring(GetCurrentProcessId()) +
                L"_" + std::to_wstring(GetTickCount());
        // Clears leftovers in case an earlier run had the same process id and tick count.
        RemoveTree(path_);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempDir() { RemoveTree(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::wstring& Path() const { return path_; }
    // Only builds the path; no file is created.
    std::wstring File(const wchar_t* name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

}  // namespace shelltest
