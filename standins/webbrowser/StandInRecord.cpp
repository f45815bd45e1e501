/*
 * Collects a control's lines in memory and, if a log file is configured, also appends each one
 * there as UTF-8 with the control's number in front. AddFormat feeds into Add, the one place that
 * stores and writes. Clear empties only the memory, so the file keeps earlier lines.
 */
#include "StandInRecord.h"

#include <windows.h>

#include <cstdarg>
#include <cwchar>

namespace webstandin {

Record::Record(int serial) : m_serial(serial) {
    wchar_t path[MAX_PATH] = L"";
    const DWORD n = GetEnvironmentVariableW(L"QL_WEBSTANDIN_LOG", path, MAX_PATH);
    // For a value that fits, n is its length without the terminator; for a longer one it is the
    // size needed, which is at least MAX_PATH. An unset or too long path therefore leaves file
    // logging off.
    if (n > 0 && n < MAX_PATH) m_logPath = path;
}

void Record::Add(const std::wstring& line) {
    m_lines.push_back(line);
    if (m_logPath.empty()) return;
    // Appended whole, so lines of two controls or processes never mix.
    HANDLE file = CreateFileW(m_logPath.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    wchar_t prefix[32];
    swprintf(prefix, 32, L"#%d ", m_serial);
    const std::wstring wide = prefix + line + L"\r\n";
    // The first call only measures. The length is passed explicitly, so no terminator is counted
    // or written.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                          nullptr, 0, nullptr, nullptr);
    if (bytes > 0) {
        std::string utf8(static_cast<size_t>(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), &utf8[0],
                            bytes, nullptr, nullptr);
        DWORD written = 0;
        WriteFile(file, utf8.data(), static_cast<DWORD>(bytes), &written, nullptr);
    }
    CloseHandle(file);
}

void Record::AddFormat(const wchar_t* format, ...) {
    // The formatted text must fit here with its terminator; longer lines should go straight to
    // Add.
    wchar_t text[1024];
    va_list args;
    va_start(args, format);
    vswprintf(text, 1024, format, args);
    va_end(args);
    Add(text);
}

std::wstring Record::Joined() const {
    std::wstring all;
    for (const std::wstring& line : m_lines) {
        all += line;
        all += L'\n';
    }
    return all;
}

}  // namespace webstandin
