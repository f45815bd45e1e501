/*
 * Derives the taskbar's edge by arithmetic on rectangles alone, with no window calls and no stored
 * state. Both public functions let OnScreen reject unusable rectangles first, then decide by
 * position and shape. The screen is taken to start at 0,0.
 */
#include "TaskbarEdge.h"

using namespace launcher;

namespace {

bool OnScreen(const RECT& t, int w, int h) {
    if (w == 0 || h == 0) return false;
    if (t.left < -5 || t.top < -5 || t.right > w + 5 || t.bottom > h + 5) return false;
    return t.right - t.left >= 5 && t.bottom - t.top >= 5;
}

TaskBarEdge TopOrBottom(const RECT& t) {
    // No tolerance here: only a top of exactly 0 means the top edge.
    return t.top != 0 ? kEdgeBottom : kEdgeTop;
}

}  // namespace

TaskBarEdge TaskbarEdgeOfRect(const RECT& t, int w, int h) {
    if (!OnScreen(t, w, h)) return kEdgeNone;
    if (t.left >= 5) return kEdgeRight;
    if (t.right - t.left <= t.bottom - t.top) return kEdgeLeft;
    return t.top >= 5 ? kEdgeBottom : kEdgeTop;
}

TaskBarEdge Win8TaskbarEdgeOfRect(const RECT& t, int w, int h, const RECT* g) {
    if (!OnScreen(t, w, h)) return kEdgeNone;
    const int width = t.right - t.left, height = t.bottom - t.top;
    if (t.left <= 5) {
        if (t.left == 5) return kEdgeRight;
        if (width > height) return t.top >= 5 ? kEdgeBottom : kEdgeTop;
        return kEdgeLeft;
    }
    const bool fullHeight = h == height;
    if (!g) return fullHeight ? kEdgeRight : TopOrBottom(t);
    if (!fullHeight) return TopOrBottom(t);
    // A gutter at 0 to 320 with the taskbar starting at 320 gives the left edge; a taskbar
    // starting at 1858 does not touch it and gives the right.
    if (g->left < w / 2) return g->right != t.left ? kEdgeRight : kEdgeLeft;
    return g->left == t.right ? kEdgeRight : kEdgeLeft;
}
