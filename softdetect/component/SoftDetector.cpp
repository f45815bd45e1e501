/*
 * Runs each row of a rule table through DetectRow, on the caller's thread or on a worker, and
 * hands out the collected records by index or id. The table is loaded by the first call that needs
 * it. A finished worker posts a message to the sink window, whose handler tells the observers on
 * the creating thread, so that thread must pump messages. Detect and the lookups by id wait for a
 * running worker, while the count, index and finished queries answer 0 until it ends.
 */
#include "SoftDetector.h"

#include <shlwapi.h>

#include <new>

#include "ModuleHandle.h"
#include "SoftInfo.h"
#include "rules/TextCodec.h"

namespace {

// Allocation failures end the operation with its failure result; nothing is
// thrown out of the library.
template <typename Fn>
int NoThrow(Fn fn) {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

}  // namespace

CSoftDetector::CSoftDetector() : m_sink(this) {
    InitializeCriticalSection(&m_lock);
    m_sink.m_handlers[kDetectDoneMessage] = &CSoftDetector::OnDetectDone;
    m_sink.Create();
}

CSoftDetector::~CSoftDetector() {
    // The worker uses this object until it returns, so nothing may be torn down before it has
    // ended.
    if (m_worker) {
        WaitForSingleObject(m_worker, INFINITE);
        CloseHandle(m_worker);
        m_worker = nullptr;
    }
    ClearResults();
    m_observers.clear();
    m_linkFolders.clear();
    DeleteCriticalSection(&m_lock);
}

// A zero timeout only polls; an ended worker's handle stays open until the next DetectAsync or the
// destructor closes it.
bool CSoftDetector::WorkerRunning() const {
    return m_worker && WaitForSingleObject(m_worker, 0) == WAIT_TIMEOUT;
}

void CSoftDetector::WaitForWorker() {
    if (m_worker) WaitForSingleObject(m_worker, INFINITE);
}

int CSoftDetector::AddObserver(ISoftDetectorObserver* observer) {
    if (!observer) return 0;
    return NoThrow([&] {
        m_observers.insert(observer);
        return 1;
    });
}

int CSoftDetector::RemoveObserver(ISoftDetectorObserver* observer) {
    if (!observer) return 0;
    m_observers.erase(observer);
    return 1;
}

BOOL CSoftDetector::LoadRules() {
    if (m_rulesLoaded) return TRUE;
    wchar_t path[MAX_PATH] = L"";
    const DWORD n = GetModuleFileNameW(GetZQBaseModule(), path, MAX_PATH);
    if (!n || n >= MAX_PATH) return FALSE;
    PathRemoveFileSpecW(path);
    // The 12 are a backslash, the ten characters of the file name and the terminator: a folder of
    // 247 characters passes, one of 248 is refused.
    if (wcslen(path) + 12 >= MAX_PATH || !PathAppendW(path, L"ZQBase.dat")) return FALSE;
    if (!m_rules.Load(path)) return FALSE;
    m_rulesLoaded = 1;
    return TRUE;
}

BOOL CSoftDetector::DetectAll() {
    return NoThrow([&] {
        if (!LoadRules()) return 0;
        // An allocation failure below leaves this at 0, so IsDetectFinished does not report a
        // partial run as complete.
        InterlockedExchange(&m_finished, 0);
        ClearResults();
        m_rescanLinks = 1;
        for (size_t row = 0; row < m_rules.GetRuleCount(); ++row) DetectRow(row);
        InterlockedExchange(&m_finished, 1);
        return 1;
    });
}

void CSoftDetector::ClearResults() {
    // The records are swapped out under the lock and released after it, so no record's destructor
    // runs while the lock is held.
    std::vector<CSoftInfo*> old;
    {
        CLock lock(m_lock);
        old.swap(m_results);
        m_detectedIds.clear();
    }
    for (CSoftInfo* info : old) info->Release();
}

int CSoftDetector::Detect() {
    if (WorkerRunning()) {
        WaitForSingleObject(m_worker, INFINITE);
        DWORD code = 0;
        return GetExitCodeThread(m_worker, &code) ? int(code) : 0;
    }
    return DetectAll();
}

int CSoftDetector::DetectAsync() {
    if (WorkerRunning()) return 1;
    if (m_worker) {
        CloseHandle(m_worker);
        m_worker = nullptr;
    }
    // Raised before the thread starts, because the worker reads it as its own number.
    ++m_workerSeq;
    m_worker = CreateThread(nullptr, 0, &CSoftDetector::DetectThreadProc, this, 0, nullptr);
    return 1;
}

DWORD WINAPI CSoftDetector::DetectThreadProc(void* param) {
    CSoftDetector* self = static_cast<CSoftDetector*>(param);
    const LONG seq = self->m_workerSeq;
    const BOOL result = self->DetectAll();
    // Stored before the post, so the handler finds the number of the run it is told about.
    InterlockedExchange(&self->m_postedSeq, seq);
    PostMessageW(self->m_sink.GetHwnd(), kDetectDoneMessage, kDetectDoneParam, 0);
    return DWORD(result);
}

int CSoftDetector::OnDetectDone(HWND, UINT, WPARAM wParam, LPARAM) {
    if (wParam != kDetectDoneParam) return 0;
    const LONG posted = InterlockedCompareExchange(&m_postedSeq, 0, 0);
    // If run 2 starts before the message of run 1 is handled, 1 differs from 2 and is dropped;
    // with both messages queued the first announces 2 and the second finds it already notified.
    if (posted != m_workerSeq || posted == m_notifiedSeq) return 0;
    // The worker that posted is the current one and its post was its last
    // step: this wait ends at once.
    WaitForWorker();
    m_notifiedSeq = posted;
    ++m_notifying;
    try {
        // Observers may add or remove themselves while being called: the copy keeps the iteration
        // valid, and the count check skips one removed meanwhile.
        const std::set<ISoftDetectorObserver*> snapshot = m_observers;
        for (ISoftDetectorObserver* observer : snapshot) {
            if (m_observers.count(observer)) observer->OnDetectFinished();
        }
    } catch (const std::bad_alloc&) {
    }
    // A nested notification leaves the count above 0, so only the outermost one destroys.
    if (--m_notifying == 0 && m_destroyPending) {
        m_destroyPending = false;
        // Nothing of the detector is touched after this.
        OVCObjectMulti::DeletingDestructor(1);
    }
    return 0;
}

void* CSoftDetector::DeletingDestructor(unsigned int flags) {
    if (m_notifying > 0 && (flags & 1)) {
        m_destroyPending = true;
        return this;
    }
    return OVCObjectMulti::DeletingDestructor(flags);
}

int CSoftDetector::IsDetectFinished() {
    if (WorkerRunning()) return 0;
    return int(InterlockedCompareExchange(&m_finished, 0, 0));
}

int CSoftDetector::GetSoftCount() {
    if (WorkerRunning()) return 0;
    CLock lock(m_lock);
    return int(m_results.size());
}

int CSoftDetector::GetSoft(int index, ISoftInfo** out) {
    if (WorkerRunning() || !out || index < 0) return 0;
    CLock lock(m_lock);
    if (size_t(index) >= m_results.size()) return 0;
    m_results[size_t(index)]->AddRef();
    *out = m_results[size_t(index)];
    return 1;
}

int CSoftDetector::IsSoftInstalled(uint32_t id) {
    return FindSoft(id, nullptr);
}

int CSoftDetector::FindSoft(uint32_t id, ISoftInfo** out) {
    WaitForWorker();
    return NoThrow([&] {
        if (!LoadRules()) return 0;
        bool known;
        {
            CLock lock(m_lock);
            known = m_detectedIds.count(id) != 0;
        }
        // An id not yet detected is tried on its own row, so a lookup works without a full
        // detection.
        if (!known) {
            const int row = m_rules.FindRow(id);
            if (row < 0 || !DetectRow(size_t(row))) return 0;
        }
        // From here the answer is 1 even if no record carries the id; *out is then null.
        if (!out) return 1;
        *out = nullptr;
        CLock lock(m_lock);
        for (CSoftInfo* info : m_results) {
            if (info->GetID() == id) {
                info->AddRef();
                *out = info;
                break;
            }
        }
        return 1;
    });
}

// Describes the rule, installed or not: no detection runs, and paths and version stay empty.
int CSoftDetector::GetSoftInfoByID(uint32_t id, ISoftInfo** out) {
    if (!out) return 0;
    WaitForWorker();
    return NoThrow([&] {
        if (!LoadRules()) return 0;
        const int row = m_rules.FindRow(id);
        if (row < 0) return 0;
        const SoftRule& rule = m_rules.GetRule(size_t(row));
        CSoftInfo* info = CSoftInfo::CreateInstance();
        info->m_id = rule.id;
        info->m_name = RuleTextToWide(rule.name);
        info->m_osVer = rule.osVer;
        info->m_osBit = rule.osBit;
        *out = info;
        return 1;
    });
}
