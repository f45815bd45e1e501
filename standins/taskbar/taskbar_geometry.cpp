/*
 * Does the rectangle arithmetic for the taskbar: which strip of the screen it covers, how much of
 * that is client area and how the client area is shared among the parts. It touches no window and
 * keeps no state; callers pass sizes in and move windows to the results. Thickness feeds the
 * screen rectangle, and the client size that follows from it feeds the layout.
 */
#include "taskbar_geometry.h"

#include <algorithm>

namespace {

// Lengths along the bar.
constexpr int kStartLengthHorizontal = 54;
constexpr int kXPStartLengthHorizontal = 98;
constexpr int kStartLengthVertical = 40;
constexpr int kNotifyLengthHorizontal = 160;
constexpr int kNotifyLengthVertical = 120;
constexpr int kGaugeLength = 40;

}  // namespace

int DefaultThickness(TaskbarEdge edge, bool smallIcons, TaskbarLook look) {
    if (IsVerticalEdge(edge)) return kVerticalThickness;
    if (look == TaskbarLook::XP) return kXPHorizontalThickness;
    return smallIcons ? kHorizontalSmallThickness : kHorizontalThickness;
}

int StartButtonLength(TaskbarLook look, StartButtonStyle style, bool vertical) {
    if (style == StartButtonStyle::None) return 0;
    if (vertical) return kStartLengthVertical;
    return look == TaskbarLook::XP ? kXPStartLengthHorizontal : kStartLengthHorizontal;
}

RECT ClientAreaOf(const RECT& r, TaskbarLook look, int w, int h) {
    RECT c = r;
    if (look != TaskbarLook::XP) return c;
    // The longer side tells the orientation, and the sum of two opposite sides is twice the
    // centre, so it compares with the screen size without halving. On a 1024x768 screen a bar from
    // 738 to 768 gives 1506, not below 768, so its client top becomes 741.
    if (r.bottom - r.top > r.right - r.left) {
        if (r.left + r.right < w)
            c.right -= kXPFrame;  // on the left: the frame faces right
        else
            c.left += kXPFrame;
    } else {
        if (r.top + r.bottom < h)
            c.bottom -= kXPFrame;  // at the top: the frame faces down
        else
            c.top += kXPFrame;
    }
    return c;
}

RECT TaskbarRectOnEdge(TaskbarEdge edge, int thickness, int w, int h, GutterSide gutter) {
    const int x0 = gutter == GutterSide::Left ? kGutterWidth : 0;
    const int x1 = gutter == GutterSide::Right ? w - kGutterWidth : w;
    switch (edge) {
        case TaskbarEdge::Left:
            return RECT{x0, 0, x0 + thickness, h};
        case TaskbarEdge::Top:
            return RECT{x0, 0, x1, thickness};
        case TaskbarEdge::Right:
            return RECT{x1 - thickness, 0, x1, h};
        case TaskbarEdge::Bottom:
            break;
    }
    return RECT{x0, h - thickness, x1, h};
}

RECT GutterRect(GutterSide gutter, int w, int h) {
    switch (gutter) {
        case GutterSide::Left:
            return RECT{0, 0, kGutterWidth, h};
        case GutterSide::Right:
            return RECT{w - kGutterWidth, 0, w, h};
        case GutterSide::None:
            break;
    }
    return RECT{0, 0, 0, 0};
}

TaskbarLayout LayoutTaskbar(int cw, int ch, bool withGauge, int startLength) {
    TaskbarLayout l{};
    cw = std::max(cw, 0);
    ch = std::max(ch, 0);
    if (ch > cw) {
        // Vertical: top to bottom.
        const int startEnd = std::min(startLength, ch);
        // Limiting each start to startEnd keeps the parts from overlapping or turning inside out
        // on a short bar: with ch 100 and startEnd 40, notifyTop is max(-20, 40) = 40 and the band
        // is empty.
        const int notifyTop = std::max(ch - kNotifyLengthVertical, startEnd);
        const int gaugeTop = withGauge ? std::max(notifyTop - kGaugeLength, startEnd) : notifyTop;
        l.start = RECT{0, 0, cw, startEnd};
        l.notify = RECT{0, notifyTop, cw, ch};
        if (withGauge) l.gauge = RECT{0, gaugeTop, cw, notifyTop};
        l.band = RECT{0, startEnd, cw, gaugeTop};
    } else {
        // Horizontal: left to right.
        const int startEnd = std::min(startLength, cw);
        // With cw 1000, a start length of 54 and a gauge, the notification area runs from 840 to
        // 1000, the gauge from 800 to 840 and the band from 54 to 800.
        const int notifyLeft = std::max(cw - kNotifyLengthHorizontal, startEnd);
        const int gaugeLeft =
            withGauge ? std::max(notifyLeft - kGaugeLength, startEnd) : notifyLeft;
        l.start = RECT{0, 0, startEnd, ch};
        l.notify = RECT{notifyLeft, 0, cw, ch};
        if (withGauge) l.gauge = RECT{gaugeLeft, 0, notifyLeft, ch};
        l.band = RECT{startEnd, 0, gaugeLeft, ch};
    }
    return l;
}
