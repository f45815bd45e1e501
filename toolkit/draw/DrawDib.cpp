/*
 * Creates 32-bit bitmaps, copies rectangles between contexts and ties a memory context to a scope.
 * CMemoryDC selects a bitmap but does not own it, so the caller deletes the bitmap after the
 * context is gone.
 */
#include "draw/DrawDib.h"

#include "paint/Dib.h"

HBITMAP CreateDrawDib32(int width, int height, void** bits) {
    if (bits) *bits = nullptr;
    if (width <= 0 || height <= 0) return nullptr;
    HBITMAP bitmap = Create32BitDIB(width, height);
    DIBSECTION dib = {};
    // GetObjectW fills a whole DIBSECTION just for a DIB section; for another result *bits stays
    // null.
    if (bitmap && bits && GetObjectW(bitmap, sizeof dib, &dib) == sizeof dib)
        *bits = dib.dsBm.bmBits;
    return bitmap;
}

void CopyImagePart(HDC dst, const RECT& to, HDC src, const RECT& from, bool perPixelAlpha) {
    const int dw = Width(to), dh = Height(to), sw = Width(from), sh = Height(from);
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    if (perPixelAlpha) {
        // A constant alpha of 255 leaves the blending to the per-pixel alpha alone. AlphaBlend
        // also scales when the sizes differ.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dst, to.left, to.top, dw, dh, src, from.left, from.top, sw, sh, blend);
    } else if (dw == sw && dh == sh) {
        BitBlt(dst, to.left, to.top, dw, dh, src, from.left, from.top, SRCCOPY);
    } else {
        int oldMode = SetStretchBltMode(dst, HALFTONE);
        POINT oldOrigin;
        // HALFTONE stretching needs the brush origin set again after the mode change, or the
        // pattern can be misaligned; both settings are restored afterwards.
        SetBrushOrgEx(dst, 0, 0, &oldOrigin);
        StretchBlt(dst, to.left, to.top, dw, dh, src, from.left, from.top, sw, sh, SRCCOPY);
        SetBrushOrgEx(dst, oldOrigin.x, oldOrigin.y, nullptr);
        SetStretchBltMode(dst, oldMode);
    }
}

CMemoryDC::CMemoryDC(HDC compatible, HBITMAP bitmap) {
    // Without a bitmap no context is made, and the bool operator reports false.
    if (!bitmap) return;
    m_dc = CreateCompatibleDC(compatible);
    if (m_dc) m_old = SelectObject(m_dc, bitmap);
}

CMemoryDC::~CMemoryDC() {
    if (!m_dc) return;
    SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
}
