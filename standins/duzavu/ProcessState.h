// What the process manager knows: the listed programs with stable indexes,
// the marks kept per program name in "Quenlow\DUZavuProcMgr.dat", the
// clear-memory setting and the icons it hands out.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ProcessList.h"

struct ProgramRecord {
    RunningProgram program;
    // No longer running; kept (with an empty name) until the list is closed
    // so that the indexes of the rows still shown stay right.
    bool gone = false;
};

class ProcessState {
public:
    ProcessState() = default;
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;
    ~ProcessState();

    // Reads the settings file once; a damaged one is kept aside.
    void LoadSettings();
    bool SaveSettings();

    // Merges a new snapshot: listed programs keep their index, new ones are
    // appended, ended ones become gone.
    void Merge(std::vector<RunningProgram> running);
    // Drops the gone programs.
    void Compact();

    size_t Count() const { return m_records.size(); }
    ProgramRecord* At(size_t index) {
        return index < m_records.size() ? &m_records[index] : nullptr;
    }

    bool IsMarked(const std::wstring& key) const { return m_marks.count(key) != 0; }
    void SetMarked(const std::wstring& key, bool marked);
    bool ClearMem() const { return m_clearMem; }
    void SetClearMem(bool on) { m_clearMem = on; }

    HICON Icon(const std::wstring& path, int size);

private:
    void ReadSettings();

    std::vector<ProgramRecord> m_records;
    std::set<std::wstring> m_marks;
    bool m_clearMem = true;
    bool m_loaded = false;
    bool m_saveBlocked = false;
    std::wstring m_filePath;
    std::map<std::wstring, HICON> m_icons;
};
