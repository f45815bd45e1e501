// Where a pop-up menu opens: at the point, or flipped to the point's left or
// top where it would pass the work area's right or bottom edge.
#pragma once
#include <windows.h>

// The rectangle (x, y, x + width, y + height) moved to end at x when its
// right passes the area's right, and to end at y when its bottom passes the
// area's bottom. It is never clamped: a flipped rectangle may start before
// the area.
void KeepRectInArea(RECT& rect, const RECT& area);

// KeepRectInArea with the primary monitor's work area; the rectangle stays
// as it is when the work area cannot be read.
void KeepRectInWorkArea(RECT& rect);
