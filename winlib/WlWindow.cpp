/*
 * Centers a window over its owner or parent, or else in the monitor's work area, and keeps it
 * within that area.
 */
#include "WlWindow.h"

namespace wl {

BOOL CWindow::CenterWindow(HWND center) {
    if (!center) center = ::GetWindow(m_hWnd, GW_OWNER);
    if (!center && (GetStyle() & WS_CHILD)) center = ::GetParent(m_hWnd);
    RECT wnd;
    if (!::GetWindowRect(m_hWnd, &wnd)) return FALSE;

    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    HMONITOR mon = ::MonitorFromWindow(center ? center : m_hWnd, MONITOR_DEFAULTTONEAREST);
    ::GetMonitorInfoW(mon, &mi);
    RECT area = mi.rcWork;
    RECT over = area;
    // A hidden or minimized window gives no useful position, so the work area stays the reference.
    if (center && ::IsWindowVisible(center) && !::IsIconic(center)) ::GetWindowRect(center, &over);

    const int w = wnd.right - wnd.left, h = wnd.bottom - wnd.top;
    // A reference from 100 to 500 and a window 200 wide give x = 300 - 100 = 200.
    int x = (over.left + over.right) / 2 - w / 2;
    int y = (over.top + over.bottom) / 2 - h / 2;
    if (x + w > area.right) x = area.right - w;
    // The left edge is checked last, so a window wider than the area keeps its left side visible.
    if (x < area.left) x = area.left;
    if (y + h > area.bottom) y = area.bottom - h;
    if (y < area.top) y = area.top;
    return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace wl
