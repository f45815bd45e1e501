/*
 * Gives tests a temporary folder that is deleted with its object, and small helpers for files and
 * child processes. TestFolder joins the temp path with UniqueName, and its destructor passes the
 * result to RemoveTree. Errors in making or removing folders are not reported.
 */
#include "TestFolder.h"

#include <shlwapi.h>

#include <atomic>

std::wstring UniqueName(const wchar_t* tag) {
    static std::atomic<unsigned> counter{0};
    wchar_t buf[96];
    // The process id separates processes running together, and the counter separates calls within
    // the same tick. Prefix, dashes and three numbers of up to 10 digits take 36 characters, so
    // the tag may have at most 59.
    wsprintfW(buf, L"ql-%s-%lu-%lu-%u", tag, GetCurrentProcessId(), GetTickCount(), ++counter);
    return buf;
}

TestFolder::TestFolder(const wchar_t* tag) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so none is added.
    m_path = std::wstring(temp) + UniqueName(tag);
    CreateDirectoryW(m_path.c_str(), nullptr);
}

TestFolder::~TestFolder() {
    RemoveTree(m_path);
}

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            // Following these two entries would recurse into the same folder or climb to its
            // parent. In a do-while loop, continue still runs FindNextFileW.
            if (name == L"." || name == L"..") continue;
            std::wstring child = path + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    // Only an empty folder can be removed, so the contents go first and the search handle is
    // closed before this call.
    RemoveDirectoryW(path.c_str());
}

bool WriteTextFile(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return ok && written == bytes.size();
}

std::string ReadFileBytes(const std::wstring& path) {
    // Full sharing lets a test read a file that another process still has open for writing.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got) bytes.append(buf, got);
    CloseHandle(h);
    return bytes;
}

bool FileExists(const std::wstring& path) {
    // Folders count as existing too.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int RunAndWait(const std::wstring& commandLine, DWORD timeoutMs) {
    // CreateProcessW may write into the command line, so it gets a copy that can be changed.
    std::wstring cmd = commandLine;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    // This value remains after a timeout: the process is ended with code 1, but the caller
    // receives -1.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

std::wstring TestExeDir() {
    wchar_t buf[MAX_PATH];
    GetModuleFileNameW(nullptr, buf, MAX_PATH);
    PathRemoveFileSpecW(buf);
    return buf;
}
