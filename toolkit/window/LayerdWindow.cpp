/*
 * Renders the window into an off-screen 32-bit bitmap and gives it to the system with per-pixel
 * alpha. Invalidate posts a repaint message unless one is pending; its handler calls
 * UpdateLayered, and Render then has RenderImage paint the frame tree and a mask of the root's
 * background, from which the tree's alpha is repaired. PrintLayered uses the same image but copies
 * it into a given DC. When layered mode is off, invalidation, alpha and printing go the way of
 * CXWindow.
 */
#include "window/LayerdWindow.h"

#include <vector>

#include "window/LayeredAlpha.h"
#include "window/XWindowFrameOps.h"

namespace {

// Shared by every layered window of the process; null selects the system function.
UpdateLayeredWindowFn g_updateLayered = nullptr;
PostRepaintFn g_postRepaint = nullptr;

}  // namespace

// The DCs and bitmaps of one rendering, freed whatever happens.
struct CLayerdWindow::RenderTargets {
    // Null marks what was not created, so the destructor can clean up after a rendering that
    // stopped halfway.
    HDC screen = nullptr;
    HDC treeDC = nullptr, maskDC = nullptr;
    HBITMAP treeBmp = nullptr, maskBmp = nullptr;
    HGDIOBJ treeOld = nullptr, maskOld = nullptr;
    ~RenderTargets() {
        // The original bitmaps go back first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        if (treeDC && treeOld) ::SelectObject(treeDC, treeOld);
        if (maskDC && maskOld) ::SelectObject(maskDC, maskOld);
        if (treeBmp) ::DeleteObject(treeBmp);
        if (maskBmp) ::DeleteObject(maskBmp);
        if (treeDC) ::DeleteDC(treeDC);
        if (maskDC) ::DeleteDC(maskDC);
        if (screen) ::ReleaseDC(nullptr, screen);
    }
};

void SetUpdateLayeredWindowFn(UpdateLayeredWindowFn fn) {
    g_updateLayered = fn;
}

UpdateLayeredWindowFn GetUpdateLayeredWindowFn() {
    return g_updateLayered ? g_updateLayered : &::UpdateLayeredWindow;
}

void SetLayeredPostMessageFn(PostRepaintFn fn) {
    g_postRepaint = fn;
}

HRESULT CLayerdWindow::Invalidate(int left, int top, int right, int bottom) {
    if (!m_layeredMode) return CXWindow::Invalidate(left, top, right, bottom);
    // The rectangle is not stored, as a repaint renders the whole window. Three calls before the
    // message is handled therefore lead to one rendering.
    if (!m_repaintPending && m_hWnd && ::IsWindow(m_hWnd)) {
        PostRepaintFn post = g_postRepaint ? g_postRepaint : &::PostMessageW;
        // A request that was never queued is not pending: the next
        // invalidation tries again.
        m_repaintPending = post(m_hWnd, XWM_LAYERED_REPAINT, 0, 0) ? 1 : 0;
    }
    return 0;
}

void CLayerdWindow::SetAlpha(BYTE alpha) {
    if (!m_layeredMode) {
        CXWindow::SetAlpha(alpha);
        return;
    }
    // The value takes effect in the blend of the next rendering. The base class is bypassed
    // because UpdateLayeredWindow fails once SetLayeredWindowAttributes has been used on the
    // window, until the layered style is cleared and set again.
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    if (m_hWnd) {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        Invalidate(rc.left, rc.top, rc.right, rc.bottom);
    }
}

// Before the window exists this keeps OnCreateLayered from adding the style; afterwards it takes
// the style off.
void CLayerdWindow::DisableLayeredMode() {
    if (!m_layeredMode) return;
    m_layeredMode = 0;
    if (m_hWnd) ModifyStyleEx(WS_EX_LAYERED, 0);
}

HRESULT CLayerdWindow::PaintBackgroundMask(HDC memDC) {
    if (!m_root) return E_FAIL;
    const RECT abs = xwnd::AbsRect(m_root);
    // Paints the root alone, without its children, to show what alpha the background has by
    // itself.
    return PaintElement(memDC, m_root, abs.left, abs.top, abs.right, abs.bottom, &abs);
}

bool CLayerdWindow::HasOpaqueBackground() {
    return xwnd::HasOpaqueImageBackground(m_root);
}

HRESULT CLayerdWindow::UpdateLayered() {
    return Render(true);
}

HRESULT CLayerdWindow::RepaintLayered(CLayerdWindow* window) {
    return window ? window->Render(false) : E_FAIL;
}

HRESULT CLayerdWindow::Render(bool requireVisible) {
    if (!m_hWnd || !::IsWindow(m_hWnd) || !m_root) return E_FAIL;
    if (requireVisible && !::IsWindowVisible(m_hWnd)) return E_FAIL;
    RenderTargets t;
    RECT wnd;
    const HRESULT hr = RenderImage(t, &wnd);
    if (hr != 0) return hr;
    POINT dest = {wnd.left, wnd.top};
    SIZE size = {wnd.right - wnd.left, wnd.bottom - wnd.top};
    POINT src = {0, 0};
    // The window's alpha scales the alpha of the pixels: with m_alpha 128, a pixel of alpha 128
    // ends up at about 64.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_alpha, AC_SRC_ALPHA};
    UpdateLayeredWindowFn update = g_updateLayered ? g_updateLayered : &::UpdateLayeredWindow;
    if (!update(m_hWnd, t.screen, &dest, &size, t.treeDC, &src, 0, &blend, ULW_ALPHA))
        return E_FAIL;
    return 0;
}

