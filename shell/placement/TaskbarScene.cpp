/*
 * Takes one snapshot of the taskbar's windows and rectangles, and tests whether another window
 * lies inside the taskbar.
 */
#include "TaskbarScene.h"

#include "TaskbarWindows.h"

// On FALSE the scene may be partly filled, so use it only after TRUE.
BOOL ReadTaskbarScene(TaskbarScene* s) {
    s->tray = FindShellTrayWnd();
    s->band = FindTrayRebarWnd();
    s->notify = FindTrayNotifyWnd();
    if (!s->tray || !s->band || !s->notify) return FALSE;
    RECT client;
    if (!::GetWindowRect(s->tray, &s->trayRect) || !::GetWindowRect(s->notify, &s->notifyRect) ||
        !::GetClientRect(s->tray, &client))
        return FALSE;
    s->client = SIZE{client.right, client.bottom};
    s->clientOrigin = POINT{0, 0};
    ::ClientToScreen(s->tray, &s->clientOrigin);
    return TRUE;
}

bool LiesWithinRect(HWND w, HWND ourButton, HWND tray, const RECT& t) {
    if (!w || !::IsWindow(w) || w == ourButton || w == tray) return false;
    if (::GetWindowLongW(w, GWL_STYLE) & WS_CHILD) return false;
    RECT r;
    if (!::GetWindowRect(w, &r)) return false;
    // Edges may touch: with a taskbar spanning 0 to 1920, a window ending at 1920 passes and one
    // ending at 1921 fails.
    return r.left >= t.left && r.top >= t.top && r.right <= t.right && r.bottom <= t.bottom;
}

bool LiesWithinTaskbar(HWND w, HWND ourButton) {
    HWND tray = FindShellTrayWnd();
    RECT t;
    return tray && ::GetWindowRect(tray, &t) && LiesWithinRect(w, ourButton, tray, t);
}
