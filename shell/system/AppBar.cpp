/*
 * Turns the taskbar's edge and auto-hide state into a screen position for a pop-up.
 * CalcPopupPosition gathers the live window rectangles and the edge, then leaves the arithmetic to
 * PlacePopup, which touches no window. The caller's holder carries the last known edge from one
 * call to the next, and a process-wide pointer can replace the shell query.
 */
#include "AppBar.h"

#include <shellapi.h>

#include "TaskbarWindows.h"

using namespace launcher;

namespace {

bool QueryTaskbarPos(HWND tray, UINT* abe) {
    APPBARDATA data = {};
    data.cbSize = sizeof(data);
    data.hWnd = tray;
    data.uEdge = static_cast<UINT>(-1);
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &data)) return false;
    *abe = data.uEdge;
    return true;
}

AppBarEdgeQueryFn g_edgeQuery = nullptr;

}  // namespace

void SetAppBarEdgeQuery(AppBarEdgeQueryFn query) {
    g_edgeQuery = query;
}

DWORD EdgeFromAppBarEdge(UINT abe) {
    switch (abe) {
        case ABE_LEFT:
            return kEdgeLeft;
        case ABE_TOP:
            return kEdgeTop;
        case ABE_RIGHT:
            return kEdgeRight;
        case ABE_BOTTOM:
            return kEdgeBottom;
        default:
            return kEdgeNone;
    }
}

DWORD GetAppBarEdge(AppBarEdgeHolder& holder) {
    HWND tray = FindShellTrayWnd();
    if (!tray) return holder.edge;
    // Starts as no ABE_ value, so a query that succeeds without setting it maps to kEdgeNone and
    // the held edge stays.
    UINT abe = static_cast<UINT>(-1);
    if (!(g_edgeQuery ? g_edgeQuery : &QueryTaskbarPos)(tray, &abe)) return holder.edge;
    DWORD edge = EdgeFromAppBarEdge(abe);
    if (edge != kEdgeNone) holder.edge = edge;
    return holder.edge;
}

BOOL IsTaskBarAutoHide() {
    HWND tray = FindShellTrayWnd();
    if (!tray) return FALSE;
    APPBARDATA data = {};
    data.cbSize = sizeof(data);
    data.hWnd = tray;
    return (SHAppBarMessage(ABM_GETSTATE, &data) & ABS_AUTOHIDE) ? TRUE : FALSE;
}

// Bottom edge example: taskbar top 1040, pop-up height 300 and dy 10 give y = 1040 + 10 - 300 =
// 750, so the pop-up ends at 1050, 10 pixels into the taskbar. When hidden, the taskbar's
// thickness is added to the shift away from the screen edge. An unknown edge gives (0, 0).
POINT PlacePopup(const RECT& k, const RECT& n, DWORD edge, bool hidden, const RECT& popup, int dx,
                 int dy) {
    const int kw = k.right - k.left, kh = k.bottom - k.top;
    const int pw = popup.right - popup.left, ph = popup.bottom - popup.top;
    POINT pt = {0, 0};
    switch (edge) {
        case kEdgeLeft:
            pt.x = k.right - dx + (hidden ? kw : 0);
            pt.y = n.top;
            break;
        case kEdgeTop:
            pt.x = n.left;
            pt.y = k.bottom - dy + (hidden ? kh : 0);
            break;
        case kEdgeRight:
            pt.x = k.left + dx - pw - (hidden ? kw : 0);
            pt.y = n.top;
            break;
        case kEdgeBottom:
            pt.x = n.left;
            pt.y = k.top + dy - ph - (hidden ? kh : 0);
            break;
        default:
            break;
    }
    return pt;
}

POINT CalcPopupPosition(POINT& out, AppBarEdgeHolder& holder, int left, int top, int right,
                        int bottom, int dx, int dy) {
    out.x = out.y = 0;
    HWND tray = FindShellTrayWnd();
    HWND button = FindWindowExW(nullptr, nullptr, kTaskBarBtnClass, nullptr);
    if (!tray || !button) return out;
    RECT k, n;
    if (!GetWindowRect(tray, &k) || !GetWindowRect(button, &n)) return out;
    DWORD edge = GetAppBarEdge(holder);
    if (edge == kEdgeNone) return out;
    // An auto-hide taskbar whose button is visible counts as shown, so its rectangle is used
    // without the extra shift.
    bool hidden = IsTaskBarAutoHide() && !IsWindowVisible(button);
    RECT popup = {left, top, right, bottom};
    out = PlacePopup(k, n, edge, hidden, popup, dx, dy);
    return out;
}
