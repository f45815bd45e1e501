// Loading the hook library: the taskbar maps it under the loader lock,
// where a shell or file call can hang the taskbar, so the load reads,
// creates and opens nothing. Its log is set up by the first line it writes.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

#include "TestFolder.h"
#include "hook/HookExports.h"

using namespace launcher;

namespace {

// Checks that loading the hook library creates no log folder, and that its first log line then
// creates the file. The ini section that turns logging on is written before the load, so a load
// that set up the log would be noticed. The missing folder has to be checked before the export is
// called, because that call writes the line.
std::wstring Widen(const char* s) {
    return std::wstring(s, s + strlen(s));
}

bool PathExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring ReadShared(const std::wstring& path) {
    // Sharing for write and delete lets the file be opened while the logger still holds it.
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::wstring();
    // The log holds two-byte characters, so 10 bytes give 5 characters. A missing or empty file
    // gives an empty string.
    std::wstring text(::GetFileSize(f, nullptr) / 2, L'\0');
    DWORD read = 0;
    if (!text.empty()) ::ReadFile(f, &text[0], static_cast<DWORD>(text.size() * 2), &read, nullptr);
    ::CloseHandle(f);
    return text;
}

}  // namespace

TEST(HookLibraryLoad, TouchesNoFileUntilItWritesItsFirstLine) {
    wchar_t exe[MAX_PATH] = L"";
    ASSERT_TRUE(::GetModuleFileNameW(nullptr, exe, MAX_PATH));
    // The ini section is named after the executable file, extension included: C:\t\a.exe gives
    // a.exe.
    const std::wstring section = std::wstring(exe).substr(std::wstring(exe).rfind(L'\\') + 1);
    const std::wstring ini = TestExeDir() + L"\\xLogConfig.ini";
    const std::wstring dirName = UniqueName(L"hookload");
    ASSERT_TRUE(::WritePrivateProfileStringW(section.c_str(), L"log", L"2", ini.c_str()));
    ASSERT_TRUE(
        ::WritePrivateProfileStringW(section.c_str(), L"logDirName", dirName.c_str(), ini.c_str()));
    wchar_t appData[MAX_PATH] = L"";
    ASSERT_TRUE(SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData)));
    const std::wstring logDir = std::wstring(appData) + L"\\Tolvane\\" + dirName;
    const std::wstring log = logDir + L"\\Logs\\" + section + L".log";

    HMODULE lib = ::LoadLibraryW(Widen(QL_HOOK_DLL).c_str());
    ASSERT_NE(nullptr, lib);
    EXPECT_FALSE(PathExists(logDir)) << "the load created the log's folder";
    auto unhook = reinterpret_cast<HookExportProc>(
        reinterpret_cast<void*>(::GetProcAddress(lib, kUnHookTaskBarExport)));
    ASSERT_NE(nullptr, unhook);
    // With no hook to remove the call returns 0, but it still logs, which is what sets up the
    // file.
    EXPECT_EQ(0, unhook()) << "no hook is in place";
    // The whole file is compared, so a byte order mark or a second line would fail here.
    EXPECT_EQ(L"[] --- Fun(UnHook) Working :In\r\n", ReadShared(log));
    ::FreeLibrary(lib);
    ::DeleteFileW(ini.c_str());
    RemoveTree(logDir);
}
