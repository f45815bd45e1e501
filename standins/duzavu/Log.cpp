#include "Log.h"

#include <windows.h>

#include <cstdarg>
#include <cwchar>
#include <string>

#include "DataFolder.h"
#include "TextRecord.h"

void LogLine(const wchar_t* format, ...) {
    wchar_t text[1024];
    va_list args;
    va_start(args, format);
    _vsnwprintf(text, 1023, format, args);
    va_end(args);
    text[1023] = L'\0';

    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t line[1100];
    _snwprintf(line, 1099, L"%04u-%02u-%02u %02u:%02u:%02u DUZavu: %ls\r\n", now.wYear, now.wMonth,
               now.wDay, now.wHour, now.wMinute, now.wSecond, text);
    line[1099] = L'\0';
    OutputDebugStringW(line);

    // The file line needs memory; without it the line goes to the debugger
    // only (a log line is often written on the way out of a failure).
    try {
        std::wstring path = DataFilePath(L"DUZavu.log");
        if (path.empty() || !EnsureDataFolder()) return;
        HANDLE file =
            CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        std::string utf8 = ToUtf8(line);
        DWORD written = 0;
        WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
        CloseHandle(file);
    } catch (...) {
    }
}
