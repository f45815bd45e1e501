// Mouse input through the system (SendInput): the cursor moves and the
// messages reach whichever window has the capture or lies under the cursor,
// the way a user's hand would give them.
#pragma once
#include <windows.h>

#include "WindowTestSupport.h"

// Screen coordinates. `flags` adds button flags (MOUSEEVENTF_LEFTDOWN ...).
inline bool RealMouse(int x, int y, DWORD flags = 0) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // Rounded up so that the system's scaling back gives the same pixel.
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    if (SendInput(1, &in, sizeof(in)) != 1) return false;
    Pump();
    POINT pt;
    GetCursorPos(&pt);
    return pt.x == x && pt.y == y;
}

// Presses the left button at `from`, moves in steps of at most 4 pixels to
// `to` and releases there (unless `release` is false).
inline bool RealDrag(POINT from, POINT to, bool release = true) {
    bool ok = RealMouse(from.x, from.y);
    ok = RealMouse(from.x, from.y, MOUSEEVENTF_LEFTDOWN) && ok;
    POINT at = from;
    while (at.x != to.x || at.y != to.y) {
        const int dx = to.x - at.x, dy = to.y - at.y;
        at.x += dx > 4 ? 4 : (dx < -4 ? -4 : dx);
        at.y += dy > 4 ? 4 : (dy < -4 ? -4 : dy);
        ok = RealMouse(at.x, at.y) && ok;
    }
    if (release) ok = RealMouse(to.x, to.y, MOUSEEVENTF_LEFTUP) && ok;
    return ok;
}
