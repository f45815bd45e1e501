/*
 * Flips a rectangle across its left or top edge, each axis independently of the other.
 */
#include "menu/MenuPlacement.h"

void KeepRectInArea(RECT& rect, const RECT& area) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // With the area ending at 100, 80 to 110 becomes 50 to 80.
    if (rect.right > area.right) {
        rect.right = rect.left;
        rect.left = rect.right - width;
    }
    if (rect.bottom > area.bottom) {
        rect.bottom = rect.top;
        rect.top = rect.bottom - height;
    }
}

void KeepRectInWorkArea(RECT& rect) {
    RECT work;
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
    KeepRectInArea(rect, work);
}
