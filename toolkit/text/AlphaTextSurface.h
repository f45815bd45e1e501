// The off-screen surface of the alpha-safe text draw. GDI text leaves alpha
// 0 on the pixels it writes, so text for 32-bit targets is drawn into a
// bitmap of its own first: every pixel starts as the untouched mark (the
// fill of CXText::AlphaTextFill with alpha 2); afterwards pixels with alpha 0
// were written and become opaque, marked ones become transparent, and the
// bitmap is blended onto the target with per-pixel alpha. Several texts of
// one colour can share one surface when their rectangles do not overlap.
#pragma once
#include <windows.h>

#include <cstdint>

class CAlphaTextSurface {
public:
    // A surface over `bounds` of the target for text of `color`.
    CAlphaTextSurface(HDC target, const RECT& bounds, COLORREF color, bool shadow);
    ~CAlphaTextSurface();
    CAlphaTextSurface(const CAlphaTextSurface&) = delete;
    CAlphaTextSurface& operator=(const CAlphaTextSurface&) = delete;

    // False when the bitmap or its context could not be made: nothing is
    // drawn then.
    explicit operator bool() const { return m_dc != nullptr; }
    // Transparent background and the text colour; the caller selects a font.
    HDC Dc() const { return m_dc; }
    // A rectangle of the target in the surface's own coordinates.
    RECT ToSurface(const RECT& rect) const;
    // Repairs the alpha and blends the surface onto the target at its bounds.
    void BlendOntoTarget();

private:
    HDC m_target;
    RECT m_bounds;
    bool m_shadow;
    uint32_t m_untouched = 0;
    HBITMAP m_bitmap = nullptr;
    uint32_t* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};
