/*
 * Raises the alpha bytes of a rendering in place, judging each pixel by the same pixel of the
 * mask.
 */
#include "window/LayeredAlpha.h"

bool RepairLayeredAlpha(BYTE* tree, const BYTE* mask, size_t pixels, bool opaque, int minAlpha) {
    if (opaque) {
        for (size_t i = 0; i < pixels; ++i) tree[i * 4 + 3] = 255;
        return true;
    }
    bool changed = false;
    for (size_t i = 0; i < pixels; ++i) {
        BYTE& t = tree[i * 4 + 3];
        const BYTE m = mask[i * 4 + 3];
        int a = t;
        // With a mask alpha of 200, 0 becomes 255, 120 becomes 200 and 230 stays.
        if (a < m) a = (a == 0) ? 255 : m;
        if (a > 0 && a < minAlpha) a = minAlpha;
        if (a != t) {
            t = static_cast<BYTE>(a);
            changed = true;
        }
    }
    return changed;
}
