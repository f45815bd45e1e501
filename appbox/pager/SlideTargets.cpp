/*
 * Computes the strip offset to slide to after a release, as zero or minus a whole number of page
 * widths, limited to the existing pages.
 */
#include "pager/SlideTargets.h"

#include <algorithm>
#include <cstdlib>

namespace {
const int kFlickPixels = 30;

float PageOffset(int page, int pageWidth) {
    return -static_cast<float>(page) * static_cast<float>(pageWidth);
}
}  // namespace

float SnapTarget(float start, int pageWidth, int pageCount) {
    if (pageWidth <= 0) return start;
    if (start >= 0.0f) return 0.0f;
    const int x = std::abs(static_cast<int>(start));
    int page = x / pageWidth;
    // With pages 300 wide, -450 is exactly half past page 1 and goes on to page 2, at -600.
    if (x % pageWidth >= pageWidth / 2) ++page;
    page = std::max(0, std::min(page, pageCount - 1));
    return PageOffset(page, pageWidth);
}

float FlickTarget(float start, int pageWidth, int pageCount, int cursorX, int pressX) {
    if (pageWidth <= 0) return start;
    if (start >= 0.0f) return 0.0f;
    if (std::abs(cursorX - pressX) <= kFlickPixels) return SnapTarget(start, pageWidth, pageCount);
    // Rounding down already gives the previous page when the strip was pulled right: from -300 to
    // -250 is page 0. Only a pull to the left needs the extra page: -350 gives 1, then 2.
    int page = static_cast<int>(-start) / pageWidth;
    if (cursorX < pressX) ++page;
    page = std::max(0, std::min(page, pageCount - 1));
    return PageOffset(page, pageWidth);
}
