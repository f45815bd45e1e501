/*
 * Builds paths from the running module, the shell's special folders and the registry, joining the
 * parts with AppendPath. Failure travels as an empty string, and callers test for it before adding
 * more, because AppendPath accepts an empty base and would return a relative path.
 * CreateFolderForFile strips the file name and leaves the creation to CreateFolderTree.
 */
#include "Paths.h"

#include <shlobj.h>
#include <shlwapi.h>

const wchar_t kSecurityProductAppPathsKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tolvane.exe";

std::wstring AppendPath(const std::wstring& base, const wchar_t* more) {
    // Refused here because lstrcpynW would silently cut a longer base and yield a different path.
    if (base.size() >= MAX_PATH) return std::wstring();
    wchar_t buf[MAX_PATH];
    lstrcpynW(buf, base.c_str(), MAX_PATH);
    // PathAppendW also resolves ".." parts. A null or empty more returns the base as it is.
    if (more && *more && !PathAppendW(buf, more)) return std::wstring();
    return buf;
}

std::wstring GetModuleRelativePath(HMODULE module, const wchar_t* rel) {
    wchar_t buf[MAX_PATH];
    DWORD n = GetModuleFileNameW(module, buf, MAX_PATH);
    // A name that does not fit is cut and returns the buffer size, so n equal to MAX_PATH counts
    // as failure.
    if (n == 0 || n >= MAX_PATH) return std::wstring();
    return AppendPath(buf, rel);
}

std::wstring GetExeRelativePath(const wchar_t* rel) {
    return GetModuleRelativePath(nullptr, rel);
}

std::wstring GetExeFullPath() {
    return GetModuleRelativePath(nullptr, nullptr);
}

static std::wstring SpecialFolder(int csidl) {
    wchar_t buf[MAX_PATH] = L"";
    // TRUE has the shell create the folder when it is missing.
    if (!SHGetSpecialFolderPathW(nullptr, buf, csidl, TRUE)) return std::wstring();
    return buf;
}

bool CreateFolderTree(const std::wstring& folder) {
    if (folder.empty()) return false;
    int rc = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    if (rc == ERROR_SUCCESS || rc == ERROR_ALREADY_EXISTS || rc == ERROR_FILE_EXISTS) {
        // The "exists" codes can also mean that a file has this name, so the attributes decide.
        DWORD attr = GetFileAttributesW(folder.c_str());
        return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
    }
    return false;
}

bool CreateFolderForFile(const std::wstring& path) {
    if (path.empty() || path.size() >= MAX_PATH) return false;
    wchar_t buf[MAX_PATH];
    lstrcpynW(buf, path.c_str(), MAX_PATH);
    // A bare name such as "a.txt" leaves an empty buffer and is refused: it names no folder to
    // create.
    if (!PathRemoveFileSpecW(buf) || !*buf) return false;
    return CreateFolderTree(buf);
}

std::wstring GetAppDataFilePath(const wchar_t* rel) {
    std::wstring base = SpecialFolder(CSIDL_APPDATA);
    if (base.empty() || !rel || !*rel) return base;
    std::wstring path = AppendPath(base, rel);
    // The path is returned even when the folders could not be made; the failure then shows when
    // the caller opens the file.
    if (!path.empty()) CreateFolderForFile(path);
    return path;
}

std::wstring GetCommonDesktopDir() {
    return SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
}

std::wstring GetUserDesktopDir() {
    return SpecialFolder(CSIDL_DESKTOP);
}

std::wstring GetSelfExePath() {
    // An empty result is kept for the life of the process too.
    static const std::wstring path = GetExeRelativePath(L"..\\Quenlow.exe");
    return path;
}

std::wstring GetSecurityProductDir() {
    wchar_t buf[MAX_PATH] = L"";
    // In bytes, as the registry functions count, not characters.
    DWORD size = sizeof(buf);
    DWORD type = 0;
    if (SHGetValueW(HKEY_LOCAL_MACHINE, kSecurityProductAppPathsKey, L"Path", &type, buf, &size) !=
        ERROR_SUCCESS)
        return std::wstring();
    // Data of another type is not text and must not be returned as a path.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::wstring();
    buf[MAX_PATH - 1] = L'\0';
    return buf;
}

std::wstring GetCorvellDir() {
    std::wstring product = GetSecurityProductDir();
    if (product.empty()) return std::wstring();
    return AppendPath(product, L"Corvell");
}

std::wstring GetCorvellFilePath(const wchar_t* rel) {
    std::wstring dir = GetCorvellDir();
    if (dir.empty()) return std::wstring();
    return AppendPath(dir, rel);
}

std::wstring GetCorvellorExePath() {
    return GetCorvellFilePath(L"Corvellor.exe");
}
