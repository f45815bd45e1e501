/*
 * Hosts a tree of frames in a native window and turns window messages into layout, painting and
 * calls on the root. Frames that need a layout are queued with a reference, and
 * ProcessPendingLayouts works the queue off on a posted message, when a root is set, at creation
 * and before painting. OnPaint fits the root to the client area, draws the tree into a memory
 * bitmap and copies it out in one step. The window holds one reference on its root, and when a
 * root leaves, its frames are made to forget the window.
 */
#include "window/XWindow.h"

#include <vector>

#include "window/ModalStack.h"
#include "window/XWindowFrameOps.h"

namespace {

// Every frame of the tree forgets this window, so nothing reaches the
// destroyed window through a frame that outlives it.
void ForgetHost(CXFrame* frame) {
    frame->SetHostWindow(nullptr);
    for (int i = 0; i < frame->GetFrameCount(); ++i)
        if (CXFrame* child = frame->GetFrame(i)) ForgetHost(child);
}

// The member is cleared before the release, so code run by the release sees null and not a dying
// frame.
void ReleaseFrame(CXFrame*& frame) {
    CXFrame* old = frame;
    frame = nullptr;
    if (old) old->Release();
}

}  // namespace

CXWindow::CXWindow() {
    m_trackEvent = TRACKMOUSEEVENT{};
    m_trackEvent.cbSize = sizeof(m_trackEvent);
    m_trackEvent.dwFlags = TME_LEAVE;
    // Stays in use if the system setting cannot be read.
    UINT hover = HOVER_DEFAULT;
    SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &hover, 0);
    m_trackEvent.dwHoverTime = hover;
}

CXWindow::~CXWindow() {
    // Destroyed here, while the object is still a CXWindow, so WM_DESTROY
    // releases the tree through this class's handler.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    // After a WM_DESTROY handled by OnDestroy these members are already null and nothing happens.
    // The steps matter for an object that got a root but has no window.
    ReleaseElements();
    if (m_root) {
        ForgetHost(m_root);
        m_root->Detach();
        ReleaseFrame(m_root);
    }
    // Each queued frame still carries the reference taken by AddPendingLayout.
    for (CXFrame* f : m_pendingLayouts) f->Release();
    m_pendingLayouts.clear();
}

const wchar_t* CXWindow::GetWndClassName() {
    return L"CXWindow";
}

void CXWindow::GetWndClassInfo(wl::CWndClassInfo& info) {
    info.className = GetWndClassName();
    info.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    // Win32 takes a system colour plus one as a class background brush.
    info.background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    info.cursor = IDC_ARROW;
}

HWND CXWindow::Create(HWND parent, const RECT* rect, const wchar_t* title, DWORD style,
                      DWORD exStyle, UINT_PTR id, void* param) {
    return wl::CWindowImpl::Create(parent, rect, title, style, exStyle, id, param);
}

HRESULT CXWindow::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    RECT rc;
    // The rectangle is used only when the attribute was found, so a missing one leaves the earlier
    // value in place.
    if (attributes->GetRect("Rect", &rc)) m_createRect = rc;
    if (attributes->GetRect("Border", &rc)) SetBorderWidths(rc.left, rc.top, rc.right, rc.bottom);
    return CXElement::SetAttribute(attributes);
}

void CXWindow::SetBorderWidths(int left, int top, int right, int bottom) {
    m_borderLeft = left;
    m_borderTop = top;
    m_borderRight = right;
    m_borderBottom = bottom;
}

HRESULT CXWindow::SetRootFrame(CXFrame* frame) {
    return AddChild(frame);
}

// Replaces the root; null leaves the window without one, and an element that is not a frame leaves
// the current root in place.
HRESULT CXWindow::AddChild(CXElement* child) {
    CXFrame* frame = nullptr;
    if (child) {
        frame = QueryElement<CXFrame>(child);  // carries the root's reference
        if (!frame) return 0;                  // not a frame: ignored
    }
    CXFrame* old = m_root;
    m_root = frame;
    if (old) {
        // The old tree may be held elsewhere and outlive this window.
        if (old != frame) ForgetHost(old);
        old->Release();
    }
    if (m_root) {
        m_root->SetHostWindow(this);
        m_root->SetParentVisible(1);
        ProcessPendingLayouts();
    }
    return 0;
}

HRESULT CXWindow::RemoveChild(CXElement* child) {
    if (child && m_root && static_cast<CXElement*>(m_root) == child) {
        ForgetHost(m_root);
        ReleaseFrame(m_root);
    }
    return 0;
}

