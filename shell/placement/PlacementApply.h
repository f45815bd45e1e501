#pragma once
// What the normal and the Windows 8 placements share once the places are
// worked out: the shared memory's block, the log lines, the moves of the
// band and the button, and raising the button above the taskbar.
#include <windows.h>

#include "PlacementMath.h"
#include "TaskbarScene.h"

// Writes the block as three separate 32-bit values: the hook library reads
// it from another process without a lock.
void WriteNotifyMemory(void* view, const launcher::LauncherNotifyData& data);

// Logs, moves the band (reasons other than 4 and 5) and the button, renders
// the button's layered content again, shows it, and for reasons 2 and 3
// raises it when the taskbar covers its centre. Returns TRUE.
BOOL FinishPlacement(HWND button, const TaskbarScene& scene, const PlacementInput& in,
                     const PlacementResult& placed);

// The taskbar's edge by the normal and by the Windows 8 rules, from its
// window rectangle, the screen's size and (Windows 8) the gutter; none
// without a taskbar.
launcher::TaskBarEdge ReadNormalEdge();
launcher::TaskBarEdge ReadWin8Edge();
