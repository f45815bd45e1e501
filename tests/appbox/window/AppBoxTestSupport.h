// Helpers for the app box's window tests: a watchdog that ends a case that
// hangs, the pager's clock and step delay, the tiles' timers recorded
// instead of started, a recorder of UpdateLayeredWindow's arguments, and a
// counter of the messages a window receives.
#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "drag/DragContainer.h"
#include "pager/SlideThread.h"
#include "tile/TileTimers.h"
#include "window/LayerdWindow.h"

// Ends the test process when the guarded scope is still running after `ms`:
// a deadlock must fail the run, not hang it.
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

// The pager's press-time clock, set by the test.
inline DWORD& FakeNow() {
    static DWORD now = 100000;
    return now;
}
inline DWORD WINAPI FakeClock() {
    return FakeNow();
}
// The slide's steps follow each other as fast as the UI thread serves them.
inline void WINAPI NoDelay(DWORD) {}

// Timers the tiles ask for, recorded and never started: a test fires one by
// sending WM_TIMER to the tile's sink window.
struct TimerCall {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;  // 0 for a kill
};
inline std::vector<TimerCall>& TimerCalls() {
    static std::vector<TimerCall> calls;
    return calls;
}
inline UINT_PTR WINAPI RecordSetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC) {
    TimerCalls().push_back({hwnd, id, elapse});
    return id;
}
inline BOOL WINAPI RecordKillTimer(HWND hwnd, UINT_PTR id) {
    TimerCalls().push_back({hwnd, id, 0});
    return TRUE;
}
// Timers started (not killed) on a window with an id.
inline int TimersStarted(HWND hwnd, UINT_PTR id) {
    int n = 0;
    for (const TimerCall& c : TimerCalls())
        if (c.hwnd == hwnd && c.id == id && c.elapse) ++n;
    return n;
}

// What each UpdateLayeredWindow call was given, with the source point.
struct SnapshotCall {
    HWND hwnd;
    POINT dest;
    SIZE size;
    POINT src;
    BLENDFUNCTION blend;
    DWORD flags;
    COLORREF sample;  // the source pixel 10 pixels right of and below `src`
};
inline std::vector<SnapshotCall>& SnapshotCalls() {
    static std::vector<SnapshotCall> calls;
    return calls;
}
inline BOOL WINAPI RecordSnapshot(HWND hwnd, HDC screen, POINT* dest, SIZE* size, HDC src,
                                  POINT* at, COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    const POINT from = at ? *at : POINT{};
    SnapshotCalls().push_back({hwnd, dest ? *dest : POINT{}, size ? *size : SIZE{}, from,
                               blend ? *blend : BLENDFUNCTION{}, flags,
                               GetPixel(src, from.x + 10, from.y + 10)});
    return UpdateLayeredWindow(hwnd, screen, dest, size, src, at, key, blend, flags);
}

// Counts the messages a window's procedure receives, by id.
class MessageCounter {
public:
    explicit MessageCounter(HWND hwnd) : m_hwnd(hwnd) {
        Instances()[hwnd] = this;
        m_old = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~MessageCounter() {
        if (IsWindow(m_hwnd) &&
            GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Proc))
            SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_old));
        Instances().erase(m_hwnd);
    }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    int Count(UINT msg) const {
        std::map<UINT, int>::const_iterator it = m_counts.find(msg);
        return it == m_counts.end() ? 0 : it->second;
    }

private:
    static std::map<HWND, MessageCounter*>& Instances() {
        static std::map<HWND, MessageCounter*> map;
        return map;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        std::map<HWND, MessageCounter*>::iterator it = Instances().find(hwnd);
        if (it == Instances().end()) return DefWindowProcW(hwnd, msg, wp, lp);
        ++it->second->m_counts[msg];
        return CallWindowProcW(it->second->m_old, hwnd, msg, wp, lp);
    }
    HWND m_hwnd;
    WNDPROC m_old = nullptr;
    std::map<UINT, int> m_counts;
};

// Pumps the thread's messages until `done` holds or `ms` pass; whether it
// held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 5000) {
    const DWORD begin = GetTickCount();
    while (!done()) {
        if (GetTickCount() - begin > ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    return true;
}

// Copies the records of the drop events (1300) it hears.
class DropRecorder : public IEventObserver {
public:
    explicit DropRecorder(std::vector<DragDropRecord>* out) : m_out(out) {}
    int OnFrameEvent(int id, CXFrame*, int param) override {
        if (id == 1300 && param)
            m_out->push_back(*reinterpret_cast<DragDropRecord*>(static_cast<INT_PTR>(param)));
        return 0;
    }
    int OnElementEvent(int, CXElement*, int) override { return 0; }

private:
    std::vector<DragDropRecord>* m_out;
};

// Installs the seams for a test's life and takes them away again.
struct AppBoxSeams {
    AppBoxSeams() {
        SetSlideClockFn(&FakeClock);
        SetSlideStepDelayFn(&NoDelay);
        SetTileTimerFns(&RecordSetTimer, &RecordKillTimer);
        SetUpdateLayeredWindowFn(&RecordSnapshot);
        TimerCalls().clear();
        SnapshotCalls().clear();
    }
    ~AppBoxSeams() {
        SetSlideClockFn(nullptr);
        SetSlideStepDelayFn(nullptr);
        SetTileTimerFns(nullptr, nullptr);
        SetUpdateLayeredWindowFn(nullptr);
    }
};