HRESULT CXWindow::Invalidate(int left, int top, int right, int bottom) {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        RECT rc = {left, top, right, bottom};
        ::InvalidateRect(m_hWnd, &rc, FALSE);
    }
    return 0;
}

void CXWindow::SetAlpha(BYTE alpha) {
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    if (!m_hWnd) return;
    if (alpha == 255) {
        ModifyStyleEx(WS_EX_LAYERED, 0);
    } else {
        // The style has to be there before the attributes can be set.
        ModifyStyleEx(0, WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, 0, alpha, LWA_ALPHA);
    }
}

BYTE CXWindow::GetAlpha() {
    return m_alpha;
}

HRESULT CXWindow::OnPaintBackground(HDC) {
    return 0;
}
HRESULT CXWindow::OnPrePaint(HDC) {
    return 0;
}
HRESULT CXWindow::OnPostPaint(HDC) {
    return 0;
}

void CXWindow::SetRoundRegion(int width, int height) {
    if (!m_hWnd) return;
    // GDI leaves the right and bottom edges out of a region, hence the extra pixel.
    HRGN region = ::CreateRoundRectRgn(0, 0, width + 1, height + 1, 7, 7);
    if (!region) return;
    // Four single pixels are cut out near the corners; for 200 by 100 they are (1, 1), (198, 1),
    // (1, 98) and (198, 98).
    const POINT corners[4] = {{1, 1}, {width - 2, 1}, {1, height - 2}, {width - 2, height - 2}};
    for (const POINT& p : corners) {
        HRGN dot = ::CreateRectRgn(p.x, p.y, p.x + 1, p.y + 1);
        if (dot) {
            ::CombineRgn(region, region, dot, RGN_DIFF);
            ::DeleteObject(dot);
        }
    }
    // The window owns the region from here on.
    if (!::SetWindowRgn(m_hWnd, region, TRUE)) ::DeleteObject(region);
}

void CXWindow::AddPendingLayout(CXFrame* frame) {
    if (!frame) return;
    // Keeps the frame alive until its turn comes. A frame may be queued more than once, as
    // LayoutDirty is asked again for each entry.
    frame->AddRef();
    m_pendingLayouts.push_back(frame);
    // Without a window nothing is posted and the frame waits for the next call of
    // ProcessPendingLayouts.
    if (m_hWnd) ::PostMessageW(m_hWnd, XWM_RELAYOUT, 0, 0);
}

HRESULT CXWindow::ProcessPendingLayouts() {
    // A layout that triggers this method again must not start a second pass inside the first.
    if (m_layoutInProgress) return E_FAIL;
    if (m_pendingLayouts.empty()) return 0;
    m_layoutInProgress = 1;
    std::deque<CXFrame*> work;
    // The queue is taken over as a whole. Frames added during the pass go into the emptied queue
    // and are handled next time, so the loop cannot grow or lose its iterators.
    work.swap(m_pendingLayouts);
    for (CXFrame* f : work)
        if (xwnd::LayoutDirty(f)) f->Relayout();
    m_layoutInProgress = 0;
    // Released after the whole pass, so no queued frame disappears while others are still being
    // laid out.
    for (CXFrame* f : work) f->Release();
    return 0;
}

void CXWindow::ReleaseElements() {
    ReleaseFrame(m_pressed);
    ReleaseFrame(m_hovered);
    ReleaseFrame(m_rightPressed);
}

// Needs a root and a window. Returns true only if the root's rectangle had to change, which tells
// callers that a repaint is due.
bool CXWindow::FitRootToClient() {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    if (xwnd::SameRect(xwnd::Rect(m_root), client)) return false;
    m_root->SetRect(client.left, client.top, client.right, client.bottom);
    m_root->Layout();
    return true;
}

LRESULT CXWindow::OnCreate(UINT, WPARAM, LPARAM, BOOL& handled) {
    // A window created without a root gets an empty frame, so later messages find one.
    if (!m_root) {
        CXFrame* frame = new CXFrame();
        frame->AddRef();
        m_root = frame;
    }
    m_root->SetHostWindow(this);
    m_root->SetParentVisible(1);
    // Layouts queued before the window existed had no message posted for them.
    ProcessPendingLayouts();
    handled = FALSE;
    return 0;
}

