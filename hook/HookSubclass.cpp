// The taskbar's, the task band's and the Start button's window procedures
// inside the taskbar's process.
#include "HookState.h"
#include "TaskbarWindows.h"
#include "hook/LauncherProtocol.h"

using namespace launcher;

namespace {

// Posts rather than sends, so the taskbar's thread never waits for the UI thread. The window may
// be missing or gone, in which case the notice is dropped.
void PostToLauncherWnd(UINT msg) {
    HWND wnd = GetHookState().launcherWnd;
    if (wnd && ::IsWindow(wnd)) ::PostMessageW(wnd, msg, 0, 0);
}

// The handle is looked up on the UI thread in answer to the posted notices, so the first notice
// after the button appears may still find it unknown; a later message then sets the event.
bool ButtonKnown() {
    HWND button = GetHookState().taskBarBtnWnd;
    return button && ::IsWindow(button);
}

// The start button state picks the mode: at 0 the taskbar's and the band's position changes are
// reported, at 1 the Start button's clicks. The two never work together.
bool Working(LONG startBtnState) {
    const HookState& s = GetHookState();
    return s.workMask == 1 && s.startBtnState == startBtnState;
}

// Reports finished moves and size changes, then hands every message to the saved procedure, so the
// taskbar's own handling is kept.
LRESULT CALLBACK ShellTrayWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    HookState& s = GetHookState();
    if (msg == WM_WINDOWPOSCHANGED) {
        HookLog(L"ShellTrayWndProc", L"In");
        if (Working(0)) {
            HookLog(L"ShellTrayWndProc", L"Work Mask Is On");
            PostToLauncherWnd(UM_LAUNCHER_NOTIFY_SHELLTRAY);
            if (ButtonKnown() && s.shellTrayChanged && ::SetEvent(s.shellTrayChanged))
                HookLog(L"ShellTrayWndProc", L"SetEvent True");
        }
    }
    return ::CallWindowProcW(s.shellTrayProc, hwnd, msg, wp, lp);
}

// Reports the band's moves and, when the button is known and the event was set, adjusts the
// position from the shared block before the band's own procedure sees it.
LRESULT CALLBACK RebarWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    HookState& s = GetHookState();
    if (msg == WM_WINDOWPOSCHANGING || msg == WM_WINDOWPOSCHANGED) {
        HookLog(L"RebarWndProc", L"In");
        if (Working(0)) {
            HookLog(L"RebarWndProc", L"Work Mask Is On");
            PostToLauncherWnd(UM_LAUNCHER_NOTIFY_REBAR);
            HANDLE event = msg == WM_WINDOWPOSCHANGED ? s.rebarChanged : s.rebarChanging;
            if (ButtonKnown() && event && ::SetEvent(event)) {
                HookLog(L"RebarWndProc", L"SetEvent True");
                auto* view = static_cast<const LauncherNotifyData*>(GetNotifyMemory().Map());
                auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
                // The block is in the tray's client coordinates, which are
                // the band's own while the tray is its parent.
                RECT client;
                HWND tray = s.shellTrayWnd;
                if (view && pos && tray && ::GetParent(hwnd) == tray &&
                    ::GetClientRect(tray, &client)) {
                    // One copy of the block: the program writes it without a lock.
                    LauncherNotifyData data;
                    ::CopyMemory(&data, view, sizeof(data));
                    HookLogFormat(L"RebarWndProc",
                                  L"Will Adjust Rebar Position TaskBarPos:%lu StartPos:%lu Length:%lu",
                                  static_cast<unsigned long>(data.TaskBarPos),
                                  static_cast<unsigned long>(data.StartPos),
                                  static_cast<unsigned long>(data.Length));
                    // A client rectangle starts at (0, 0), so right and bottom are its width and
                    // height.
                    const SIZE trayClient = {client.right, client.bottom};
                    // pos is the message's own structure, so whatever is changed in it reaches the
                    // saved procedure below.
                    ApplyLauncherNotify(data, trayClient, pos);
                }
            }
        }
    }
    return ::CallWindowProcW(s.rebarProc, hwnd, msg, wp, lp);
}

// A click is swallowed only if the button's event was really set; in all other cases it goes on to
// the Start button, which would otherwise seem dead.
LRESULT CALLBACK StartBtnWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    HookState& s = GetHookState();
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        HookLog(L"StartBtnWndProc", L"In");
        if (Working(1)) {
            HookLog(L"StartBtnWndProc", L"Work Mask Is On");
            PostToLauncherWnd(UM_LAUNCHER_NOTIFY_STARTBTN);
            if (ButtonKnown() && s.startBtn && ::SetEvent(s.startBtn)) {
                HookLog(L"StartBtnWndProc", L"SetEvent True");
                return 0;
            }
        }
    }
    return ::CallWindowProcW(s.startBtnProc, hwnd, msg, wp, lp);
}

// A second pass would save our own procedure as the previous one, and CallWindowProcW would then
// call it without end; a filled saved therefore stops it.
void SubclassOnce(HWND hwnd, WNDPROC proc, WNDPROC& saved) {
    if (!hwnd || saved) return;
    saved = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

}  // namespace

void SubclassTaskBarWindows() {
    HWND tray = FindShellTrayWnd();
    HWND rebar = FindTrayRebarWnd();
    if (!tray || !rebar) return;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(rebar, &pid);
    // A window procedure is an address in this process, so windows of another process must be left
    // alone.
    if (pid != ::GetCurrentProcessId()) return;
    HookState& s = GetHookState();
    // Recorded only before the first subclassing, so the handle stays that of the window whose
    // procedure is saved.
    if (!s.shellTrayProc) s.shellTrayWnd = tray;
    SubclassOnce(tray, ShellTrayWndProc, s.shellTrayProc);
    SubclassOnce(rebar, RebarWndProc, s.rebarProc);
    // Without a Start button the lookup gives null and SubclassOnce does nothing; the other two
    // windows still work.
    SubclassOnce(FindStartButton(), StartBtnWndProc, s.startBtnProc);
}
