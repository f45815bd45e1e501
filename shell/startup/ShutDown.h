// The shut-down after the message loop, in the order the program's peers
// rely on: the hook window is told to stop before the component library is
// unloaded.
#pragma once
#include <windows.h>

#include "launcher/LauncherEvents.h"

// Stops the launcher event thread, drops every managed window, tells the
// hook window to stop adjusting the taskbar, switches the crash handler to
// its exit mode, releases the app and process managers and their library,
// and uninitialises COM and the application module. The caller then ends
// the process.
void ShutDownProgram(LauncherEvents& events);

// Sends 3025 to the hook library's window "ZQLauncherWnd" when one exists
// (at most 1000 ms), so Explorer lays its taskbar out again; TRUE when a
// window took it.
BOOL StopTaskBarHookWindow();
