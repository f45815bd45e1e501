// CQuickPaintFrame: a dock panel that can keep a rendering of its subtree
// (drag items build their drag image from it).
#pragma once
#include "layout/XDockPanel.h"

class CQuickPaintFrame : public CXDockPanel {
public:
    // {6E8FFA3B-9B37-4589-BF35-BBA836AB0D2A}
    static constexpr GUID ClassId = {
        0x6E8FFA3B, 0x9B37, 0x4589, {0xBF, 0x35, 0xBB, 0xA8, 0x36, 0xAB, 0x0D, 0x2A}};

    ~CQuickPaintFrame() override;
    QL_ELEMENT_QUERY(CQuickPaintFrame, CXDockPanel)

    // Paints the frame and its subtree at (0, 0) into a new cache.
    virtual HRESULT BuildCache();
    virtual HRESULT FreeCache();
    // Blends the cache onto hdc at the frame's absolute rect.
    virtual HRESULT PaintCache(HDC hdc);

    HDC GetCacheDC() const { return m_cacheDC; }
    HBITMAP GetCacheBitmap() const { return m_cacheBitmap; }

protected:
    HDC m_cacheDC = nullptr;
    HBITMAP m_cacheBitmap = nullptr;
    HGDIOBJ m_cacheOldBitmap = nullptr;
};
