// Helpers for the pop-up menu tests: a watchdog so that a menu loop that
// never ends cannot hang the run, an owner window that counts the presses it
// receives, and a script of steps that a thread timer runs on the UI thread
// while a menu's nested loop is running.
#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "menu/XNBMenu.h"

// A helper thread: when the case is still running after `ms`, it marks
// itself fired and asks the watched menu window to close; when even that
// does not end the case, it ends the test process.
class MenuWatchdog {
public:
    explicit MenuWatchdog(const char* what, DWORD ms = 5000) : m_what(what), m_ms(ms) {
        m_done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
    }
    ~MenuWatchdog() {
        SetEvent(m_done);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        CloseHandle(m_done);
    }
    MenuWatchdog(const MenuWatchdog&) = delete;
    MenuWatchdog& operator=(const MenuWatchdog&) = delete;

    void Watch(HWND menu) { InterlockedExchangePointer(reinterpret_cast<PVOID*>(&m_menu), menu); }
    bool Fired() const { return InterlockedCompareExchange(&m_fired, 0, 0) != 0; }

private:
    static DWORD WINAPI Run(void* param) {
        auto* self = static_cast<MenuWatchdog*>(param);
        if (WaitForSingleObject(self->m_done, self->m_ms) != WAIT_TIMEOUT) return 0;
        InterlockedExchange(&self->m_fired, 1);
        HWND menu = static_cast<HWND>(InterlockedCompareExchangePointer(
            reinterpret_cast<PVOID*>(&self->m_menu), nullptr, nullptr));
        if (menu) PostMessageW(menu, CXNBMenu::kCloseMessage, 0, 0);
        if (WaitForSingleObject(self->m_done, 3000) != WAIT_TIMEOUT) return 0;
        fprintf(stderr, "watchdog: '%s' never ended; ending the test process\n", self->m_what);
        fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
        return 0;
    }

    const char* m_what;
    DWORD m_ms;
    HANDLE m_done = nullptr;
    HANDLE m_thread = nullptr;
    HWND m_menu = nullptr;
    mutable LONG m_fired = 0;
};

// A plain pop-up window that counts the presses it is given.
class MenuOwner {
public:
    explicit MenuOwner(RECT rc = {100, 100, 500, 400}) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QlMenuTestOwner";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassW(&wc);
        hWnd = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, rc.left, rc.top,
                               rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                               wc.hInstance, nullptr);
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    }
    ~MenuOwner() {
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
    }
    MenuOwner(const MenuOwner&) = delete;
    MenuOwner& operator=(const MenuOwner&) = delete;

    // A screen point inside the owner.
    POINT Inside() const {
        RECT rc;
        GetWindowRect(hWnd, &rc);
        return {rc.left + 30, rc.top + 40};
    }

    HWND hWnd = nullptr;
    std::vector<UINT> presses;       // the press messages in the order they came
    std::vector<POINT> pressPoints;  // client points of the client presses

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<MenuOwner*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        switch (msg) {
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
                if (self) {
                    self->presses.push_back(msg);
                    self->pressPoints.push_back({short(LOWORD(lp)), short(HIWORD(lp))});
                }
                return 0;
            case WM_NCLBUTTONDOWN:
            case WM_NCRBUTTONDOWN:
                // Not to DefWindowProc: a caption press would start a move loop.
                if (self) self->presses.push_back(msg);
                return 0;
            case WM_DESTROY:
                if (self) self->hWnd = nullptr;
                break;
            default:
                break;
        }
        return DefWindowProcW(hWnd, msg, wp, lp);
    }
};

// Steps run one a tick from a thread timer, on the UI thread, while a
// nested loop dispatches; the timer keeps ticking after the last step (so
// that a rule checked on every message sees one) until Stop.
class MenuScript {
public:
    explicit MenuScript(std::vector<std::function<void()>> steps, UINT period = 15)
        : m_steps(std::move(steps)) {
        Current() = this;
        m_timer = SetTimer(nullptr, 0, period, &Tick);
    }
    ~MenuScript() { Stop(); }
    MenuScript(const MenuScript&) = delete;
    MenuScript& operator=(const MenuScript&) = delete;

    void Stop() {
        if (m_timer) KillTimer(nullptr, m_timer);
        m_timer = 0;
        if (Current() == this) Current() = nullptr;
    }
    size_t StepsRun() const { return m_next; }
    std::function<void()> onTick;  // runs before each step

private:
    static MenuScript*& Current() {
        static MenuScript* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        MenuScript* self = Current();
        if (!self) return;
        if (self->onTick) self->onTick();
        if (self->m_next < self->m_steps.size()) self->m_steps[self->m_next++]();
    }

    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
};

// Client coordinates of a screen point in a window, as an lParam.
inline LPARAM ClientLParam(HWND hWnd, POINT screen) {
    ScreenToClient(hWnd, &screen);
    return MAKELPARAM(screen.x, screen.y);
}
