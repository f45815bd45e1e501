/*
 * Creates, fills and deletes the files and folders that the tests work in. A ScratchDir builds its
 * path from the process id and a counter shared by the process, so folders in use at the same time
 * do not collide. Make and WriteBytes both create the parent folders first, which lets a test name
 * a deeply nested file directly.
 */
#include "TestFiles.h"

#include <shlobj.h>

namespace {

void CreateParents(const std::wstring& file) {
    // Index 3 skips the drive root "C:\". For C:\a\b.txt only C:\a is created, since no backslash
    // follows the file name. Folders that already exist make CreateDirectoryW fail, which is
    // ignored.
    for (size_t i = 3; i < file.size(); ++i) {
        if (file[i] == L'\\') CreateDirectoryW(file.substr(0, i).c_str(), nullptr);
    }
}

}  // namespace

ScratchDir::ScratchDir() {
    static LONG counter = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"sdtest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(InterlockedIncrement(&counter));
    // Windows reuses process ids, so a folder left by an earlier run may have the same name.
    RemoveTree(path_);
    CreateDirectoryW(path_.c_str(), nullptr);
}

ScratchDir::~ScratchDir() {
    RemoveTree(path_);
}

std::wstring ScratchDir::Make(const std::wstring& relative) const {
    std::wstring full = path_ + L"\\" + relative;
    CreateParents(full);
    return full;
}

bool WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    CreateParents(path);
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // An empty file needs no write: written stays 0 and equals the size, so the result is true.
    BOOL ok = bytes.empty() || WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return ok && written == bytes.size();
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    return WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            // Without this skip the recursion would enter the folder itself and its parent. The
            // continue still runs FindNextFileW in the loop condition.
            if (name == L"." || name == L"..") continue;
            std::wstring child = path + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                // DeleteFileW fails on read-only files, so the attribute is cleared first.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(h, &fd));
        // An open search handle can keep the folder in use, so it is closed before
        // RemoveDirectoryW.
        FindClose(h);
    }
    RemoveDirectoryW(path.c_str());
}

std::wstring ProgramDir() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    return p.substr(0, p.find_last_of(L'\\') + 1);
}
