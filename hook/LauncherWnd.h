/*
 * Routes two groups of messages to handlers on the window's own thread: switching commands sent
 * from outside, and notices that the hook's subclass procedures send from inside the taskbar's
 * process.
 */
#pragma once
// Hidden window of the hook library's UI thread inside the taskbar's
// process: the main program switches the hook's work on and off through it.
#include "WlWindowImpl.h"
#include "hook/LauncherProtocol.h"

class CLauncherWnd : public wl::CWindowImpl {
public:
    void GetWndClassInfo(wl::CWndClassInfo& info) override {
        // SetHook looks for this class name among top-level windows and installs no second hook
        // when it finds one, so the name must stay the shared constant and the window must not be
        // message-only.
        info.className = launcher::kLauncherWndClass;
        // With no class brush, default processing erases nothing.
        info.background = nullptr;
    }

    BEGIN_MSG_MAP(CLauncherWnd)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(launcher::UM_LAUNCHER_INIT, OnLauncherInitEx)
        MESSAGE_HANDLER(launcher::UM_LAUNCHER_UNINIT, OnLauncherUnInitEx)
        MESSAGE_HANDLER(launcher::UM_LAUNCHER_STARTBTN_ON, OnLauncherStartBtnOn)
        MESSAGE_HANDLER(launcher::UM_LAUNCHER_STARTBTN_OFF, OnLauncherStartBtnOff)
        MESSAGE_HANDLER(launcher::UM_LAUNCHER_NOTIFY_SHELLTRAY, OnLauncherNotifyShellTray)
        MESSAGE_HANDLER(launcher::UM_LAUNCHER_NOTIFY_REBAR, OnLauncherNotifyRebar)
        MESSAGE_HANDLER(launcher::UM_LAUNCHER_NOTIFY_STARTBTN, OnLauncherNotifyStartBtn)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    // Can run repeatedly: SetHook sends this message whenever the window already exists, and waits
    // at most 1000 ms for the handler to return.
    LRESULT OnLauncherInitEx(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLauncherUnInitEx(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLauncherStartBtnOn(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLauncherStartBtnOff(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLauncherNotifyShellTray(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLauncherNotifyRebar(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLauncherNotifyStartBtn(UINT, WPARAM, LPARAM, BOOL&);
    void RefreshButtonWnd();
};
