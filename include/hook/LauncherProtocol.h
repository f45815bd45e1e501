#pragma once
// What the main program and the taskbar hook library share at run time:
// six named events, one 12-byte named shared memory and a few window
// messages. Either side creates an event or the memory on first use; the
// other opens it.
#include <windows.h>

namespace launcher {

// Launcher events, in the wait order of the program's event thread.
enum LauncherEventIndex {
    kEventMonitor = 0,
    kEventShellTrayPosChanged = 1,
    kEventShellTrayPosChanging = 2,
    kEventRebarPosChanged = 3,
    kEventRebarPosChanging = 4,
    kEventStartBtn = 5,
    kLauncherEventCount = 6,
};

inline const wchar_t* const kLauncherEventNames[kLauncherEventCount] = {
    L"ZQLauncherMonitor",
    L"ZQLauncherShellTrayPosChangedNotify",
    L"ZQLauncherShellTrayPosChangingNotify",
    L"ZQLauncherRebarPosChangedNotify",
    L"ZQLauncherRebarPosChangingNotify",
    L"ZQLauncherStartBtnNotify",
};

// The hook's installation handshake.
inline const wchar_t kHookCompleteEvent[] = L"ZQHookComplete";    // auto-reset
inline const wchar_t kLauncherThreadUIEvent[] = L"ZQLauncherThreadUI";  // manual-reset

inline const wchar_t kLauncherNotifyMemory[] = L"ZQLauncherNotify";
inline const DWORD kLauncherNotifySize = 12;

inline const wchar_t kLauncherWndClass[] = L"ZQLauncherWnd";
inline const wchar_t kTaskBarBtnClass[] = L"ZQTaskBarBtn";

// Taskbar edges as stored in TaskBarPos; the one edge numbering of the
// program, its placement and the hook library.
enum TaskBarEdge { kEdgeNone = 0, kEdgeLeft = 1, kEdgeTop = 2, kEdgeRight = 3, kEdgeBottom = 4 };

// Layout of the shared memory, little-endian signed 32-bit values.
// One unit for every reason and both writers: the band rectangle and
// StartPos are in the client coordinates of "Shell_TrayWnd" (the band is
// its child, so they are also the band's own WINDOWPOS coordinates).
#pragma pack(push, 4)
struct LauncherNotifyData {
    LONG TaskBarPos;  // edge, 0 while nothing was written
    LONG StartPos;    // where the band starts along the edge, in the tray's client coordinates
    LONG Length;      // the band's height (left/right edge) or width (top/bottom edge)
};
#pragma pack(pop)
static_assert(sizeof(LauncherNotifyData) == kLauncherNotifySize, "shared memory layout");

// Messages to the hook's window "ZQLauncherWnd".
const UINT UM_LAUNCHER_INIT = 3024;
const UINT UM_LAUNCHER_UNINIT = 3025;
const UINT UM_LAUNCHER_STARTBTN_ON = 3026;
const UINT UM_LAUNCHER_STARTBTN_OFF = 3027;
// From the hook's subclass procedures to its own window.
const UINT UM_LAUNCHER_NOTIFY_SHELLTRAY = 6024;
const UINT UM_LAUNCHER_NOTIFY_REBAR = 6025;
const UINT UM_LAUNCHER_NOTIFY_STARTBTN = 6026;
// Posted to the button window by the event thread: 2023 + event index.
const UINT UM_LAUNCHER_EVENT_BASE = 2023;
const UINT UM_SHELLTRAY_POS_CHANGED = 2024;
const UINT UM_SHELLTRAY_POS_CHANGING = 2025;
const UINT UM_REBAR_POS_CHANGED = 2026;
const UINT UM_REBAR_POS_CHANGING = 2027;
const UINT UM_STARTBTN_CLICKED = 2028;

// Puts a band's new place where the shared memory says. The block is read
// by a single copy before this is called (the writer takes no lock). It is
// applied only for a known edge and a band that lies within the tray's
// client area along that edge (trayClient: the tray's client size), that is
// 0 <= StartPos, 0 <= Length and StartPos + Length <= the client width (top
// and bottom edges) or height (left and right edges); otherwise the band
// stays where the taskbar put it. Returns true when pos was rewritten.
inline bool ApplyLauncherNotify(const LauncherNotifyData& data, const SIZE& trayClient,
                                WINDOWPOS* pos) {
    if (!pos || data.StartPos < 0 || data.Length < 0) return false;
    const LONGLONG end = static_cast<LONGLONG>(data.StartPos) + data.Length;
    switch (data.TaskBarPos) {
        case kEdgeLeft:
        case kEdgeRight:
            if (end > trayClient.cy) return false;
            pos->y = data.StartPos;
            pos->cy = data.Length;
            return true;
        case kEdgeTop:
        case kEdgeBottom:
            if (end > trayClient.cx) return false;
            pos->x = data.StartPos;
            pos->cx = data.Length;
            return true;
        default:
            return false;
    }
}

}  // namespace launcher
