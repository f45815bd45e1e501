// Mouse input through the system (SendInput), as a user's hand gives it: the
// cursor moves first, so every process sees the press where it happens.
#pragma once
#include <windows.h>

inline void SystemMouse(int x, int y, DWORD buttons = 0) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // Rounded up so that the system's scaling back gives the same pixel.
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    SendInput(1, &in, sizeof(in));
}

// Moves to the point, then presses and releases there.
inline void SystemClick(int x, int y, DWORD down, DWORD up) {
    SystemMouse(x, y);
    SystemMouse(x, y, down);
    SystemMouse(x, y, up);
}
