/*
 * Shows a short-lived pop-up that centres itself when created and destroys itself when its timer
 * fires. The centring is a free function that works on any window handle and leaves its size,
 * z-order and activation alone.
 */
#include "popups/LoadingWnd.h"

void CenterOverOwnerOrWorkArea(HWND hwnd) {
    RECT self, over;
    if (!::GetWindowRect(hwnd, &self)) return;
    HWND owner = ::GetWindow(hwnd, GW_OWNER);
    if (!owner || !::GetWindowRect(owner, &over)) {
        MONITORINFO info = {};
        // GetMonitorInfoW fails unless cbSize is set first.
        info.cbSize = sizeof(info);
        if (!::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info)) return;
        over = info.rcWork;
    }
    const int w = self.right - self.left, h = self.bottom - self.top;
    // With the owner from 100 to 900 and a window 200 wide, x is 100 + (800 - 200) / 2 = 400. A
    // window wider than the owner gets a negative offset and sticks out on both sides.
    const int x = over.left + (over.right - over.left - w) / 2;
    const int y = over.top + (over.bottom - over.top - h) / 2;
    ::SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CLoadingWnd::OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    LRESULT result = 0;
    CLayerdWindow::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, result);
    if (result == -1) return -1;
    // Placed before it is shown, so it does not appear elsewhere and then jump.
    CenterOverOwnerOrWorkArea(m_hWnd);
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetTimer(m_hWnd, kLifeTimer, kLifeMs, nullptr);
    return 0;
}

LRESULT CLoadingWnd::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&) {
    if (wParam == kLifeTimer) {
        ::KillTimer(m_hWnd, kLifeTimer);
        ::DestroyWindow(m_hWnd);
    }
    return 0;
}

LRESULT CLoadingWnd::OnSysCommand(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    // Alt+F4 (SC_CLOSE without a point) is ignored; the system menu's close
    // and every other command go on.
    handled = (wParam & 0xFFF0) == SC_CLOSE && lParam == 0;
    return 0;
}
