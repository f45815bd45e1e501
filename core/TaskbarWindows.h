#pragma once
// Explorer's taskbar windows as the button and the hook library find them.
#include <windows.h>

HWND FindShellTrayWnd();
// The "ReBarWindow32" child of "Shell_TrayWnd", or null.
HWND FindTrayRebarWnd();
// The "TrayNotifyWnd" child of "Shell_TrayWnd", or null.
HWND FindTrayNotifyWnd();
// The Start button: on Windows 2003 and older the child at (5, 5) of the
// taskbar's client area; on newer versions the first top-level "Button"
// above the taskbar in Z order whose parent and owner are the taskbar.
HWND FindStartButton();
