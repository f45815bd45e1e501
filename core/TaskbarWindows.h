#pragma once
// Explorer's taskbar windows as the button and the hook library find them.
// Their class names and shapes are known here and nowhere else. The first
// result of each lookup in a process, and every later change between found
// and not found, is written to the debug log, so a log shows which of these
// assumptions a taskbar did not meet.
#include <windows.h>

HWND FindShellTrayWnd();
// The "ReBarWindow32" child of "Shell_TrayWnd" (the task band), or null.
HWND FindTrayRebarWnd();
// The "TrayNotifyWnd" child of "Shell_TrayWnd", or null.
HWND FindTrayNotifyWnd();
// The battery gauge "PwrMgrTrayGaugeWindow", a child of "Shell_TrayWnd"
// just before the notification area, or null.
HWND FindTrayGaugeWnd();
// The start screen's gutter, the top-level "ImmersiveGutter" strip beside
// which the Windows 8 taskbar can sit, or null.
HWND FindImmersiveGutter();

// The Start button: on Windows 2003 and older the child at the taskbar's
// client point (5, 5), on newer versions the one found in Z order.
HWND FindStartButton();
// The two shapes of the Start button, for a given taskbar: a "Button"
// child at its client point (5, 5); the first top-level "Button" above it
// in Z order whose parent and owner are the taskbar.
HWND FindStartButtonAtClientPoint(HWND tray);
HWND FindStartButtonInZOrder(HWND tray);
