#pragma once
// Where the button goes along the taskbar and where the task band goes
// after it, worked out from rectangles alone. The band's rectangle and the
// shared memory's start position are both in the taskbar's client
// coordinates, the unit in which the band is a child of the taskbar and in
// which the hook library applies the memory to the band's moves.
#include <windows.h>

#include "hook/LauncherProtocol.h"

struct PlacementInput {
    launcher::TaskBarEdge edge;  // 1 to 4
    int reason;                  // 1 to 5
    RECT tray;                   // the taskbar's window rectangle, screen
    POINT clientOrigin;          // the taskbar's client origin, screen
    SIZE client;                 // the taskbar's client size
    // The screen point the button follows: its x on a horizontal taskbar,
    // its y on a vertical one (the right or bottom of the window before it).
    POINT after;
    RECT end;          // the band ends here: the gauge or the notification area, screen
    RECT button;       // the button before this move, screen
    bool hasFollower;  // a docked button after ours: the band starts after it
    RECT follower;     // screen
};

struct PlacementResult {
    POINT buttonPos;  // screen
    // For reasons other than 4 and 5: the band's new place, when it has room.
    bool moveBand;
    RECT band;
    // For reasons 4 and 5: the block for the shared memory, when the band
    // has room (a length of at least one pixel).
    bool writeMemory;
    launcher::LauncherNotifyData memory;
};

bool IsVerticalEdge(launcher::TaskBarEdge edge);
bool IsBandMovingReason(int reason);  // 4 or 5: the hook moves the band
PlacementResult ComputePlacement(const PlacementInput& in);
