/*
 * Handles the launcher window's messages on the library's UI thread. They switch the work flag and
 * the Start button state, which the subclass procedures on the taskbar's thread read at their next
 * message. Notices posted back by those procedures refresh the button's handle, on which their
 * events depend.
 */
#include "LauncherWnd.h"

#include "HookState.h"
#include "TaskbarWindows.h"

using namespace launcher;

LRESULT CLauncherWnd::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
    HookLog(L"OnCreate", L"LauncherWnd Created");
    return 0;
}

// Ends the message loop in ThreadProcUi.
LRESULT CLauncherWnd::OnDestroy(UINT, WPARAM, LPARAM, BOOL&) {
    ::PostQuitMessage(0);
    return 0;
}

LRESULT CLauncherWnd::OnLauncherInitEx(UINT, WPARAM, LPARAM, BOOL&) {
    HookLog(L"OnLauncherInitEx", L"In");
    GetHookState().workMask = 1;
    return 0;
}

LRESULT CLauncherWnd::OnLauncherUnInitEx(UINT, WPARAM, LPARAM, BOOL&) {
    HookLog(L"OnLauncherUnInitEx", L"In");
    // Cleared before the WM_SIZE is posted, so the band's procedure makes no adjustment during the
    // new layout.
    GetHookState().workMask = 0;
    // The taskbar lays itself out again without the button's gap.
    if (HWND tray = FindShellTrayWnd()) ::PostMessageW(tray, WM_SIZE, 0, 0);
    return 0;
}

LRESULT CLauncherWnd::OnLauncherStartBtnOn(UINT, WPARAM, LPARAM, BOOL&) {
    HookLog(L"OnLauncherStartBtnOn", L"In");
    GetHookState().startBtnState = 1;
    return 0;
}

LRESULT CLauncherWnd::OnLauncherStartBtnOff(UINT, WPARAM, LPARAM, BOOL&) {
    HookLog(L"OnLauncherStartBtnOff", L"In");
    GetHookState().startBtnState = 0;
    return 0;
}

void CLauncherWnd::RefreshButtonWnd() {
    // Null when the button's window does not exist; ButtonKnown then fails and no events are set.
    GetHookState().taskBarBtnWnd = ::FindWindowExW(nullptr, nullptr, kTaskBarBtnClass, nullptr);
}

LRESULT CLauncherWnd::OnLauncherNotifyShellTray(UINT, WPARAM, LPARAM, BOOL&) {
    HookLog(L"OnLauncherNotifyShellTray", L"In");
    RefreshButtonWnd();
    return 0;
}

LRESULT CLauncherWnd::OnLauncherNotifyRebar(UINT, WPARAM, LPARAM, BOOL&) {
    HookLog(L"OnLauncherNotifyRebar", L"In");
    RefreshButtonWnd();
    return 0;
}

LRESULT CLauncherWnd::OnLauncherNotifyStartBtn(UINT, WPARAM, LPARAM, BOOL&) {
    HookLog(L"OnLauncherNotifyStartBtn", L"In");
    RefreshButtonWnd();
    return 0;
}
