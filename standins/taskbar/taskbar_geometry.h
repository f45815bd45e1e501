#pragma once
#include <windows.h>

#include "taskbar_options.h"

// Sizes of Explorer's taskbar at 96 dpi.
constexpr int kHorizontalThickness = 40;       // normal icons
constexpr int kHorizontalSmallThickness = 30;  // small icons
constexpr int kVerticalThickness = 62;
constexpr int kXPHorizontalThickness = 30;  // XP has no small icons
constexpr int kGutterWidth = 20;
// The XP look's sizing frame, on the taskbar's side facing the screen's
// centre: the client area is smaller than the window by this much.
constexpr int kXPFrame = 3;

int DefaultThickness(TaskbarEdge edge, bool smallIcons, TaskbarLook look);

// The Start button's length along the bar (0 without one).
int StartButtonLength(TaskbarLook look, StartButtonStyle style, bool vertical);

// The client rectangle of a taskbar whose window rectangle is `window` on a
// screen of width w and height h: the XP look's frame faces the centre.
RECT ClientAreaOf(const RECT& window, TaskbarLook look, int w, int h);

// The taskbar's screen rectangle on an edge of a screen of width w and
// height h; a gutter at one side of the screen shortens a horizontal taskbar
// and pushes a vertical one on that side inwards.
RECT TaskbarRectOnEdge(TaskbarEdge edge, int thickness, int w, int h, GutterSide gutter);

// The gutter's screen rectangle: a full-height strip at one side.
RECT GutterRect(GutterSide gutter, int w, int h);

// Where Explorer puts the taskbar's parts, in its client coordinates: the
// Start button (startLength long, none for 0) at the start of the bar, the
// notification area at its end,
// the battery gauge (when there is one) just before it and the task band
// between. The orientation follows the client size, so a taskbar moved by
// someone else is laid out to match.
struct TaskbarLayout {
    RECT start;
    RECT band;
    RECT gauge;  // empty without a gauge
    RECT notify;
};
TaskbarLayout LayoutTaskbar(int clientWidth, int clientHeight, bool withGauge, int startLength);
