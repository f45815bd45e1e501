#pragma once
// Which screen edge the taskbar lies on, read from its window rectangle
// and the screen's size. A taskbar more than 5 pixels outside the screen or
// thinner than 5 pixels lies on no edge.
#include <windows.h>

#include "hook/LauncherProtocol.h"

// The rule for every version but Windows 8: a taskbar that starts 5 pixels
// or more from the left lies on the right; otherwise one no wider than high
// lies on the left, and a wide one at the bottom unless it starts within 5
// pixels of the top.
launcher::TaskBarEdge TaskbarEdgeOfRect(const RECT& tray, int screenW, int screenH);

// Windows 8: a taskbar beside the start screen's gutter may start away from
// the left edge on any side, so the gutter (null when there is none)
// decides for a full-height taskbar.
launcher::TaskBarEdge Win8TaskbarEdgeOfRect(const RECT& tray, int screenW, int screenH,
                                            const RECT* gutter);
