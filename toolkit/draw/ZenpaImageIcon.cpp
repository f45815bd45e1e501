/*
 * Handles the two kinds of content that need direct access to pixels: icons and bitmaps rotated in
 * space. An icon is composed over a copy of the target, its alpha is repaired in memory, and the
 * result is copied back. Rotate3D turns the bitmap into a list of coloured points and their
 * bounding box; from then on Painter::Points draws that list in place of the bitmap, so a new
 * angle needs another Rotate3D call.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "draw/ZenpaImagePainter.h"

void DrawIconWithAlpha(HDC hdc, HICON icon, int x, int y, int width, int height) {
    if (!icon || width <= 0 || height <= 0) return;
    void* maskBits = nullptr;
    void* colorBits = nullptr;
    HBITMAP mask = CreateDrawDib32(width, height, &maskBits);
    HBITMAP color = CreateDrawDib32(width, height, &colorBits);
    if (mask && color && maskBits && colorBits) {
        CMemoryDC maskDC(hdc, mask), colorDC(hdc, color);
        if (maskDC && colorDC) {
            DrawIconEx(maskDC.Get(), 0, 0, icon, width, height, 0, nullptr, DI_MASK);
            // The target's pixels go in first, so the icon's transparent parts show what was there
            // when the whole block is copied back.
            BitBlt(colorDC.Get(), 0, 0, width, height, hdc, x, y, SRCCOPY);
            DrawIconEx(colorDC.Get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
            // GDI may still have drawing calls queued; they must be finished before the bits are
            // read directly.
            GdiFlush();
            const uint8_t* m = static_cast<const uint8_t*>(maskBits);
            uint8_t* c = static_cast<uint8_t*>(colorBits);
            // A mask value of 0 marks a pixel the icon covers. Only such pixels whose alpha is
            // still 0 are raised to 255, so partial alpha stays as it is.
            for (size_t i = 0, n = size_t(width) * height; i < n; ++i)
                if (m[i * 4] == 0 && c[i * 4 + 3] == 0) c[i * 4 + 3] = 255;
            BitBlt(hdc, x, y, width, height, colorDC.Get(), 0, 0, SRCCOPY);
        }
    }
    if (mask) DeleteObject(mask);
    if (color) DeleteObject(color);
}

HRESULT CZenpaImage::Rotate3D(float ax, float ay, float az) {
    if (!m_bitmap) return E_FAIL;
    // The old points go first, so after a failure below the image is drawn from its bitmap again.
    m_points.clear();
    m_pointBox = {0, 0, 0, 0};
    const SIZE size = GetBitmapSize();
    if (size.cx <= 0 || size.cy <= 0) return S_OK;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    // A negative height asks for top-down rows, so row i of the buffer is row i of the picture.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(size_t(size.cx) * size.cy);
    HDC screen = GetDC(nullptr);
    int rows = GetDIBits(screen, m_bitmap, 0, UINT(size.cy), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows <= 0) return E_FAIL;
    const double cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay);
    const double cz = std::cos(az), sz = std::sin(az);
    for (int i = 0; i < size.cy; ++i) {
        for (int j = 0; j < size.cx; ++j) {
            // Turns about the z axis, then y, then x, around the bitmap's top left corner, cutting
            // to whole numbers at each step. With only az at a quarter turn, the pixel at column
            // 3, row 0 lands at 0, -3.
            const int x1 = int(j * cz + i * sz), y1 = int(i * cz - j * sz);
            const int x2 = int(x1 * cy), z2 = int(x1 * sy);
            const int y3 = int(y1 * cx + z2 * sx), z3 = int(z2 * cx - y1 * sx);
            m_points.push_back({x2, y3, z3, pixels[size_t(i) * size.cx + j]});
            m_pointBox.left = std::min<LONG>(m_pointBox.left, x2);
            m_pointBox.top = std::min<LONG>(m_pointBox.top, y3);
            m_pointBox.right = std::max<LONG>(m_pointBox.right, x2);
            m_pointBox.bottom = std::max<LONG>(m_pointBox.bottom, y3);
        }
    }
    return S_OK;
}

void CZenpaImage::Painter::Points(int x, int y) {
    const RECT& box = m_image.m_pointBox;
    // One more than the box so that the points on its far edges fit.
    const int w = Width(box) + 1, h = Height(box) + 1;
    void* bits = nullptr;
    HBITMAP dib = CreateDrawDib32(w, h, &bits);
    if (!dib || !bits) {
        if (dib) DeleteObject(dib);
        return;
    }
    uint32_t* p = static_cast<uint32_t*>(bits);
    for (const RotatedPoint& point : m_image.m_points) {
        // Shifts the box to start at 0: with x from -3 to 0 the bitmap is 4 wide and the points
        // fall in columns 0 to 3. If several points share a pixel, the last in the list wins.
        const int px = point.x - box.left, py = point.y - box.top;
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        p[size_t(h - 1 - py) * w + px] = point.color;  // bottom-up rows
    }
    {
        CMemoryDC points(m_hdc, dib);
        if (points)
            CopyImagePart(m_hdc, {x, y, x + w, y + h}, points.Get(), {0, 0, w, h},
                          m_image.m_perPixelAlpha);
    }
    DeleteObject(dib);
}
