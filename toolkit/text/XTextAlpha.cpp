// The two alpha-safe text paths of CXText.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/DrawDib.h"
#include "text/AlphaTextSurface.h"
#include "text/ShadowText.h"
#include "text/XText.h"

namespace {

// The pixel GDI shows at device (0, 0) of a context, copied out through a
// one-pixel section (a copy from a context is not clipped).
bool PixelAtDeviceOrigin(HDC hdc, uint32_t* value) {
    POINT origin = {0, 0};
    DPtoLP(hdc, &origin, 1);
    void* bits = nullptr;
    HBITMAP probe = CreateDrawDib32(1, 1, &bits);
    if (!probe || !bits) {
        if (probe) DeleteObject(probe);
        return false;
    }
    bool ok = false;
    {
        CMemoryDC dc(hdc, probe);
        ok = dc && BitBlt(dc.Get(), 0, 0, 1, 1, hdc, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        if (ok) *value = *static_cast<uint32_t*>(bits);
    }
    DeleteObject(probe);
    return ok;
}

// Whether the section selected into the context holds its top row first in
// memory. A negative height in its header says so; a positive one is not
// trusted, because Wine reports top-down sections with a positive height
// too: two marks in the first and the last row of memory show which of them
// GDI puts on top.
bool IsTopDownSection(HDC hdc, const DIBSECTION& dib) {
    if (dib.dsBmih.biHeight < 0) return true;
    const LONG height = dib.dsBm.bmHeight;
    if (height < 2) return false;  // one row reads the same either way
    uint8_t* base = static_cast<uint8_t*>(dib.dsBm.bmBits);
    uint32_t* first = reinterpret_cast<uint32_t*>(base);
    uint32_t* last = reinterpret_cast<uint32_t*>(base + size_t(height - 1) * dib.dsBm.bmWidthBytes);
    GdiFlush();
    const uint32_t keepFirst = *first, keepLast = *last;
    *first = 0x00FF0000u;
    *last = 0x000000FFu;
    uint32_t seen = 0;
    const bool probed = PixelAtDeviceOrigin(hdc, &seen);
    *first = keepFirst;
    *last = keepLast;
    return probed && (seen & 0x00FFFFFFu) == 0x00FF0000u;
}

}  // namespace

int CXText::AlphaTextFill(COLORREF color, bool shadow) {
    if (shadow) return 2;
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    const double lightness = (high + low) / 2.0 / 255.0 * 100.0;
    return lightness > 80 ? 0 : 255;
}

// Light text is drawn over black and dark text over white so that its
// anti-aliased edges get the right contrast (CAlphaTextSurface).
int CXText::DrawAlphaText(HDC hdc, const RECT& rect) {
    RECT target = rect;
    if (m_format & DT_CALCRECT)
        return DrawTextW(hdc, m_text.c_str(), int(m_text.size()), &target, m_format);
    CAlphaTextSurface surface(hdc, rect, GetTextColor(hdc), m_shadow);
    if (!surface) return 0;
    HGDIOBJ oldFont = SelectObject(surface.Dc(), GetCurrentObject(hdc, OBJ_FONT));
    RECT local = surface.ToSurface(rect);
    int result = 0;
    if (m_shadow)
        result = DrawShadowTextDynamic(surface.Dc(), m_text.c_str(), UINT(m_text.size()), &local,
                                       m_format, m_shadowTextColor, m_shadowColor);
    else
        result = DrawTextW(surface.Dc(), m_text.c_str(), int(m_text.size()), &local, m_format);
    surface.BlendOntoTarget();
    SelectObject(surface.Dc(), oldFont);
    return result;
}

// Draws straight into the target, then gives back the alpha that the text
// drawing took: pixels that fell to 0 become opaque, others get their former
// alpha. Only a 32-bit DIB section is touched, and only inside it; its rows
// are found in memory by the order the section really has.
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
    const bool bottomUp = !IsTopDownSection(hdc, dib);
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
