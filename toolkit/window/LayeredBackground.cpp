#include "draw/XDraw.h"
#include "draw/ZenpaImage.h"
#include "window/XWindowFrameOps.h"

namespace xwnd {

// A skin image of 24 bits per pixel has no alpha channel: a window whose
// root shows one is opaque everywhere.
bool HasOpaqueImageBackground(CXFrame* root) {
    if (!root) return false;
    CXDraw* background = root->GetBackground();
    if (!background) return false;
    CZenpaImage* image = QueryElement<CZenpaImage>(background);
    if (!image) return false;
    bool opaque = false;
    BITMAP bm;
    if (image->GetBitmap() && ::GetObjectW(image->GetBitmap(), sizeof(bm), &bm) == sizeof(bm))
        opaque = bm.bmBitsPixel == 24;
    image->Release();
    return opaque;
}

}  // namespace xwnd