LRESULT CXWindow::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    // A modal loop of this window may be waiting in GetMessage; wake it so
    // that it sees the window is gone.
    for (CXWindow* w : GetModalState().stack)
        if (w == this) ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
    // The references to the pressed and hovered frames go before the tree they belong to.
    ReleaseElements();
    m_dragging = 0;
    if (m_root) {
        ForgetHost(m_root);
        m_root->Detach();
        ReleaseFrame(m_root);
    }
    handled = FALSE;
    return 0;
}

LRESULT CXWindow::OnSizeMsg(UINT, WPARAM wp, LPARAM lp, BOOL&) {
    OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
    return 0;
}

void CXWindow::OnSize(UINT type, int width, int height) {
    // A minimised window has an empty client area, and fitting the root to it would lay the tree
    // out in no space.
    if (m_root && m_hWnd && !::IsIconic(m_hWnd)) {
        if (FitRootToClient()) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    if (m_roundCorner && type != SIZE_MINIMIZED) SetRoundRegion(width, height);
}

LRESULT CXWindow::OnPaintMsg(UINT, WPARAM, LPARAM, BOOL&) {
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (hdc) OnPaint(hdc, ps.rcPaint);
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

// PrintWindow's request: the same double-buffered painting as WM_PAINT.
LRESULT CXWindow::OnPrintClient(UINT, WPARAM wp, LPARAM, BOOL&) {
    HDC hdc = reinterpret_cast<HDC>(wp);
    if (!hdc || !m_hWnd) return 0;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    OnPaint(hdc, client);
    return 0;
}

HRESULT CXWindow::OnPaint(HDC hdc, const RECT& paintRect) {
    // A paint in the middle of a layout pass would draw frames that are only partly placed.
    if (!m_root || m_layoutInProgress) return E_FAIL;
    ProcessPendingLayouts();
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    RECT clip = paintRect;
    // Fitting the root can move anything, so the whole client area is drawn. The given DC may
    // still be clipped to the old update region, so another paint is requested for the rest.
    if (FitRootToClient()) {
        clip = client;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (w <= 0 || h <= 0) return E_FAIL;
    HDC mem = ::CreateCompatibleDC(hdc);
    HBITMAP bmp = mem ? Create32BitDIB(w, h) : nullptr;
    if (!mem || !bmp) {
        // Either object can be missing here, and the one that was made has to be freed.
        if (bmp) ::DeleteObject(bmp);
        if (mem) ::DeleteDC(mem);
        return E_FAIL;
    }
    // The DC's own bitmap is kept to be put back at the end, since a selected bitmap cannot be
    // deleted.
    HGDIOBJ old = ::SelectObject(mem, bmp);
    OnPrePaint(mem);
    OnPaintBackground(mem);
    const RECT abs = xwnd::AbsRect(m_root);
    PaintElementTree(mem, m_root, abs.left, abs.top, &clip);
    OnPostPaint(mem);
    ::BitBlt(hdc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    return 0;
}

LRESULT CXWindow::OnNcActivate(UINT, WPARAM, LPARAM, BOOL& handled) {
    // Answering without the default handling keeps the system from drawing its standard caption on
    // a window with rounded corners.
    if (m_roundCorner) return TRUE;
    handled = FALSE;
    return 0;
}

LRESULT CXWindow::OnKeyDown(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    BOOL keyHandled = FALSE;
    if (m_root) {
        CXFrame* root = m_root;
        // A key handler may replace the root or destroy the window, so the frame is held during
        // the call.
        root->AddRef();
        SendToElement(msg, wp, lp, &keyHandled, root);
        root->Release();
    }
    // A key that no frame used is passed on to further handling.
    handled = keyHandled;
    return 0;
}

LRESULT CXWindow::OnRelayout(UINT, WPARAM, LPARAM, BOOL&) {
    ProcessPendingLayouts();
    return 0;
}

LRESULT CXWindow::OnShowWindow(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    if (m_root) m_root->OnHostShow(static_cast<int>(wp));
    handled = FALSE;
    return 0;
}

LRESULT CXWindow::OnWindowPosChanged(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (m_root) m_root->OnHostMoved();
    handled = FALSE;
    return 0;
}

LRESULT CXWindow::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lp, BOOL&) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lp);
    RECT work;
    if (info && ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        // The maximised window reaches 2 pixels past the work area on each side. For a work area
        // from (0, 0) to (1920, 1040) it is placed at (-2, -2) and measures 1924 by 1044.
        info->ptMaxPosition.x = work.left - 2;
        info->ptMaxPosition.y = work.top - 2;
        info->ptMaxSize.x = work.right - work.left + 4;
        info->ptMaxSize.y = work.bottom - work.top + 4;
    }
    return 0;
}
