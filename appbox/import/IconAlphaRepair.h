// Icons drawn with GDI into a 32-bit bitmap can lower the alpha of pixels
// they leave as they were or paint over. The repair compares the pixels
// before and after the icon was drawn: a pixel whose alpha went down keeps
// its old alpha when its colour is unchanged and becomes opaque otherwise.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// Pixels as 0xAARRGGBB; returns how many were repaired.
size_t RepairIconAlpha(const uint32_t* before, uint32_t* after, size_t count);

// Keeps a copy of a rectangle of a 32-bit target and, on Repair, applies the
// rule above to what was drawn there meanwhile. Does nothing on a target
// that is no 32-bit bitmap.
class CIconAlphaGuard {
public:
    CIconAlphaGuard(HDC hdc, const RECT& rect);
    ~CIconAlphaGuard();
    CIconAlphaGuard(const CIconAlphaGuard&) = delete;
    CIconAlphaGuard& operator=(const CIconAlphaGuard&) = delete;

    // Writes the repaired pixels back into the target (inside its clip).
    void Repair();

private:
    HDC m_target;
    RECT m_rect;
    HDC m_dc = nullptr;
    HBITMAP m_before = nullptr;
    HBITMAP m_after = nullptr;
    uint32_t* m_beforeBits = nullptr;
    uint32_t* m_afterBits = nullptr;
    HGDIOBJ m_old = nullptr;
};
