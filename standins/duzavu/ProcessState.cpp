/*
 * Keeps the program records, the marks and the icon cache, and stores marks and the clear-memory
 * setting in a file. Loading happens once and decides whether saving is allowed: when the old file
 * could neither be used nor set aside, saving stays off so that defaults do not overwrite it.
 * Merge and Compact work as a pair, the first preserving indexes and the second giving them up.
 */
#include "ProcessState.h"

#include <algorithm>

#include "DataFolder.h"
#include "IconLoader.h"
#include "Log.h"
#include "SafeFile.h"
#include "TextRecord.h"

namespace {
const wchar_t kFormat[] = L"DUZavuProcMgr 1";
}  // namespace

ProcessState::~ProcessState() {
    for (auto& entry : m_icons) {
        if (entry.second) DestroyIcon(entry.second);
    }
}

void ProcessState::LoadSettings() {
    if (m_loaded) return;
    // Set before reading, so a failed load is not tried again.
    m_loaded = true;
    try {
        ReadSettings();
    } catch (...) {
        m_saveBlocked = true;
        LogLine(L"process settings could not be loaded (out of memory); saving is off");
    }
}

void ProcessState::ReadSettings() {
    m_filePath = DataFilePath(L"DUZavuProcMgr.dat");
    if (m_filePath.empty()) {
        m_saveBlocked = true;
        return;
    }
    std::string bytes;
    ReadResult read = ReadWholeFile(m_filePath, bytes);
    // No file yet is the normal first run: defaults apply and saving stays on.
    if (read == ReadResult::Missing) return;
    std::vector<Fields> records;
    std::wstring reason = L"it cannot be read";
    if (read == ReadResult::Ok && ReadRecords(bytes, kFormat, records, reason)) {
        for (const Fields& f : records) {
            if (f[0] == L"clearmem" && f.size() >= 2) m_clearMem = f[1] == L"1";
            if (f[0] == L"marked" && f.size() >= 2 && !f[1].empty()) m_marks.insert(f[1]);
        }
        return;
    }
    // A file that was read but not understood is set aside; one that could not be read is left
    // where it is.
    std::wstring aside = read == ReadResult::Ok ? KeepAside(m_filePath) : L"";
    if (aside.empty()) {
        m_saveBlocked = true;
        LogLine(L"process settings \"%ls\": %ls; using defaults, saving is off", m_filePath.c_str(),
                reason.c_str());
    } else {
        LogLine(L"process settings \"%ls\" are damaged (%ls); kept as \"%ls\", using defaults",
                m_filePath.c_str(), reason.c_str(), aside.c_str());
    }
}

bool ProcessState::SaveSettings() {
    // Loading first fills in the path and the block flag, and keeps stored marks from being lost.
    LoadSettings();
    if (m_saveBlocked) return false;
    RecordWriter writer(kFormat);
    writer.Add({L"clearmem", m_clearMem ? L"1" : L"0"});
    for (const std::wstring& key : m_marks) writer.Add({L"marked", key});
    if (!EnsureDataFolder() || !WriteFileReplacing(m_filePath, writer.Finish())) {
        LogLine(L"saving the process settings to \"%ls\" failed; the previous file is kept",
                m_filePath.c_str());
        return false;
    }
    return true;
}

void ProcessState::Merge(std::vector<RunningProgram> running) {
    // With a and b listed and b and c running, a stays at 0 as gone, b stays at 1 and c is
    // appended at 2. If a starts again, it gets index 0 back.
    for (ProgramRecord& record : m_records) {
        auto it = std::find_if(running.begin(), running.end(), [&](const RunningProgram& p) {
            return p.key == record.program.key;
        });
        if (it == running.end()) {
            record.gone = true;
            record.program.pids.clear();
        } else {
            record.gone = false;
            record.program = std::move(*it);
            // Taking out each match leaves just the new programs for the loop below.
            running.erase(it);
        }
    }
    for (RunningProgram& program : running) m_records.push_back({std::move(program), false});
}

void ProcessState::Compact() {
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [](const ProgramRecord& r) { return r.gone; }),
                    m_records.end());
}

void ProcessState::SetMarked(const std::wstring& key, bool marked) {
    if (marked) {
        m_marks.insert(key);
    } else {
        m_marks.erase(key);
    }
}

HICON ProcessState::Icon(const std::wstring& path, int size) {
    if (path.empty() || (size != 16 && size != 48)) return nullptr;
    // The size is part of the key, so a path can have both a 16 and a 48 pixel icon.
    std::wstring key = std::to_wstring(size) + L"|" + path;
    auto it = m_icons.find(key);
    if (it != m_icons.end()) return it->second;
    HICON icon = LoadFileIcon(L"", 0, path, size);
    // A null result is cached too, so a file without an icon is not searched again.
    m_icons[key] = icon;
    return icon;
}
