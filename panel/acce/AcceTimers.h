// Timers of the acceleration window, its usage bar and its hint go through
// one replaceable SetTimer, so tests see every period asked for and drive
// the timers themselves with WM_TIMER.
#pragma once
#include <windows.h>

typedef UINT_PTR(WINAPI* AcceSetTimerFn)(HWND, UINT_PTR, UINT, TIMERPROC);
// Null restores the system's SetTimer.
void SetAcceSetTimerFn(AcceSetTimerFn fn);
UINT_PTR AcceSetTimer(HWND hwnd, UINT_PTR id, UINT periodMs);
