#pragma once
// Names through which scripts and tests drive the stand-in taskbar from
// outside its process.

// Registered message posted to "Shell_TrayWnd": the taskbar ends and starts
// again as a new process, as Explorer does after a crash, and the new one
// broadcasts "TaskbarCreated".
#define FAKE_TASKBAR_RESTART_MESSAGE L"ZQFakeTaskbarRestart"

// Registered message posted to "Shell_TrayWnd" with wParam 1 left, 2 top,
// 3 right or 4 bottom: the taskbar moves to that edge as if the user had
// dragged it there.
#define FAKE_TASKBAR_MOVE_TO_EDGE_MESSAGE L"ZQFakeTaskbarMoveToEdge"

// Timer of "Shell_TrayWnd" that puts a top-level Start button back above
// the taskbar when Wine has restacked them without telling either window
// (destroying an unrelated window can do it). Sending WM_TIMER with this id
// runs the check at once.
#define FAKE_TASKBAR_ZORDER_TIMER 0x5A51
#define FAKE_TASKBAR_ZORDER_PERIOD_MS 250

// Exit codes of the stand-in.
enum FakeTaskbarExitCode {
    kFakeTaskbarExitOk = 0,
    kFakeTaskbarExitBadOption = 1,
    kFakeTaskbarExitCreateFailed = 2,
    kFakeTaskbarExitNotFoundFirst = 3,  // FindWindow found another "Shell_TrayWnd"
    kFakeTaskbarExitNoTaskbar = 4,      // /restart found no running stand-in
};
