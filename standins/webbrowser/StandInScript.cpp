/*
 * Turns script text into a list of outcomes and hands them out one per navigation.
 * LoadFromEnvironment reads the whole file, converts it from UTF-8 and passes it to Parse, which
 * appends to the list; Next then walks it. If no file can be read the list stays empty, and Next
 * answers with a default Outcome, a plain load.
 */
#include "StandInScript.h"

#include <windows.h>

#include <sstream>

namespace webstandin {

void Script::LoadFromEnvironment() {
    wchar_t path[MAX_PATH] = L"";
    const DWORD n = GetEnvironmentVariableW(L"QL_WEBSTANDIN_SCRIPT", path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    const int chars =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(chars > 0 ? chars : 0), L'\0');
    if (chars > 0)
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                            chars);
    Parse(text);
}

void Script::Parse(const std::wstring& text) {
    std::wistringstream lines(text);
    std::wstring line;
    while (std::getline(lines, line)) {
        const size_t hash = line.find(L'#');
        if (hash != std::wstring::npos) line.erase(hash);
        std::wistringstream words(line);
        std::wstring word;
        // Extraction skips white space, including the '\r' of a CRLF line end, so such files parse
        // alike. A blank or comment-only line yields no word.
        if (!(words >> word)) continue;
        // Sets a flag and adds no outcome, so this line does not use up a navigation.
        if (word == L"refresh:complete") {
            m_refreshCompletes = true;
            continue;
        }
        Outcome outcome;
        if (word == L"ok") {
            outcome.kind = Outcome::kLoad;
        } else if (word == L"fail") {
            outcome.kind = Outcome::kFail;
        } else if (word.compare(0, 5, L"hold:") == 0) {
            outcome.kind = Outcome::kHold;
            // Drops the five characters of the prefix: "hold:ready" leaves "ready".
            outcome.holdEvent = word.substr(5);
        } else {
            continue;
        }
        while (words >> word) outcome.afterLoad.push_back(word);
        m_outcomes.push_back(outcome);
    }
}

Outcome Script::Next() {
    if (m_outcomes.empty()) return Outcome();
    const Outcome outcome = m_outcomes[m_next];
    // The index stops at the last entry: with two outcomes, successive calls return the first, the
    // second, then the second again.
    if (m_next + 1 < m_outcomes.size()) ++m_next;
    return outcome;
}

}  // namespace webstandin
