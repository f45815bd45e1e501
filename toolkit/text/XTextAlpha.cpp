// The two alpha-safe text paths of CXText.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/DrawDib.h"
#include "text/ShadowText.h"
#include "text/XText.h"

int CXText::AlphaTextFill(COLORREF color, bool shadow) {
    if (shadow) return 2;
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    const double lightness = (high + low) / 2.0 / 255.0 * 100.0;
    return lightness > 80 ? 0 : 255;
}

// Light text is drawn over black and dark text over white so that its
// anti-aliased edges get the right contrast; alpha 2 marks untouched pixels.
int CXText::DrawAlphaText(HDC hdc, const RECT& rect) {
    RECT target = rect;
    if (m_format & DT_CALCRECT)
        return DrawTextW(hdc, m_text.c_str(), int(m_text.size()), &target, m_format);
    const int w = Width(rect), h = Height(rect);
    const COLORREF color = GetTextColor(hdc);
    void* bits = nullptr;
    HBITMAP dib = CreateDrawDib32(w, h, &bits);
    if (!dib || !bits) {
        if (dib) DeleteObject(dib);
        return 0;
    }
    const uint8_t f = uint8_t(AlphaTextFill(color, m_shadow));
    const uint32_t untouched = 0x02000000u | uint32_t(f) << 16 | uint32_t(f) << 8 | f;
    uint32_t* p = static_cast<uint32_t*>(bits);
    const size_t count = size_t(w) * h;
    std::fill(p, p + count, untouched);

    int result = 0;
    {
        CMemoryDC dc(hdc, dib);
        if (!dc) {
            DeleteObject(dib);
            return 0;
        }
        SetBkMode(dc.Get(), TRANSPARENT);
        SetTextColor(dc.Get(), color);
        HGDIOBJ oldFont = SelectObject(dc.Get(), GetCurrentObject(hdc, OBJ_FONT));
        RECT local = {0, 0, w, h};
        if (m_shadow)
            result = DrawShadowTextDynamic(dc.Get(), m_text.c_str(), UINT(m_text.size()), &local,
                                           m_format, m_shadowTextColor, m_shadowColor);
        else
            result = DrawTextW(dc.Get(), m_text.c_str(), int(m_text.size()), &local, m_format);
        GdiFlush();
        for (size_t i = 0; i < count; ++i) {
            if ((p[i] >> 24) == 0)
                p[i] |= 0xFF000000u;
            else if (p[i] == untouched)
                p[i] = m_shadow ? (p[i] & 0x00FFFFFFu) : 0;
        }
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(hdc, rect.left, rect.top, w, h, dc.Get(), 0, 0, w, h, blend);
        SelectObject(dc.Get(), oldFont);
    }
    DeleteObject(dib);
    return result;
}

// Draws straight into the target, then gives back the alpha that the text
// drawing took: pixels that fell to 0 become opaque, others get their former
// alpha. Only a 32-bit DIB section is touched, and only inside it.
void CXText::DrawWithAlphaFix(HDC hdc, const RECT& rect) {
    DIBSECTION dib = {};
    HGDIOBJ bitmap = GetCurrentObject(hdc, OBJ_BITMAP);
    RECT target = rect;
    const bool usable = bitmap && GetObjectW(bitmap, sizeof dib, &dib) == sizeof dib &&
                        dib.dsBm.bmBits && dib.dsBm.bmBitsPixel == 32;
    if (!usable) {
        DrawPlain(hdc, &target);
        return;
    }
    // The rectangle in device pixels (the context may have a moved origin),
    // limited to the bitmap.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    LPtoDP(hdc, corners, 2);
    const LONG bw = dib.dsBm.bmWidth, bh = dib.dsBm.bmHeight;
    const LONG x0 = std::max<LONG>(0, std::min(corners[0].x, corners[1].x));
    const LONG x1 = std::min<LONG>(bw, std::max(corners[0].x, corners[1].x));
    const LONG y0 = std::max<LONG>(0, std::min(corners[0].y, corners[1].y));
    const LONG y1 = std::min<LONG>(bh, std::max(corners[0].y, corners[1].y));
    if (x0 >= x1 || y0 >= y1) {
        DrawPlain(hdc, &target);
        return;
    }
    const bool bottomUp = dib.dsBmih.biHeight > 0;
    uint8_t* base = static_cast<uint8_t*>(dib.dsBm.bmBits);
    auto row = [&](LONG y) {
        return reinterpret_cast<uint32_t*>(base + size_t(bottomUp ? bh - 1 - y : y) *
                                                      dib.dsBm.bmWidthBytes);
    };
    const LONG w = x1 - x0;
    std::vector<uint8_t> before(size_t(w) * (y1 - y0));
    GdiFlush();
    for (LONG y = y0; y < y1; ++y)
        for (LONG x = x0; x < x1; ++x)
            before[size_t(y - y0) * w + (x - x0)] = uint8_t(row(y)[x] >> 24);
    DrawPlain(hdc, &target);
    GdiFlush();
    for (LONG y = y0; y < y1; ++y) {
        uint32_t* r = row(y);
        for (LONG x = x0; x < x1; ++x) {
            const uint8_t old = before[size_t(y - y0) * w + (x - x0)];
            const uint8_t now = uint8_t(r[x] >> 24);
            if (now < old) r[x] = (r[x] & 0x00FFFFFFu) | uint32_t(now == 0 ? 255 : old) << 24;
        }
    }
}
