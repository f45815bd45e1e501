/*
 * Keeps a table of message loops, each filed under the id of the thread that added it, so that
 * other code can look up a thread's loop. A loop is added and removed on its own thread, while a
 * lookup may name another thread. One critical section guards the table, and Init must create it
 * before it is entered.
 */
#include "WlAppModule.h"

namespace wl {

HRESULT CAppModule::Init(HINSTANCE instance) {
    if (!m_lockReady) {
        InitializeCriticalSection(&m_lock);
        m_lockReady = true;
    }
    m_instance = instance ? instance : ::GetModuleHandleW(nullptr);
    return S_OK;
}

void CAppModule::Term() {
    // Without Init there is no lock to enter and no entry to clear. The lock outlives Term, so
    // loops can be added again afterwards.
    if (!m_lockReady) return;
    EnterCriticalSection(&m_lock);
    for (auto& e : m_loops) e = Entry{};
    LeaveCriticalSection(&m_lock);
}

BOOL CAppModule::AddMessageLoop(CMessageLoop* loop) {
    if (!loop) return FALSE;
    // A loop may be added before anyone calls Init; the instance is then that of the executable.
    if (!m_lockReady) Init(nullptr);
    const DWORD self = ::GetCurrentThreadId();
    BOOL added = FALSE;
    EnterCriticalSection(&m_lock);
    bool present = false;
    for (auto& e : m_loops)
        if (e.loop && e.thread == self) present = true;
    // FALSE means that this thread has a loop already or that all 16 slots are taken.
    if (!present) {
        for (auto& e : m_loops) {
            if (!e.loop) {
                e = Entry{self, loop};
                added = TRUE;
                break;
            }
        }
    }
    LeaveCriticalSection(&m_lock);
    return added;
}

BOOL CAppModule::RemoveMessageLoop() {
    if (!m_lockReady) return FALSE;
    const DWORD self = ::GetCurrentThreadId();
    BOOL removed = FALSE;
    EnterCriticalSection(&m_lock);
    for (auto& e : m_loops) {
        if (e.loop && e.thread == self) {
            e = Entry{};
            removed = TRUE;
        }
    }
    LeaveCriticalSection(&m_lock);
    return removed;
}

CMessageLoop* CAppModule::GetMessageLoop(DWORD threadId) const {
    if (!m_lockReady) return nullptr;
    // Thread id 0 stands for the caller, so it is replaced before the search.
    if (!threadId) threadId = ::GetCurrentThreadId();
    CMessageLoop* loop = nullptr;
    EnterCriticalSection(&m_lock);
    for (const auto& e : m_loops)
        if (e.loop && e.thread == threadId) loop = e.loop;
    LeaveCriticalSection(&m_lock);
    return loop;
}

CAppModule& GetAppModule() {
    static CAppModule module;
    return module;
}

}  // namespace wl
