/*
 * Serves the program list by index and acts on the marked entries, with the data held in a
 * ProcessState that the items it hands out share. Refresh merges a new snapshot and then posts a
 * report, so the handler hears of it later, from the message loop. Indexes stay valid across
 * refreshes and acceleration, until OnListClosed compacts the list.
 */
#include "ProcessManager.h"

#include "Log.h"
#include "NoThrow.h"
#include "ProcessItem.h"

OVC_IMPLEMENT_RUNTIME_CLASS(CProcessManager, L"CProcessManager", 1)

CProcessManager::CProcessManager() : m_state(std::make_shared<ProcessState>()), m_reports(this) {
    m_state->LoadSettings();
}

void CProcessManager::Deliver(UINT code, WPARAM, LPARAM) {
    if (!m_handler) return;
    if (code == kUsageChanged) m_handler->OnUsageChanged();
    if (code == kListReady) m_handler->OnListReady();
}

bool CProcessManager::Report(UINT code) {
    // The first report creates the window, so the thread that makes it is the one that must pump
    // messages for all later ones.
    return m_reports.Ensure() && m_reports.Post(code);
}

BOOL CProcessManager::RegisterHandler(IProcMgrEventHandler* handler) {
    // A plain pointer is kept: the handler must outlive its registration, and null turns reports
    // off.
    m_handler = handler;
    return TRUE;
}

BOOL CProcessManager::Start() {
    return Refresh();
}

BOOL CProcessManager::Refresh() {
    return NoThrow(FALSE, [&]() -> BOOL {
        m_state->Merge(ListClosablePrograms());
        return Report(kListReady) ? TRUE : FALSE;
    });
}

unsigned int CProcessManager::GetCount() {
    return static_cast<unsigned int>(m_state->Count());
}

int CProcessManager::GetItem(unsigned int index, IProcessItem** out) {
    return NoThrow(0, [&]() -> int {
        if (!out) return 0;
        *out = nullptr;
        // The item stores its index as an int, hence the upper limit.
        if (index >= m_state->Count() || index > 0x7FFFFFFFu) return 0;
        *out = new CProcessItem(m_state, static_cast<int>(index));
        return 1;
    });
}

BOOL CProcessManager::SetMarked(int index, BOOL marked) {
    return NoThrow(FALSE, [&]() -> BOOL {
        ProgramRecord* record = index < 0 ? nullptr : m_state->At(static_cast<size_t>(index));
        if (!record) return FALSE;
        // The mark belongs to the program's key, not its index, so it survives refreshes and
        // restarts of the program.
        m_state->SetMarked(record->program.key, marked != FALSE);
        m_state->SaveSettings();
        return TRUE;
    });
}

BOOL CProcessManager::IsMarked(int index) {
    ProgramRecord* record = index < 0 ? nullptr : m_state->At(static_cast<size_t>(index));
    return record && m_state->IsMarked(record->program.key) ? TRUE : FALSE;
}

BOOL CProcessManager::GetClearMem() {
    return m_state->ClearMem() ? TRUE : FALSE;
}

BOOL CProcessManager::SetClearMem(BOOL clearMem) {
    return NoThrow(FALSE, [&]() -> BOOL {
        // Any nonzero value counts as on, and an unchanged setting does not rewrite the file.
        if (m_state->ClearMem() != (clearMem != FALSE)) {
            m_state->SetClearMem(clearMem != FALSE);
            m_state->SaveSettings();
        }
        return TRUE;
    });
}

BOOL CProcessManager::Accelerate() {
    return NoThrow(FALSE, [&]() -> BOOL {
        int ended = 0;
        for (size_t i = 0; i < m_state->Count(); ++i) {
            ProgramRecord* record = m_state->At(i);
            if (record->gone || !m_state->IsMarked(record->program.key)) continue;
            for (DWORD pid : record->program.pids) {
                if (EndProcessOf(pid, record->program.key)) ++ended;
            }
            // Its row disappears at the next list fill; indexes stay as they are.
            record->gone = true;
            // If a process survived, the next Merge finds its key running and clears gone, at the
            // same index unless Compact ran in between.
            record->program.pids.clear();
        }
        if (m_state->ClearMem()) TrimWorkingSets();
        LogLine(L"accelerate: %d processes ended%ls", ended,
                m_state->ClearMem() ? L", working sets trimmed" : L"");
        Report(kUsageChanged);
        return TRUE;
    });
}

unsigned long long CProcessManager::GetMemoryBytes() {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 0;
    return status.ullTotalPhys - status.ullAvailPhys;
}

double CProcessManager::GetUsagePercent() {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status) || status.ullTotalPhys == 0) return 0.0;
    double used = static_cast<double>(status.ullTotalPhys - status.ullAvailPhys);
    // With 8 GB in total and 2 GB available, 6 GB are used, which gives 75.0.
    double percent = used * 100.0 / static_cast<double>(status.ullTotalPhys);
    return percent < 0.0 ? 0.0 : (percent > 100.0 ? 100.0 : percent);
}

BOOL CProcessManager::OnListClosed() {
    // Compacting shifts later indexes down, so it has to wait until no row relies on them.
    m_state->Compact();
    return TRUE;
}
