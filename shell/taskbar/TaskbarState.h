// What the taskbar button reads of the taskbar itself: its orientation and
// whether it shows small icons.
#pragma once
#include <windows.h>

class ILauncherStrategy;

// "TaskbarSmallIcons" under the current user's Explorer\Advanced key is 1;
// a missing value counts as 0.
BOOL IsTaskbarSmallIcons();

// 1 vertical (left or right), 2 horizontal (top or bottom), 0 none. A
// non-zero edge of the strategy is remembered for the process and used while
// the strategy reports none.
int GetTaskbarEdgeClass(ILauncherStrategy* strategy);
// The same for an edge already read (1 left, 2 top, 3 right, 4 bottom).
int GetTaskbarEdgeClassOf(int edge);
// Forgets the remembered edge (tests).
void ResetRememberedTaskbarEdge();

// The item's layout mode for the taskbar the strategy sees.
int GetTaskBarBtnLayoutMode(ILauncherStrategy* strategy, int itemId);

// Places the button through the strategy unless a full-screen program is in
// front, which hides it instead; 0 without a strategy or when hidden.
int PlaceButton(ILauncherStrategy* strategy, int reason);
