// Ends the test process when the guarded scope still runs after `ms`: a
// modal loop that never ends must fail the run, not hang it.
#pragma once
#include <windows.h>

#include <cstdio>

class Watchdog {
public:
    explicit Watchdog(const char* what, DWORD ms = 10000) : m_what(what), m_ms(ms) {
        m_done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
    }
    ~Watchdog() {
        SetEvent(m_done);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        CloseHandle(m_done);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static DWORD WINAPI Run(void* param) {
        auto* self = static_cast<Watchdog*>(param);
        if (WaitForSingleObject(self->m_done, self->m_ms) != WAIT_TIMEOUT) return 0;
        fprintf(stderr, "watchdog: '%s' never ended; ending the test process\n", self->m_what);
        fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
        return 0;
    }
    const char* m_what;
    DWORD m_ms;
    HANDLE m_done = nullptr;
    HANDLE m_thread = nullptr;
};
