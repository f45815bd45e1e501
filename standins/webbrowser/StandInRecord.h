// The calls a stand-in control got: kept in memory for unit tests and, when
// QL_WEBSTANDIN_LOG names a file, appended to it line by line for
// end-to-end tests (each line starts with the control's number).
#pragma once
#include <string>
#include <vector>

namespace webstandin {

class Record {
public:
    explicit Record(int serial);
    void Add(const std::wstring& line);
    void AddFormat(const wchar_t* format, ...);
    std::wstring Joined() const;
    void Clear() { m_lines.clear(); }

private:
    int m_serial;
    std::wstring m_logPath;
    std::vector<std::wstring> m_lines;
};

}  // namespace webstandin
