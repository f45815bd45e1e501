// The helper's operations on the app manager, each from one command-line
// argument (see README.md in standins/duzavu).
#pragma once

#include <string>

#include "contracts/AppManager.h"

class Seeder {
public:
    explicit Seeder(IAppManager* manager) : m_manager(manager) {}

    // "program=<path>[|<arguments>[|<name>]]": the new item's id, 0 on failure.
    DWORD AddProgram(const std::wstring& entry);
    // "folder=<name>|<program entry>[|...]" with "*" in place of "|" inside
    // each program entry: the folder's id, 0 on failure.
    DWORD AddFolder(const std::wstring& entry);
    // Removes every item.
    bool Clear();
    bool Save() { return m_manager->Save() != FALSE; }

    const std::wstring& LastError() const { return m_error; }

private:
    DWORD AddOne(const std::wstring& path, const std::wstring& arguments, const std::wstring& name);

    IAppManager* m_manager;
    std::wstring m_error;
};

// Splits at every occurrence of the separator.
std::wstring::size_type SplitNext(const std::wstring& text, wchar_t separator,
                                  std::wstring::size_type from, std::wstring& part);
