#include "taskbar_geometry.h"

#include <algorithm>

namespace {

// Lengths along the bar.
constexpr int kStartLengthHorizontal = 54;
constexpr int kStartLengthVertical = 40;
constexpr int kNotifyLengthHorizontal = 160;
constexpr int kNotifyLengthVertical = 120;
constexpr int kGaugeLength = 40;

}  // namespace

int DefaultThickness(TaskbarEdge edge, bool smallIcons) {
    if (IsVerticalEdge(edge)) return kVerticalThickness;
    return smallIcons ? kHorizontalSmallThickness : kHorizontalThickness;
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

TaskbarLayout LayoutTaskbar(int cw, int ch, bool withGauge) {
    TaskbarLayout l{};
    cw = std::max(cw, 0);
    ch = std::max(ch, 0);
    if (ch > cw) {
        // Vertical: top to bottom.
        const int startEnd = std::min(kStartLengthVertical, ch);
        const int notifyTop = std::max(ch - kNotifyLengthVertical, startEnd);
        const int gaugeTop = withGauge ? std::max(notifyTop - kGaugeLength, startEnd) : notifyTop;
        l.start = RECT{0, 0, cw, startEnd};
        l.notify = RECT{0, notifyTop, cw, ch};
        if (withGauge) l.gauge = RECT{0, gaugeTop, cw, notifyTop};
        l.band = RECT{0, startEnd, cw, gaugeTop};
    } else {
        // Horizontal: left to right.
        const int startEnd = std::min(kStartLengthHorizontal, cw);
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
