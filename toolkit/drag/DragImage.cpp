// The floating copy of a dragged item: a rendering of its subtree put into
// a layered pop-up owned by the host window, with constant alpha 213 over
// the per-pixel alpha.
#include "drag/DragItem.h"
#include "paint/PaintTree.h"
#include "window/LayerdWindow.h"

HRESULT CDragItem::BuildDragImage() {
    FreeDragImage();
    const RECT abs = GetAbsRect();
    const int w = abs.right - abs.left, h = abs.bottom - abs.top;
    if (w <= 0 || h <= 0) return 0;
    HDC screen = ::GetDC(nullptr);
    m_dragDC = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    m_dragBitmap = m_dragDC ? Create32BitDIB(w, h) : nullptr;
    if (!m_dragDC || !m_dragBitmap) {
        FreeDragImage();
        return 0;
    }
    m_dragOldBitmap = ::SelectObject(m_dragDC, m_dragBitmap);
    const RECT clip = {0, 0, w, h};
    PaintElementTree(m_dragDC, this, -abs.left, -abs.top, &clip);
    ::GdiFlush();

    const RECT rc = GetScreenRect();
    if (!m_dragWindow) {
        HWND owner = GetHostHwnd();
        if (!owner) return 0;  // not shown in a window: nothing to float
        CLayerdWindow* window = new CLayerdWindow();
        window->AddRef();
        if (!window->Create(owner, &rc, L"", WS_POPUP, kDragWindowExStyle)) {
            window->Release();
            return 0;
        }
        window->SetRootFrame(nullptr);  // it shows the image only
        m_dragWindow = window;
    }
    HWND hwnd = m_dragWindow->m_hWnd;
    if (!hwnd) return 0;
    ::ShowWindow(hwnd, SW_SHOW);
    POINT dest = {rc.left, rc.top};
    SIZE size = {w, h};
    POINT src = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, kDragImageAlpha, AC_SRC_ALPHA};
    GetUpdateLayeredWindowFn()(hwnd, nullptr, &dest, &size, m_dragDC, &src, 0, &blend, ULW_ALPHA);
    return 0;
}
