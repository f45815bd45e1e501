/*
 * Renders a layered window through two off-screen 32-bit bitmaps when a shadow is set: the element
 * tree goes into one and the shadow into the other, which is then blended over the tree and handed
 * to the system in one update. UpdateLayered chooses between this path and the base class's. A
 * size message refits the root frame first and then renders again.
 */
#include "stdwin/ShadeWnd.h"

#include "frame/XFrame.h"
#include "paint/Dib.h"
#include "paint/PaintTree.h"

namespace {

// One memory DC with a 32-bit DIB selected, freed with the holder.
struct DibSurface {
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    DibSurface(HDC screen, int w, int h) {
        dc = ::CreateCompatibleDC(screen);
        bmp = dc ? Create32BitDIB(w, h) : nullptr;
        // A failed step leaves null members, which Ok reports and the destructor skips.
        if (bmp) old = ::SelectObject(dc, bmp);
    }
    ~DibSurface() {
        // The bitmap has to leave the DC first, since GDI does not delete a bitmap that is still
        // selected.
        if (old) ::SelectObject(dc, old);
        if (bmp) ::DeleteObject(bmp);
        if (dc) ::DeleteDC(dc);
    }
    bool Ok() const { return dc && bmp; }
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;
};

struct ScreenDc {
    HDC dc = ::GetDC(nullptr);
    ~ScreenDc() {
        if (dc) ::ReleaseDC(nullptr, dc);
    }
    ScreenDc() = default;
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
};

// Black with alpha 0 everywhere outside `inner`. Create32BitDIB's rows run
// bottom-up.
void ClearOutside(HBITMAP bmp, int w, int h, const RECT& inner) {
    DIBSECTION dib = {};
    // The full DIBSECTION size comes back only for a DIB section; for another bitmap there are no
    // bits to write to.
    if (::GetObjectW(bmp, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) return;
    BYTE* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    const int stride = dib.dsBm.bmWidthBytes;
    for (int y = 0; y < h; ++y) {
        // The top row lies last in memory: with h = 100, y = 0 is row 99.
        DWORD* row = reinterpret_cast<DWORD*>(bits + static_cast<size_t>(h - 1 - y) * stride);
        const bool innerRow = y >= inner.top && y < inner.bottom;
        for (int x = 0; x < w; ++x)
            if (!innerRow || x < inner.left || x >= inner.right) row[x] = 0;
    }
}

}  // namespace

// Draws nothing by itself; the change shows at the next UpdateLayered.
void CShadeWnd::SetShadow(CXDraw* drawable, int left, int top, int right, int bottom) {
    m_shadow = drawable;
    m_insets = RECT{left, top, right, bottom};
}

HRESULT CShadeWnd::UpdateLayered() {
    if (!m_shadow) return CLayerdWindow::UpdateLayered();
    return RenderWithShadow();
}

HRESULT CShadeWnd::RenderWithShadow() {
    if (!m_hWnd || !::IsWindow(m_hWnd) || !m_root) return E_FAIL;
    ProcessPendingLayouts();
    // Tested again because the layouts have run since the first test.
    if (!m_root) return E_FAIL;
    RECT wnd;
    ::GetWindowRect(m_hWnd, &wnd);
    const int w = wnd.right - wnd.left, h = wnd.bottom - wnd.top;
    if (w <= 0 || h <= 0) return E_FAIL;

    ScreenDc screen;
    if (!screen.dc) return E_FAIL;
    DibSurface tree(screen.dc, w, h);
    DibSurface shadow(screen.dc, w, h);
    if (!tree.Ok() || !shadow.Ok()) return E_FAIL;

    OnPrePaint(tree.dc);
    const RECT abs = m_root->GetAbsRect();
    const RECT clip = {0, 0, w, h};
    PaintElementTree(tree.dc, m_root, abs.left, abs.top, &clip);
    ::GdiFlush();
    // With w = 200 and side insets of 10, columns 10 to 189 keep their content.
    const RECT inner = {m_insets.left, m_insets.top, w - m_insets.right, h - m_insets.bottom};
    // Writes to the bits directly, hence the flush before it: GDI may still hold batched drawing.
    ClearOutside(tree.bmp, w, h, inner);

    m_shadow->Draw(shadow.dc, 0, 0, w, h);
    ::GdiFlush();
    // AC_SRC_ALPHA takes the shadow's colours as already multiplied by their alpha.
    const BLENDFUNCTION over = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(tree.dc, 0, 0, w, h, shadow.dc, 0, 0, w, h, over);

    // The window's present corner, so the update changes the picture and not the position.
    POINT dest = {wnd.left, wnd.top};
    SIZE size = {w, h};
    POINT src = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindowFn update = GetUpdateLayeredWindowFn();
    if (!update(m_hWnd, screen.dc, &dest, &size, tree.dc, &src, 0, &blend, ULW_ALPHA))
        return E_FAIL;
    return 0;
}

LRESULT CShadeWnd::OnSizeShade(UINT, WPARAM, LPARAM, BOOL&) {
    if (m_root && FitRootToClient()) UpdateLayered();
    return 0;
}
