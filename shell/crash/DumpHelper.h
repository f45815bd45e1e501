#pragma once
// Catches every unhandled exception of the program: writes a minidump beside
// the program, starts the security product's crash reporter with its path,
// tells the user (unless shutting down) and ends the process with the
// exception code.
#include <windows.h>

#include <string>

class CDumpHelper {
public:
    // Replaces the message box when set (title, message, dump path).
    typedef void (*CrashCallback)(const wchar_t* title, const wchar_t* message,
                                  const wchar_t* dumpPath);

    static CDumpHelper& GetInstance();

    // E_FAIL without MiniDumpWriteDump (nothing installed); else the filter is
    // installed and locked: S_OK when the lock succeeded, E_FAIL otherwise.
    HRESULT Install();
    void SetCrashTexts();
    // Shut-down: no message, and the dump marked "onexit".
    void SetShowMessage(bool show) { m_showMessage = show ? 1 : 0; }
    void SetExitSuffix();
    void SetCallback(CrashCallback callback) { m_callback = callback; }

    std::wstring GetDumpFileName() const;
    const wchar_t* GetTitle() const { return m_title; }
    const wchar_t* GetMessage() const { return m_message; }

    virtual ~CDumpHelper();

private:
    CDumpHelper();
    CDumpHelper(const CDumpHelper&) = delete;
    CDumpHelper& operator=(const CDumpHelper&) = delete;
    friend LONG WINAPI CrashExceptionFilter(EXCEPTION_POINTERS* pointers);

    wchar_t m_basePath[MAX_PATH] = L"";
    wchar_t m_title[MAX_PATH] = L"";
    wchar_t m_message[1024] = L"";
    wchar_t m_suffix[MAX_PATH] = L"";
    int m_showMessage = 1;
    CrashCallback m_callback = nullptr;
    HMODULE m_dbghelp = nullptr;
    int m_enabled = 0;
};

LONG WINAPI CrashExceptionFilter(EXCEPTION_POINTERS* pointers);

// Writes a normal minidump of this process; pointers may be null.
BOOL WriteMiniDump(EXCEPTION_POINTERS* pointers, const wchar_t* path);
// Starts <security product folder>\Corvell\CorvellCrashReport.exe with the
// dump's path (quoted) as its parameter.
BOOL LaunchCrashReporter(const wchar_t* dumpPath);
// The reporter's path from the App Paths entry, or "".
std::wstring GetCrashReporterPath();

// Makes later SetUnhandledExceptionFilter calls return null and change
// nothing, so no other code can replace the program's filter.
BOOL LockUnhandledExceptionFilter();
BOOL WriteCodeBytes(void* target, const unsigned char source[5]);

// "major.minor.build.revision" of a file's fixed version, or "".
std::wstring GetFileVersionText(const wchar_t* path);
