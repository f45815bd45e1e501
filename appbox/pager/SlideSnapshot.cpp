// The slide's snapshot: the strip painted once into a 32-bit bitmap and
// moved across the viewport in a layered pop-up of its own, clipped to the
// viewport.
#include "paint/PaintTree.h"
#include "pager/SlideContent.h"
#include "window/LayerdWindow.h"

// The bitmap covers the whole strip, not just the part in view: three pages of 300 make it 900
// wide, and a step only picks another section of it. When this fails there is no DC,
// ShowSnapshotAt does nothing, and the slide still runs to its end unseen.
bool CSlideContent::CreateSnapshot() {
    DestroySnapshot();
    const RECT abs = GetAbsRect();
    const int w = abs.right - abs.left, h = abs.bottom - abs.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = ::GetDC(nullptr);
    m_snapshotDC = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    m_snapshotBitmap = m_snapshotDC ? Create32BitDIB(w, h) : nullptr;
    if (!m_snapshotDC || !m_snapshotBitmap) {
        // Also clears up a half-made snapshot, such as a DC without a bitmap.
        DestroySnapshot();
        return false;
    }
    m_snapshotOldBitmap = ::SelectObject(m_snapshotDC, m_snapshotBitmap);
    m_snapshotWidth = w;
    const RECT clip = {0, 0, w, h};
    // Shifting by the strip's own position puts its left edge at column 0, so snapshot columns
    // equal strip offsets. The flush afterwards completes drawing that GDI may still have queued,
    // before the pixels are used.
    PaintElementTree(m_snapshotDC, this, -abs.left, -abs.top, &clip);
    ::GdiFlush();
    // The first picture appears where the strip stands now: a start of -300 shows column 300.
    ShowSnapshotAt(-static_cast<int>(m_job.start));
    return true;
}

// x is the bitmap column that belongs at the viewport's left edge. It may lie outside the bitmap
// when the strip was dragged past an end.
void CSlideContent::ShowSnapshotAt(int x) {
    if (!m_snapshotDC) return;
    CXFrame* viewport = GetParentFrame();
    if (!viewport) return;
    const RECT view = viewport->GetScreenRect();
    const int viewW = view.right - view.left, viewH = view.bottom - view.top;
    // The window is made at the first showing and reused for later steps. If there is no host or
    // creation fails, the member stays null and the next step tries again.
    if (!m_snapshotWnd) {
        HWND owner = GetHostHwnd();
        if (!owner) return;
        CLayerdWindow* window = new CLayerdWindow();
        window->AddRef();
        if (!window->Create(owner, &view, L"", WS_POPUP, kSnapshotExStyle)) {
            window->Release();
            return;
        }
        window->SetRootFrame(nullptr);  // it shows the bitmap only
        m_snapshotWnd = window;
    }
    if (!m_snapshotVisible || !m_snapshotWnd->m_hWnd) return;
    POINT dest = {view.left, view.top};
    POINT src = {x, 0};
    int width = viewW;
    // With a viewport 300 wide at screen x 100, x = -40 puts the window at 140 with width 260. At
    // the other end, a 900 wide bitmap and x = 650 leave 250 columns to show. The window shrinks
    // in both cases, so it never reaches outside the viewport.
    if (x < 0) {
        // The strip lies right of its rest place.
        dest.x = view.left - x;
        width = viewW + x;
        src.x = 0;
    } else if (x > m_snapshotWidth - viewW) {
        // Past the last page.
        width = m_snapshotWidth - x;
    }
    if (width <= 0 || viewH <= 0) {
        ::ShowWindow(m_snapshotWnd->m_hWnd, SW_HIDE);  // nothing of the strip in view
        return;
    }
    ::ShowWindow(m_snapshotWnd->m_hWnd, SW_SHOW);
    SIZE size = {width, viewH};
    // The constant alpha of 255 adds no fading; the bitmap's own alpha decides for each pixel.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // Position, size and picture change in one call, so no step shows the old picture at the new
    // place.
    GetUpdateLayeredWindowFn()(m_snapshotWnd->m_hWnd, nullptr, &dest, &size, m_snapshotDC, &src, 0,
                               &blend, ULW_ALPHA);
}

void CSlideContent::HideSnapshot() {
    // The window and bitmap are kept, so a later step shows them again unless m_snapshotVisible is
    // 0.
    if (m_snapshotWnd && m_snapshotWnd->m_hWnd) ::ShowWindow(m_snapshotWnd->m_hWnd, SW_HIDE);
}

HWND CSlideContent::GetSnapshotHwnd() const {
    return m_snapshotWnd ? m_snapshotWnd->m_hWnd : nullptr;
}

void CSlideContent::DestroySnapshot() {
    if (CLayerdWindow* window = m_snapshotWnd) {
        // Cleared before the window is destroyed, so code reached by messages during the
        // destruction finds no snapshot window.
        m_snapshotWnd = nullptr;
        // An owned window may be gone already with its owner.
        if (window->m_hWnd && ::IsWindow(window->m_hWnd)) ::DestroyWindow(window->m_hWnd);
        window->Release();
    }
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    if (m_snapshotDC && m_snapshotOldBitmap) ::SelectObject(m_snapshotDC, m_snapshotOldBitmap);
    if (m_snapshotBitmap) ::DeleteObject(m_snapshotBitmap);
    if (m_snapshotDC) ::DeleteDC(m_snapshotDC);
    // With the members null, a repeated call does nothing.
    m_snapshotDC = nullptr;
    m_snapshotBitmap = nullptr;
    m_snapshotOldBitmap = nullptr;
    m_snapshotWidth = 0;
}
