#pragma once
// The launcher event thread: turns the hook library's named events into
// messages posted to the taskbar button window.
#include <windows.h>

#include "hook/LauncherProtocol.h"

struct LauncherEvents {
    HWND buttonWnd = nullptr;
    HANDLE thread = nullptr;
    HANDLE events[launcher::kLauncherEventCount] = {};
};

// Creates (or opens) the six events in wait order. A record that already
// holds any handle is left as it is and gives TRUE.
BOOL CreateLauncherEvents(LauncherEvents& record);
// Thread body; the parameter is the LauncherEvents record. Ends when
// "ZQLauncherMonitor" is set or when any event is missing.
DWORD WINAPI LauncherEventThreadProc(LPVOID record);
// Starts the thread on the record; FALSE when it could not start.
BOOL StartLauncherEventThread(LauncherEvents& record);
// Sets "ZQLauncherMonitor", waits up to 500 ms, terminates the thread when
// it did not end, and clears the handle. Returns TRUE.
BOOL StopLauncherEventThread(LauncherEvents& record);

// Installs the taskbar hook: through ZQProxy64.exe beside the program on
// 64-bit Windows, through ZQLauncher.dll's HookTaskBar otherwise. Missing
// files or exports are ignored. Returns TRUE.
BOOL InstallTaskBarHook();
