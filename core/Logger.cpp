/*
 * Sends tagged lines to the debugger, to a file or to both, as settings read once at construction
 * decide. Log and LogFormat take the lock, test the output flags and the tag filter, and hand the
 * text to WriteLine, which builds the whole line and sends it out. Configure runs only from the
 * constructors, so the outputs stay fixed for the object's life.
 */
#include "Logger.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <cstdarg>
#include <cwchar>

#include "Paths.h"

CxLogger& GetXLogger() {
    static CxLogger logger;
    return logger;
}

CxLogger::CxLogger() {
    InitializeCriticalSection(&m_lock);
    Configure(GetExeFullPath().c_str());
}

CxLogger::CxLogger(const wchar_t* exePath) {
    InitializeCriticalSection(&m_lock);
    Configure(exePath);
}

CxLogger::~CxLogger() {
    if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
    DeleteCriticalSection(&m_lock);
}

// Each early return leaves both flags at 0, which keeps the logger silent.
void CxLogger::Configure(const wchar_t* exePath) {
    if (!exePath || !*exePath) return;
    const std::wstring exe = exePath;
    // Points into exe, so exe has to stay alive and unchanged while section is in use.
    const wchar_t* section = PathFindFileNameW(exe.c_str());
    // The ".." removes the file name: "C:\App\x.exe" gives "C:\App\xLogConfig.ini".
    const std::wstring ini = AppendPath(exe, L"..\\xLogConfig.ini");
    if (ini.empty()) return;

    int log = GetPrivateProfileIntW(section, L"log", 0, ini.c_str());
    GetPrivateProfileStringW(section, L"filter", L"", m_filter, MAX_PATH, ini.c_str());
    wchar_t dirName[MAX_PATH] = L"";
    GetPrivateProfileStringW(section, L"logDirName", L"", dirName, MAX_PATH, ini.c_str());
    if (!*dirName) lstrcpyW(dirName, L"ZenpaCorvell");

    // A log value of 3 turns on both outputs, 2 the file alone and 1 the debugger alone.
    m_fileFlag = log & 2;
    m_debuggerFlag = log & 1;
    if (!m_fileFlag) return;
    // The shell is asked for the folder only when the file output is on.
    wchar_t appData[MAX_PATH] = L"";
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData))) {
        std::wstring folder = AppendPath(appData, (std::wstring(L"\\Tolvane\\") + dirName).c_str());
        folder = AppendPath(folder, L"Logs");
        if (!folder.empty())
            m_logPath = AppendPath(folder, (std::wstring(section) + L".log").c_str());
    }
    if (!m_logPath.empty() && CreateFolderForFile(m_logPath)) {
        // Append access: every write lands at the current end of the file,
        // also when another process of the same program appended meanwhile.
        m_file = CreateFileW(m_logPath.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // Without an open file the flag and path are cleared, so the getters report the real state and
    // Log does no work for a file that is not there.
    if (m_file == INVALID_HANDLE_VALUE) {
        m_fileFlag = 0;
        m_logPath.clear();
    }
}

// Looks for the tag inside the filter, not the reverse: the filter "net;ui" passes "net" and "ui",
// and also "et". The match is case-sensitive, and a null tag passes only while the filter is
// empty.
bool CxLogger::Passes(const wchar_t* tag) const {
    if (!m_filter[0]) return true;
    return tag && wcsstr(m_filter, tag) != nullptr;
}

void CxLogger::WriteLine(const wchar_t* tag, const wchar_t* text, size_t length) {
    std::wstring line;
    line.reserve(length + 8);
    line += L"[";
    if (tag) line += tag;
    line += L"] ";
    line.append(text, length);
    line += L"\r\n";
    if (m_debuggerFlag) OutputDebugStringW(line.c_str());
    if (m_fileFlag && m_file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        // The size is in bytes, two for each character. One call for the whole line keeps tag,
        // text and line end together.
        WriteFile(m_file, line.data(), static_cast<DWORD>(line.size() * sizeof(wchar_t)), &written,
                  nullptr);
    }
}

void CxLogger::Log(const wchar_t* tag, const wchar_t* text) {
    EnterCriticalSection(&m_lock);
    // Tested before the text is measured, so a disabled logger costs little more than the lock.
    if ((m_debuggerFlag || m_fileFlag) && Passes(tag)) {
        if (!text) text = L"";
        size_t length = wcslen(text);
        WriteLine(tag, text, length > kMaxText ? kMaxText : length);
    }
    LeaveCriticalSection(&m_lock);
}

void CxLogger::LogFormat(const wchar_t* tag, const wchar_t* format, ...) {
    EnterCriticalSection(&m_lock);
    if ((m_debuggerFlag || m_fileFlag) && Passes(tag) && format) {
        wchar_t buf[kMaxText + 1];
        va_list args;
        va_start(args, format);
        // The count leaves the last element free: this function writes no terminator when the text
        // fills the count, and returns a negative number when the text is longer.
        int n = _vsnwprintf(buf, kMaxText, format, args);
        va_end(args);
        buf[kMaxText] = L'\0';
        // A text of 5000 characters gives a negative n, so the length is taken from the 4095
        // characters that were kept.
        size_t length = n < 0 || n > kMaxText ? wcslen(buf) : static_cast<size_t>(n);
        WriteLine(tag, buf, length);
    }
    LeaveCriticalSection(&m_lock);
}
