/*
 * Restores alpha that GDI drawing lowered in part of a 32-bit bitmap. CIconAlphaGuard copies the
 * rectangle when it is constructed, the caller draws, and Repair copies it again, compares both
 * copies through RepairIconAlpha and writes the result back. The guard must therefore exist before
 * the drawing starts, and the target must stay valid until Repair returns. A null m_dc marks a
 * guard that does nothing.
 */
#include "import/IconAlphaRepair.h"

namespace {

bool IsTarget32Bit(HDC hdc) {
    HGDIOBJ bitmap = GetCurrentObject(hdc, OBJ_BITMAP);
    BITMAP bm = {};
    // Looks at the bitmap selected into the context, so a context without one, or with another
    // depth, is left alone.
    return bitmap && GetObjectW(bitmap, sizeof bm, &bm) == sizeof bm && bm.bmBitsPixel == 32;
}

// A top-down 32-bpp section of its own, so rows and pixels line up with the
// other copy whatever order the target keeps.
HBITMAP MakeCopy(HDC hdc, int width, int height, uint32_t** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    HBITMAP bitmap = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    *bits = static_cast<uint32_t*>(p);
    return bitmap;
}

}  // namespace

size_t RepairIconAlpha(const uint32_t* before, uint32_t* after, size_t count) {
    if (!before || !after) return 0;
    size_t repaired = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t oldAlpha = before[i] >> 24, newAlpha = after[i] >> 24;
        // Equal or higher alpha is kept, so pixels drawn with proper alpha pass unchanged.
        if (newAlpha >= oldAlpha) continue;
        const uint32_t color = after[i] & 0x00FFFFFF;
        // Before 0x80102030 and after 0x00102030 gives 0x80102030, as the colour is the same.
        // After 0x00FFFFFF gives 0xFFFFFFFF, as the pixel was painted over.
        const uint32_t alpha = color == (before[i] & 0x00FFFFFF) ? oldAlpha : 0xFF;
        after[i] = (alpha << 24) | color;
        ++repaired;
    }
    return repaired;
}

CIconAlphaGuard::CIconAlphaGuard(HDC hdc, const RECT& rect) : m_target(hdc), m_rect(rect) {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // An empty rectangle ends here too, as when there is no icon to draw.
    if (!hdc || w <= 0 || h <= 0 || !IsTarget32Bit(hdc)) return;
    m_before = MakeCopy(hdc, w, h, &m_beforeBits);
    m_after = MakeCopy(hdc, w, h, &m_afterBits);
    m_dc = CreateCompatibleDC(hdc);
    // Any failure turns the whole guard off. Bitmaps that were made stay in their members for the
    // destructor to delete.
    if (!m_before || !m_after || !m_dc || !m_beforeBits || !m_afterBits) {
        if (m_dc) DeleteDC(m_dc);
        m_dc = nullptr;
        return;
    }
    m_old = SelectObject(m_dc, m_before);
    BitBlt(m_dc, 0, 0, w, h, hdc, rect.left, rect.top, SRCCOPY);
    // GDI may batch its drawing, so the copy must be finished before the bits are read directly.
    GdiFlush();
}

CIconAlphaGuard::~CIconAlphaGuard() {
    if (m_dc) {
        // A bitmap cannot be deleted while it is selected, so the context gets its first one back
        // before the deletes.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    if (m_before) DeleteObject(m_before);
    if (m_after) DeleteObject(m_after);
}

void CIconAlphaGuard::Repair() {
    if (!m_dc) return;
    const int w = m_rect.right - m_rect.left, h = m_rect.bottom - m_rect.top;
    // This takes m_before out of the context. m_old still holds the context's first bitmap for the
    // destructor.
    SelectObject(m_dc, m_after);
    BitBlt(m_dc, 0, 0, w, h, m_target, m_rect.left, m_rect.top, SRCCOPY);
    GdiFlush();
    if (RepairIconAlpha(m_beforeBits, m_afterBits, size_t(w) * size_t(h)))
        BitBlt(m_target, m_rect.left, m_rect.top, w, h, m_dc, 0, 0, SRCCOPY);
}
