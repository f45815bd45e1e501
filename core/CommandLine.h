#pragma once
// The program's parsed command line: "/name=value" switches, names and
// values lower-cased, a later switch of the same name winning.
#include <windows.h>

#include <map>
#include <string>

class CCommandLine {
public:
    static CCommandLine& GetInstance();

    // Returns the number of pieces stored; a null, empty or blank text (only
    // spaces and slashes) returns 0 and leaves the object unchanged.
    int Parse(const wchar_t* text);
    BOOL HasSwitch(const wchar_t* name) const;
    std::wstring GetValue(const wchar_t* name) const;

    // The complete text of the last successful Parse, case unchanged.
    const std::wstring& GetText() const { return m_text; }
    size_t GetSwitchCount() const { return m_switches.size(); }

private:
    std::map<std::wstring, std::wstring> m_switches;
    std::wstring m_text;
};