HRESULT CLayerdWindow::RenderImage(RenderTargets& t, RECT* windowRect) {
    // Waiting layouts run first so that the image shows current positions. They can run other
    // code, hence the second look at m_root.
    ProcessPendingLayouts();
    if (!m_root) return E_FAIL;

    RECT wnd;
    ::GetWindowRect(m_hWnd, &wnd);
    *windowRect = wnd;
    const int w = wnd.right - wnd.left, h = wnd.bottom - wnd.top;
    if (w <= 0 || h <= 0) return E_FAIL;

    t.screen = ::GetDC(nullptr);
    if (t.screen) {
        t.treeDC = ::CreateCompatibleDC(t.screen);
        t.maskDC = ::CreateCompatibleDC(t.screen);
    }
    t.treeBmp = Create32BitDIB(w, h);
    t.maskBmp = t.treeBmp ? Create32BitDIB(w, h) : nullptr;
    // Checked in one place, since the caller's RenderTargets frees whatever was made.
    if (!t.screen || !t.treeDC || !t.maskDC || !t.treeBmp || !t.maskBmp) return E_FAIL;
    t.treeOld = ::SelectObject(t.treeDC, t.treeBmp);
    t.maskOld = ::SelectObject(t.maskDC, t.maskBmp);

    PaintBackgroundMask(t.maskDC);
    OnPrePaint(t.treeDC);
    const RECT abs = xwnd::AbsRect(m_root);
    const RECT clip = {0, 0, w, h};
    // The flush after this call makes GDI finish its batched drawing before the pixels are read
    // directly from memory.
    PaintElementTree(t.treeDC, m_root, abs.left, abs.top, &clip);
    ::GdiFlush();

    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    const bool opaque = HasOpaqueBackground();
    DIBSECTION treeDib = {}, maskDib = {};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; for another kind of bitmap the
    // size differs and the copying branch below is taken.
    if (::GetObjectW(t.treeBmp, sizeof(treeDib), &treeDib) == sizeof(treeDib) &&
        ::GetObjectW(t.maskBmp, sizeof(maskDib), &maskDib) == sizeof(maskDib) &&
        treeDib.dsBm.bmBits && maskDib.dsBm.bmBits) {
        // Both are DIB sections of one layout: repair their pixels in place.
        RepairLayeredAlpha(static_cast<BYTE*>(treeDib.dsBm.bmBits),
                           static_cast<const BYTE*>(maskDib.dsBm.bmBits), pixels, opaque,
                           m_minAlpha);
    } else {
        std::vector<BYTE> tree, mask;
        try {
            tree.resize(pixels * 4);
            mask.resize(pixels * 4);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        // Four bytes per pixel: 200 by 100 pixels make 80000 bytes.
        const LONG bytes = static_cast<LONG>(pixels * 4);
        if (::GetBitmapBits(t.treeBmp, bytes, tree.data()) != bytes ||
            ::GetBitmapBits(t.maskBmp, bytes, mask.data()) != bytes)
            return E_FAIL;
        // The copy is written back only if the repair changed a pixel.
        if (RepairLayeredAlpha(tree.data(), mask.data(), pixels, opaque, m_minAlpha))
            ::SetBitmapBits(t.treeBmp, static_cast<DWORD>(bytes), tree.data());
    }
    return 0;
}

HRESULT CLayerdWindow::PrintLayered(HDC hdc) {
    if (!hdc || !m_hWnd || !::IsWindow(m_hWnd) || !m_root) return E_FAIL;
    RenderTargets t;
    RECT wnd;
    const HRESULT hr = RenderImage(t, &wnd);
    if (hr != 0) return hr;
    ::BitBlt(hdc, 0, 0, wnd.right - wnd.left, wnd.bottom - wnd.top, t.treeDC, 0, 0, SRCCOPY);
    return 0;
}

LRESULT CLayerdWindow::OnCreateLayered(UINT, WPARAM, LPARAM, BOOL& handled) {
    // UpdateLayeredWindow works only on a window that has this style.
    if (m_layeredMode) ModifyStyleEx(0, WS_EX_LAYERED);
    handled = FALSE;  // CXWindow's handling follows
    return 0;
}

LRESULT CLayerdWindow::OnSizeLayered(UINT, WPARAM, LPARAM, BOOL&) {
    // A size message that leaves the root's rectangle unchanged causes no new rendering.
    if (m_root && FitRootToClient()) {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        Invalidate(rc.left, rc.top, rc.right, rc.bottom);
    }
    return 0;
}

LRESULT CLayerdWindow::OnRepaintNow(UINT, WPARAM, LPARAM, BOOL&) {
    // Cleared before rendering, so an invalidation made while painting posts a new message instead
    // of being swallowed.
    m_repaintPending = 0;
    UpdateLayered();
    return 0;
}

LRESULT CLayerdWindow::OnPrintClientLayered(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    if (!m_layeredMode) {
        handled = FALSE;  // painted like any window
        return 0;
    }
    PrintLayered(reinterpret_cast<HDC>(wp));
    return 0;
}

LRESULT CLayerdWindow::OnDestroyLayered(UINT, WPARAM, LPARAM, BOOL& handled) {
    // A message still queued dies with the window; a flag left set would block the repaints of a
    // window created later.
    m_repaintPending = 0;
    handled = FALSE;
    return 0;
}
