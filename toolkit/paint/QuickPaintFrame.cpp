/*
 * Renders the frame and its subtree once into a memory DC and later blends that picture onto a
 * target. The DC, its bitmap and the bitmap it replaced form one set that is built and released
 * together.
 */
#include "paint/QuickPaintFrame.h"

#include "paint/PaintTree.h"

CQuickPaintFrame::~CQuickPaintFrame() {
    FreeCache();
}

HRESULT CQuickPaintFrame::BuildCache() {
    FreeCache();
    const RECT abs = GetAbsRect();
    const int w = abs.right - abs.left, h = abs.bottom - abs.top;
    HDC screen = GetDC(nullptr);
    m_cacheDC = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    // S_OK is returned even when no cache could be made; a null GetCacheDC() tells the caller.
    if (!m_cacheDC) return S_OK;
    m_cacheBitmap = Create32BitDIB(w, h);
    if (!m_cacheBitmap) {
        FreeCache();
        return S_OK;
    }
    m_cacheOldBitmap = SelectObject(m_cacheDC, m_cacheBitmap);
    const RECT clip = {0, 0, w, h};
    // A frame at (40, 30) is shifted by (-40, -30), so it lands on the bitmap's origin.
    PaintElementTree(m_cacheDC, this, -abs.left, -abs.top, &clip);
    return S_OK;
}

HRESULT CQuickPaintFrame::FreeCache() {
    // The original bitmap goes back first, since a bitmap still selected into a DC cannot be
    // deleted properly.
    if (m_cacheDC && m_cacheOldBitmap) SelectObject(m_cacheDC, m_cacheOldBitmap);
    if (m_cacheBitmap) DeleteObject(m_cacheBitmap);
    if (m_cacheDC) DeleteDC(m_cacheDC);
    m_cacheDC = nullptr;
    m_cacheBitmap = nullptr;
    m_cacheOldBitmap = nullptr;
    return S_OK;
}

HRESULT CQuickPaintFrame::PaintCache(HDC hdc) {
    if (!m_cacheDC || !m_cacheBitmap) return S_OK;
    const RECT abs = GetAbsRect();
    const int w = abs.right - abs.left, h = abs.bottom - abs.top;
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, GetAlpha(), AC_SRC_ALPHA};
    AlphaBlend(hdc, abs.left, abs.top, w, h, m_cacheDC, 0, 0, w, h, blend);
    return S_OK;
}
