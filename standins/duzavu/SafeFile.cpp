/*
 * Moves whole data files between memory and disk so that a caller gets complete contents or an
 * empty string. Reading tells an absent file from one that could not be read. Writing fills a side
 * file and renames it over the target only after every byte is flushed, and KeepAside takes a
 * damaged file out of the way under a free name.
 */
#include "SafeFile.h"

#include <windows.h>

ReadResult ReadWholeFile(const std::wstring& path, std::string& bytes, size_t maxBytes) {
    bytes.clear();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                   ? ReadResult::Missing
                   : ReadResult::Failed;
    }
    LARGE_INTEGER size;
    ReadResult result = ReadResult::Failed;
    // The size is checked before the resize, so an oversized file costs no memory; a file of
    // exactly maxBytes is still read.
    if (GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) <= maxBytes) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        // An empty file is Ok without a ReadFile call, while a short read counts as Failed.
        if (bytes.empty() ||
            (ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr) &&
             got == bytes.size())) {
            result = ReadResult::Ok;
        }
    }
    CloseHandle(file);
    if (result != ReadResult::Ok) bytes.clear();
    return result;
}

bool WriteFileReplacing(const std::wstring& path, const std::string& bytes) {
    if (bytes.size() > kMaxDataFileBytes) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
    }
    std::wstring temp = path + L".new";
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && FlushFileBuffers(file);
    // CloseHandle stands first so that it runs even after a failed write. The handle shares
    // nothing, so it must be closed before the rename.
    ok = CloseHandle(file) && ok;
    if (ok)
        ok = MoveFileExW(temp.c_str(), path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
}

std::wstring KeepAside(const std::wstring& path) {
    for (int n = 1; n < 1000; ++n) {
        std::wstring aside = path + L".damaged";
        if (n > 1) aside += L"-" + std::to_wstring(n);
        // The first free name gets one rename and one copy attempt; after a copy the original is
        // still at path.
        if (GetFileAttributesW(aside.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        if (MoveFileW(path.c_str(), aside.c_str())) return aside;
        if (CopyFileW(path.c_str(), aside.c_str(), TRUE)) return aside;
        return L"";
    }
    return L"";
}
