// A watchdog for tests that run a modal loop: when the loop has not ended
// within the time limit, every window of the given class on the test's
// thread is sent a close, so a failing test fails instead of hanging.
#pragma once
#include <windows.h>

#include <string>

class ModalWatchdog {
public:
    explicit ModalWatchdog(const wchar_t* windowClass, DWORD limitMs = 15000)
        : m_class(windowClass), m_limit(limitMs), m_thread(GetCurrentThreadId()) {
        m_stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_worker = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
    }
    ~ModalWatchdog() {
        SetEvent(m_stop);
        WaitForSingleObject(m_worker, INFINITE);
        CloseHandle(m_worker);
        CloseHandle(m_stop);
    }
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;
    bool Fired() const { return m_fired != 0; }

private:
    static DWORD WINAPI Run(void* self) {
        auto* dog = static_cast<ModalWatchdog*>(self);
        if (WaitForSingleObject(dog->m_stop, dog->m_limit) != WAIT_TIMEOUT) return 0;
        InterlockedExchange(&dog->m_fired, 1);
        EnumThreadWindows(dog->m_thread, &CloseOne, reinterpret_cast<LPARAM>(dog));
        return 0;
    }
    static BOOL CALLBACK CloseOne(HWND hWnd, LPARAM param) {
        auto* dog = reinterpret_cast<ModalWatchdog*>(param);
        wchar_t name[128] = {};
        GetClassNameW(hWnd, name, 128);
        if (dog->m_class == name) PostMessageW(hWnd, WM_CLOSE, 0, 0);
        return TRUE;
    }

    std::wstring m_class;
    DWORD m_limit;
    DWORD m_thread;
    HANDLE m_stop = nullptr;
    HANDLE m_worker = nullptr;
    volatile LONG m_fired = 0;
};
