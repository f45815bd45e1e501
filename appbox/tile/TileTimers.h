// The timer calls of the app tiles, a seam for tests: a test puts recorders
// in place and fires a timer by sending WM_TIMER to the tile's sink window.
#pragma once
#include <windows.h>

typedef UINT_PTR(WINAPI* TileSetTimerFn)(HWND, UINT_PTR, UINT, TIMERPROC);
typedef BOOL(WINAPI* TileKillTimerFn)(HWND, UINT_PTR);

// Null for either gives the system's function.
void SetTileTimerFns(TileSetTimerFn set, TileKillTimerFn kill);
UINT_PTR TileSetTimer(HWND hwnd, UINT_PTR id, UINT elapse);
void TileKillTimer(HWND hwnd, UINT_PTR id);
