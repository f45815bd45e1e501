/*
 * Turns an icon into a bitmap with alpha by one of two routes. The colour bitmap is read as raw
 * 32-bit pixels, and if some pixel has alpha they are wrapped in a GDI+ bitmap directly; otherwise
 * GDI+ builds its bitmap from the icon itself. Both routes end in ToHBitmap, and the caller owns
 * the handle that comes back.
 */
#include "logic/AlphaIcon.h"

#include <gdiplus.h>

#include <vector>

namespace {

// The colour bitmap's pixels, top row first, when it has 32 bits per pixel.
bool Read32BitPixels(HBITMAP color, int width, int height, std::vector<DWORD>& pixels) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows, so pixel (x, y) is at y * width + x and the GDI+
    // stride can be positive.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, color, 0, static_cast<UINT>(height), pixels.data(), &info,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return rows == height;
}

// Colour data with all alpha bytes zero would draw fully transparent, hence this test. 0x80FF0000
// >> 24 is 0x80 and counts; 0x00FF0000 gives 0.
bool HasAnyAlpha(const std::vector<DWORD>& pixels, int width, int height) {
    // Column by column, as the first pixel found decides.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (pixels[static_cast<size_t>(y) * width + x] >> 24) return true;
    return false;
}

HBITMAP ToHBitmap(Gdiplus::Bitmap& bitmap) {
    HBITMAP result = nullptr;
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return nullptr;
    if (bitmap.GetHBITMAP(Gdiplus::Color(0, 0, 0, 0), &result) != Gdiplus::Ok) return nullptr;
    return result;
}

}  // namespace

HBITMAP CreateAlphaBitmapFromIcon(HICON icon) {
    ICONINFO iconInfo = {};
    if (!icon || !GetIconInfo(icon, &iconInfo)) return nullptr;
    HBITMAP result = nullptr;
    BITMAP bm = {};
    std::vector<DWORD> pixels;
    if (iconInfo.hbmColor && GetObjectW(iconInfo.hbmColor, sizeof bm, &bm) &&
        bm.bmBitsPixel == 32 && bm.bmWidth > 0 && bm.bmHeight > 0 &&
        Read32BitPixels(iconInfo.hbmColor, bm.bmWidth, bm.bmHeight, pixels) &&
        HasAnyAlpha(pixels, bm.bmWidth, bm.bmHeight)) {
        // This constructor does not copy the pixels, so the vector has to outlive argb.
        Gdiplus::Bitmap argb(bm.bmWidth, bm.bmHeight, bm.bmWidth * 4, PixelFormat32bppARGB,
                             reinterpret_cast<BYTE*>(pixels.data()));
        result = ToHBitmap(argb);
    } else {
        Gdiplus::Bitmap* masked = Gdiplus::Bitmap::FromHICON(icon);
        if (masked) {
            result = ToHBitmap(*masked);
            delete masked;
        }
    }
    // GetIconInfo creates both bitmaps for its caller; without these deletions each conversion
    // would leak GDI handles.
    if (iconInfo.hbmColor) DeleteObject(iconInfo.hbmColor);
    if (iconInfo.hbmMask) DeleteObject(iconInfo.hbmMask);
    return result;
}
