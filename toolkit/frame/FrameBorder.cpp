/*
 * Lets the user resize a frame by its border. HitBorderZone turns the cursor position into a zone
 * from 1 to 8, or 0 off the border, which UpdateCursor stores in m_borderZone. OnDragging then
 * moves the edges of that zone, and OnEndDrag reports the finished resize as an event.
 */
#include "frame/XFrame.h"

namespace {
// Left, top, right, bottom edges move for these zones.
bool MovesLeft(int zone) {
    // Corner zones belong to two edges: zone 5 is in both MovesLeft and MovesTop, so dragging it
    // moves the top-left corner.
    return zone == 1 || zone == 5 || zone == 8;
}
bool MovesTop(int zone) {
    return zone == 2 || zone == 5 || zone == 6;
}
bool MovesRight(int zone) {
    return zone == 3 || zone == 6 || zone == 7;
}
bool MovesBottom(int zone) {
    return zone == 4 || zone == 7 || zone == 8;
}

const int kResizeFinished = 600;
}  // namespace

int CXFrame::HitBorderZone() {
    POINT pt;
    GetCursorPos(&pt);
    HWND host = GetHostHwnd();
    if (host) ScreenToClient(host, &pt);
    const int px = pt.x - m_absRect.left;
    const int py = pt.y - m_absRect.top;
    const int w = GetWidth(), h = GetHeight();
    const int L = m_border.left, T = m_border.top, R = m_border.right, B = m_border.bottom;
    struct Zone {
        RECT rc;
        int zone;
    };
    // The rects are relative to the frame and exclude their right and bottom edges. With a 100 x
    // 50 frame and borders of 4, (2, 2) gives 5, (4, 2) gives 2 and (99, 20) gives 3. A side of
    // width 0 has an empty rect and never matches.
    const Zone zones[] = {
        {{L, 0, w - R, T}, 2},     {{L, h - B, w - R, h}, 4}, {{0, T, L, h - B}, 1},
        {{w - R, T, w, h - B}, 3}, {{0, 0, L, T}, 5},         {{w - R, 0, w, T}, 6},
        {{0, h - B, L, h}, 8},     {{w - R, h - B, w, h}, 7},
    };
    for (const Zone& z : zones) {
        if (px >= z.rc.left && px < z.rc.right && py >= z.rc.top && py < z.rc.bottom) return z.zone;
    }
    return 0;
}

int CXFrame::OnBeginDrag(UINT, WPARAM, LPARAM, BOOL*) {
    return 0;
}

int CXFrame::OnDragging(UINT, WPARAM, LPARAM, BOOL*) {
    // The zone is the one last stored by UpdateCursor; it is not tested again here.
    if (!HasResizeBorder() || m_borderZone == 0) return 0;
    POINT cursor;
    GetCursorPos(&cursor);
    RECT rc = GetScreenRect();
    const int minW = m_minSize.cx, minH = m_minSize.cy;
    if (MovesLeft(m_borderZone)) {
        rc.left = cursor.x;
        // The opposite edge stays fixed at the minimum: with right at 300, a minimum of 80 and the
        // cursor at 250, left becomes 220.
        if (rc.right < rc.left + minW) rc.left = rc.right - minW;
    }
    if (MovesTop(m_borderZone)) {
        rc.top = cursor.y;
        if (rc.bottom < rc.top + minH) rc.top = rc.bottom - minH;
    }
    if (MovesRight(m_borderZone)) {
        rc.right = cursor.x;
        if (rc.right < rc.left + minW) rc.right = rc.left + minW;
    }
    if (MovesBottom(m_borderZone)) {
        rc.bottom = cursor.y;
        if (rc.bottom < rc.top + minH) rc.bottom = rc.top + minH;
    }
    SetScreenRect(rc.left, rc.top, rc.right, rc.bottom);
    RequestRelayout();
    Invalidate();
    return 0;
}

int CXFrame::OnEndDrag(UINT, WPARAM, LPARAM, BOOL*) {
    // A drag that did not start from a border zone ends without the event.
    if (HasResizeBorder() && m_borderZone != 0) FireEvent(kResizeFinished, 0);
    return 0;
}
