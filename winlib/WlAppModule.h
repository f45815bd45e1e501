// Application module: the registry of each UI thread's message loop, so that
// nested loops (pop-up menus) can offer messages to that loop's filters.
#pragma once
#include <windows.h>

#include "WlMessageLoop.h"

namespace wl {

class CAppModule {
public:
    HRESULT Init(HINSTANCE instance);
    void Term();
    HINSTANCE GetModuleInstance() const { return m_instance; }

    // One loop per thread; FALSE when the thread has one already.
    BOOL AddMessageLoop(CMessageLoop* loop);
    BOOL RemoveMessageLoop();
    // The loop of the given thread (0: the calling thread), or null.
    CMessageLoop* GetMessageLoop(DWORD threadId = 0) const;

private:
    struct Entry {
        DWORD thread;
        CMessageLoop* loop;
    };
    HINSTANCE m_instance = nullptr;
    Entry m_loops[16] = {};
    mutable CRITICAL_SECTION m_lock;
    bool m_lockReady = false;
};

// The process's module (a function-local static built on first use).
CAppModule& GetAppModule();

}  // namespace wl
