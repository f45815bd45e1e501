#pragma once
// Process-wide debug log, off unless xLogConfig.ini beside the executable
// turns it on (section: the executable's file name; "log" bit 0 debugger
// output, bit 1 file). Lines are "[tag] text\r\n", UTF-16 without a BOM,
// appended to <AppData>\Tolvane\<logDirName>\Logs\<exe>.log.
#include <windows.h>

#include <string>

class CxLogger {
public:
    // Configured for the running executable.
    CxLogger();
    // Configured as if the executable were exePath (its folder holds the
    // configuration file, its name gives the section and the log's name).
    explicit CxLogger(const wchar_t* exePath);
    virtual ~CxLogger();
    CxLogger(const CxLogger&) = delete;
    CxLogger& operator=(const CxLogger&) = delete;

    // Writes text as it stands: a text from outside is never a format.
    void Log(const wchar_t* tag, const wchar_t* text);
    // Formats with a format written by the caller's own code.
    void LogFormat(const wchar_t* tag, const wchar_t* format, ...);

    bool IsFileOutputOn() const { return m_fileFlag != 0; }
    bool IsDebuggerOutputOn() const { return m_debuggerFlag != 0; }
    // The log file's path while the file output is on, or "".
    const std::wstring& GetLogFilePath() const { return m_logPath; }

    static const int kMaxText = 4095;

private:
    void Configure(const wchar_t* exePath);
    bool Passes(const wchar_t* tag) const;
    void WriteLine(const wchar_t* tag, const wchar_t* text, size_t length);

    int m_fileFlag = 0;
    int m_debuggerFlag = 0;
    HANDLE m_file = INVALID_HANDLE_VALUE;
    wchar_t m_filter[MAX_PATH] = L"";
    CRITICAL_SECTION m_lock;
    std::wstring m_logPath;
};

// The one logger of the process, built on first use. Never earlier: the
// hook library is loaded into the taskbar under the loader lock, where the
// configuration's profile and shell calls could hang the taskbar.
CxLogger& GetXLogger();
