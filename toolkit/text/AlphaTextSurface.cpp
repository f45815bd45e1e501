/*
 * Keeps text apart from its target until the alpha is settled: the constructor prepares a marked
 * bitmap and a context, the caller draws through that context, and BlendOntoTarget then tells
 * written pixels from marked ones by value. Font selection and ToSurface come between the two.
 */
#include "text/AlphaTextSurface.h"

#include <algorithm>

#include "draw/DrawDib.h"
#include "text/XText.h"

CAlphaTextSurface::CAlphaTextSurface(HDC target, const RECT& bounds, COLORREF color, bool shadow)
    : m_target(target), m_bounds(bounds), m_shadow(shadow) {
    void* bits = nullptr;
    m_bitmap = CreateDrawDib32(Width(bounds), Height(bounds), &bits);
    if (!m_bitmap || !bits) return;
    m_bits = static_cast<uint32_t*>(bits);
    const uint32_t f = uint32_t(CXText::AlphaTextFill(color, shadow)) & 0xFF;
    // Black text without shadow has fill 255, so the mark is 0x02FFFFFF; a white pixel written by
    // GDI is 0x00FFFFFF and still differs from it.
    m_untouched = 0x02000000u | f << 16 | f << 8 | f;
    std::fill(m_bits, m_bits + size_t(Width(bounds)) * Height(bounds), m_untouched);
    m_dc = CreateCompatibleDC(target);
    if (!m_dc) return;
    m_old = SelectObject(m_dc, m_bitmap);
    SetBkMode(m_dc, TRANSPARENT);
    SetTextColor(m_dc, color);
}

CAlphaTextSurface::~CAlphaTextSurface() {
    if (m_dc) {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    if (m_bitmap) DeleteObject(m_bitmap);
}

RECT CAlphaTextSurface::ToSurface(const RECT& rect) const {
    RECT local = rect;
    OffsetRect(&local, -m_bounds.left, -m_bounds.top);
    return local;
}

void CAlphaTextSurface::BlendOntoTarget() {
    if (!m_dc) return;
    const int w = Width(m_bounds), h = Height(m_bounds);
    // GDI may batch drawing, so the bits are read only after a flush.
    GdiFlush();
    uint32_t* p = m_bits;
    for (size_t i = 0, count = size_t(w) * h; i < count; ++i) {
        if ((p[i] >> 24) == 0)
            p[i] |= 0xFF000000u;
        else if (p[i] == m_untouched)
            p[i] = m_shadow ? (p[i] & 0x00FFFFFFu) : 0;
    }
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(m_target, m_bounds.left, m_bounds.top, w, h, m_dc, 0, 0, w, h, blend);
}
