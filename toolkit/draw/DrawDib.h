// Off-screen 32-bit bitmaps and the copy rules of image drawing.
#pragma once
#include <windows.h>

#include <cstdint>

// A bottom-up 32-bit DIB section; its bits through *bits when given.
HBITMAP CreateDrawDib32(int width, int height, void** bits = nullptr);

// Copies a source rectangle to a destination rectangle: premultiplied
// 32-bit sources with per-pixel AlphaBlend, others with BitBlt, or StretchBlt
// in HALFTONE mode when the sizes differ.
void CopyImagePart(HDC dst, const RECT& to, HDC src, const RECT& from, bool perPixelAlpha);

inline int Width(const RECT& r) {
    return r.right - r.left;
}
inline int Height(const RECT& r) {
    return r.bottom - r.top;
}

// A memory context with one bitmap selected, restored and freed on exit.
class CMemoryDC {
public:
    CMemoryDC(HDC compatible, HBITMAP bitmap);
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;
    HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};
