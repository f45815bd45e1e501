// Icons and bitmaps of known pixels for the logic's icon tests.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace icons {

// A top-down 32-bpp DIB section whose pixel (x, y) is fn(x, y) as 0xAARRGGBB.
inline HBITMAP MakeDib(int width, int height, const std::function<uint32_t(int, int)>& fn) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    auto* p = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p[y * width + x] = fn(x, y);
    return bitmap;
}

// A monochrome mask: 1 (transparent) where transparent(x, y).
inline HBITMAP MakeMask(int width, int height, const std::function<bool(int, int)>& transparent) {
    const int stride = ((width + 15) / 16) * 2;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (transparent(x, y)) bits[y * stride + x / 8] |= uint8_t(0x80 >> (x % 8));
    return CreateBitmap(width, height, 1, 1, bits.data());
}

// A 32-bpp icon from the colour and mask functions.
inline HICON MakeIcon(int size, const std::function<uint32_t(int, int)>& color,
                      const std::function<bool(int, int)>& transparent) {
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmColor = MakeDib(size, size, color);
    info.hbmMask = MakeMask(size, size, transparent);
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

// The pixels of a bitmap, top row first, as 0xAARRGGBB.
inline std::vector<uint32_t> Pixels(HBITMAP bitmap, int* width = nullptr, int* height = nullptr) {
    BITMAP bm = {};
    std::vector<uint32_t> pixels;
    if (!bitmap || !GetObjectW(bitmap, sizeof bm, &bm)) return pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.resize(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, UINT(bm.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (width) *width = bm.bmWidth;
    if (height) *height = bm.bmHeight;
    return pixels;
}

inline bool IsBitmapAlive(HBITMAP bitmap) {
    BITMAP bm = {};
    return bitmap && GetObjectW(bitmap, sizeof bm, &bm) != 0;
}

}  // namespace icons
