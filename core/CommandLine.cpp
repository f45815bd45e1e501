/*
 * Turns a switch string into a map held by one process-wide object and answers lookups from it.
 * Parse has to run first; the lookups lower-case the name they are given, so they match the stored
 * names in whatever case the caller writes them.
 */
#include "CommandLine.h"

#include <vector>

#include "TextUtil.h"

CCommandLine& CCommandLine::GetInstance() {
    static CCommandLine instance;
    return instance;
}

int CCommandLine::Parse(const wchar_t* text) {
    if (!text || !*text) return 0;
    std::wstring copy = ToLowerText(text);
    TrimLeftChars(L" ", copy);
    TrimLeftChars(L"/", copy);

    std::vector<std::wstring> pieces;
    SplitByDelimiter(copy, L" /", pieces);
    if (pieces.empty()) return 0;

    m_switches.clear();
    for (const std::wstring& piece : pieces) {
        // Splits at the first equals sign, so "a=b=c" stores "b=c" under "a".
        size_t eq = piece.find(L'=');
        if (eq == std::wstring::npos)
            m_switches[piece] = std::wstring();
        else
            m_switches[piece.substr(0, eq)] = piece.substr(eq + 1);
    }
    m_text = text;
    // Repeated names count here, so this can exceed GetSwitchCount.
    return static_cast<int>(pieces.size());
}

BOOL CCommandLine::HasSwitch(const wchar_t* name) const {
    if (!name || !*name) return FALSE;
    return m_switches.count(ToLowerText(name)) ? TRUE : FALSE;
}

std::wstring CCommandLine::GetValue(const wchar_t* name) const {
    if (!name || !*name) return std::wstring();
    auto it = m_switches.find(ToLowerText(name));
    // A missing switch and one without a value both give ""; HasSwitch tells them apart.
    return it == m_switches.end() ? std::wstring() : it->second;
}
