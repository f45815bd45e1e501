// Helpers for the float window tests: the thread's message loop registered
// for a scope (float windows join it as filters), a pump that runs its
// filters as CMessageLoop::Run does, and another process that takes the
// foreground.
#pragma once
#include <windows.h>

#include <string>

#include "WlAppModule.h"

struct RegisteredLoop {
    wl::CMessageLoop loop;
    bool registered;
    RegisteredLoop() : registered(wl::GetAppModule().AddMessageLoop(&loop) != FALSE) {}
    ~RegisteredLoop() {
        if (registered) wl::GetAppModule().RemoveMessageLoop();
    }
    RegisteredLoop(const RegisteredLoop&) = delete;
    RegisteredLoop& operator=(const RegisteredLoop&) = delete;

    // Every waiting message through the filters, then to its window.
    void Pump() {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) continue;
            if (!loop.PreTranslateMessage(&m)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
        }
    }
    // Pumps for up to `ms` until `done` holds; whether it did.
    template <class Done>
    bool PumpUntil(Done done, DWORD ms = 5000) {
        const DWORD end = GetTickCount() + ms;
        for (;;) {
            Pump();
            if (done()) return true;
            if (static_cast<LONG>(GetTickCount() - end) >= 0) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
};

// The foreground helper, started and ended with the object.
class ForegroundHelper {
public:
    ForegroundHelper() {
        std::wstring exe = L"Z:";
        for (const char* p = QL_FOREGROUND_HELPER_EXE; *p; ++p)
            exe += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
        wchar_t name[64];
        wsprintfW(name, L"QlForegroundReady%lu", GetCurrentProcessId());
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, name);
        std::wstring cmd = L"\"" + exe + L"\" " + name;
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        if (ready && CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &si, &m_pi)) {
            HANDLE waits[2] = {ready, m_pi.hProcess};
            m_ready = WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
        }
        if (ready) CloseHandle(ready);
    }
    ~ForegroundHelper() {
        if (!m_pi.hProcess) return;
        TerminateProcess(m_pi.hProcess, 0);
        WaitForSingleObject(m_pi.hProcess, 10000);
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
    }
    ForegroundHelper(const ForegroundHelper&) = delete;
    ForegroundHelper& operator=(const ForegroundHelper&) = delete;

    bool Ready() const { return m_ready; }
    bool InFront() const {
        DWORD pid = 0;
        GetWindowThreadProcessId(GetForegroundWindow(), &pid);
        return pid == m_pi.dwProcessId;
    }

private:
    PROCESS_INFORMATION m_pi = {};
    bool m_ready = false;
};
