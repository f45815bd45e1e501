#pragma once
// Per-user and per-program paths. Buffers are MAX_PATH characters; every
// function returns "" when its path cannot be built.
#include <windows.h>

#include <string>

// App Paths entry of the security product, whose folder holds the software
// manager and the crash reporter.
extern const wchar_t kSecurityProductAppPathsKey[];

// The module's full file name with rel appended by PathAppendW, so that
// "..\name" names the file beside the module.
std::wstring GetModuleRelativePath(HMODULE module, const wchar_t* rel);
// The same for the process's executable.
std::wstring GetExeRelativePath(const wchar_t* rel);
// The executable's full file name.
std::wstring GetExeFullPath();

// The user's application-data folder, with rel appended when given. The
// folders that rel names above its file are created, so the file can be
// written at once on a user who never ran the program.
std::wstring GetAppDataFilePath(const wchar_t* rel = nullptr);
std::wstring GetCommonDesktopDir();
std::wstring GetUserDesktopDir();

// "..\Quenlow.exe" beside the program, computed once.
std::wstring GetSelfExePath();

// The security product's folder ("Path" of its App Paths entry), or "".
std::wstring GetSecurityProductDir();
// Its "Corvell" folder and files in it; "" while the product's folder is
// unknown (a relative path would resolve against the working folder).
std::wstring GetCorvellDir();
std::wstring GetCorvellorExePath();
std::wstring GetCorvellFilePath(const wchar_t* rel);

// Creates the folder that holds path, with all missing parents.
bool CreateFolderForFile(const std::wstring& path);
// Creates a folder with all missing parents; true when it exists afterwards.
bool CreateFolderTree(const std::wstring& folder);

// PathAppendW on a MAX_PATH buffer; "" when the result does not fit.
std::wstring AppendPath(const std::wstring& base, const wchar_t* more);
