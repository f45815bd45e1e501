#pragma once
// The taskbar's edge and auto-hide state, and where a pop-up opens beside
// the taskbar button.
#include <windows.h>

#include "hook/LauncherProtocol.h"

// Edges are launcher::TaskBarEdge values: 1 left, 2 top, 3 right, 4 bottom,
// 0 none.

// Keeps the last edge read, so that a failed query returns the previous one.
struct AppBarEdgeHolder {
    DWORD edge = launcher::kEdgeNone;
};

DWORD GetAppBarEdge(AppBarEdgeHolder& holder);
// Where GetAppBarEdge gets the ABE_ edge of the taskbar window; tests give
// each edge in turn (Wine's SHAppBarMessage answers one fixed edge). The
// function returns false when it has no answer. Null: SHAppBarMessage.
typedef bool (*AppBarEdgeQueryFn)(HWND tray, UINT* abe);
void SetAppBarEdgeQuery(AppBarEdgeQueryFn query);
// The edge for an ABE_ value, or launcher::kEdgeNone.
DWORD EdgeFromAppBarEdge(UINT abe);
BOOL IsTaskBarAutoHide();

// The pop-up's screen position, (0, 0) when the taskbar, the button or the
// edge is missing. The pop-up overlaps the taskbar by dx (or dy) on the side
// away from the screen edge and lines up with the button.
POINT CalcPopupPosition(POINT& out, AppBarEdgeHolder& holder, int left, int top, int right,
                        int bottom, int dx, int dy);

// The placement rule on its own: taskbar rectangle, button rectangle, edge,
// whether the taskbar is auto-hidden with its button hidden, the pop-up.
POINT PlacePopup(const RECT& taskbar, const RECT& button, DWORD edge, bool hidden,
                 const RECT& popup, int dx, int dy);
