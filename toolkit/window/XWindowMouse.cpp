// Mouse routing of CXWindow: hit test, element messages to the frame under
// the cursor and its ancestors, hover, capture, drag and the non-client hit
// test. Positions are always the cursor's, in screen coordinates.
#include <windowsx.h>

#include "window/XWindow.h"
#include "window/XWindowFrameOps.h"

namespace {

POINT CursorPos() {
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    return pt;
}

// The right and bottom edges are outside, as PtInRect defines it: a rect from 0 to 10 holds x = 9
// but not x = 10, so two frames that share an edge never both claim a pixel.
bool Contains(const RECT& rc, POINT pt) {
    return ::PtInRect(&rc, pt) != 0;
}

// Messages whose delivery continues from the element up to the root.
bool GoesToAncestors(UINT msg) {
    // Only SendToElement asks this. The drag messages, WM_SETCURSOR and WM_CAPTURECHANGED are not
    // listed, so they stay with the one frame they concern.
    switch (msg) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MOUSEWHEEL:
        case XWM_CLICK:
        case XWM_MOUSEENTER:
        case XWM_MOUSELEAVE:
        case XWM_RCLICK:
            return true;
        default:
            return false;
    }
}

// A reference held for the length of a scope.
struct Hold {
    CXFrame* f;
    explicit Hold(CXFrame* frame) : f(frame) {
        if (f) f->AddRef();
    }
    ~Hold() {
        if (f) f->Release();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

// A window that may be released by a handler stays alive to the end of the
// handler that runs on it (an object nobody counts is not owned here).
struct HoldWindow {
    CXWindow* w;
    // Decided once, at construction, so that the destructor gives back exactly the reference taken
    // here even when the count changes in between.
    bool held;
    explicit HoldWindow(CXWindow* window) : w(window), held(window->GetRefCount() > 0) {
        if (held) w->AddRef();
    }
    ~HoldWindow() {
        if (held) w->Release();
    }
    HoldWindow(const HoldWindow&) = delete;
    HoldWindow& operator=(const HoldWindow&) = delete;
};

}  // namespace

// Finds the deepest visible frame under a screen point and hands it out with a reference the
// caller must release. With no root, or a point outside it, the result is E_FAIL and *out is null.
// Disabled frames are found too: they cover what lies beneath them, and the senders then drop the
// message.
HRESULT CXWindow::HitTest(int screenX, int screenY, CXFrame** out) {
    if (out) *out = nullptr;
    if (!m_root || !out) return E_FAIL;
    const POINT pt = {screenX, screenY};
    if (!xwnd::Visible(m_root) || !Contains(xwnd::ScreenRect(m_root), pt)) return E_FAIL;
    CXFrame* current = m_root;
    for (;;) {
        CXFrame* next = nullptr;
        // Runs from the last child down, so where siblings overlap the one with the highest index
        // wins. The descent never backs up to try another sibling, and a child reaching outside
        // its parent is found only where the parent also contains the point.
        for (int i = current->GetFrameCount() - 1; i >= 0; --i) {
            CXFrame* child = current->GetFrame(i);
            if (child && xwnd::Visible(child) && Contains(xwnd::ScreenRect(child), pt)) {
                next = child;
                break;
            }
        }
        if (!next) break;
        current = next;
    }
    current->AddRef();
    *out = current;
    return 0;
}

CXFrame* CXWindow::HitTestCursor() {
    const POINT pt = CursorPos();
    CXFrame* hit = nullptr;
    HitTest(pt.x, pt.y, &hit);
    return hit;
}

void CXWindow::DeliverToElement(UINT msg, WPARAM wp, LPARAM lp, BOOL* handled, CXFrame* element) {
    // Observers see the message before the frame does. Both share the same handled flag, but it is
    // not tested between them, so an observer cannot stop the frame from getting the message.
    element->NotifyMessageObservers(element, msg, wp, lp, handled);
    element->OnMessage(element, msg, wp, lp, handled);
}

void CXWindow::DeliverToAncestors(UINT msg, WPARAM wp, LPARAM lp, BOOL* handled, CXFrame* element) {
    // Each ancestor is held while it is called; the walk reads the next one
    // from the held frame, so a handler that detaches a branch ends it there.
    CXFrame* ancestor = element->GetParentFrame();
    while (ancestor) {
        Hold hold(ancestor);
        // The flag is passed along, not tested: the walk goes on to the root even after a handler
        // sets it. Ancestors are not checked for being enabled; only the element itself is, by the
        // callers.
        ancestor->OnMessage(element, msg, wp, lp, handled);
        ancestor = ancestor->GetParentFrame();
    }
}

// The handled pointer may be null when the caller does not need the answer. A null or disabled
// element gets nothing, and neither do its ancestors.
HRESULT CXWindow::SendToElement(UINT msg, WPARAM wp, LPARAM lp, BOOL* handled, CXFrame* element) {
    if (!element || !xwnd::Enabled(element)) return E_FAIL;
    BOOL local = FALSE;
    if (!handled) handled = &local;
    Hold hold(element);
    DeliverToElement(msg, wp, lp, handled, element);
    if (GoesToAncestors(msg)) DeliverToAncestors(msg, wp, lp, handled, element);
    return 0;
}

// Unlike SendToElement, climbs to the root whatever the message is and does not report whether it
// was handled.
void CXWindow::DeliverWithAncestors(UINT msg, WPARAM wp, LPARAM lp, CXFrame* element) {
    if (!element || !xwnd::Enabled(element)) return;
    BOOL handled = FALSE;
    Hold hold(element);
    DeliverToElement(msg, wp, lp, &handled, element);
    DeliverToAncestors(msg, wp, lp, &handled, element);
}

LRESULT CXWindow::OnMouseMove(UINT msg, WPARAM wp, LPARAM lp, BOOL&) {
    if (!m_root) return 0;
    HoldWindow self(this);
    // TrackMouseEvent reports one leave per request, so it is armed on the first move and again on
    // the first move after OnMouseLeave clears the flag.
    if (!m_tracking) {
        m_trackEvent.hwndTrack = m_hWnd;
        m_trackEvent.dwFlags = TME_LEAVE;
        ::TrackMouseEvent(&m_trackEvent);
        m_tracking = true;
    }
    (void)msg;
    // While a frame is pressed it gets the moves wherever the cursor is, and the hover state stays
    // frozen until the press ends.
    if (m_pressed) {
        Hold pressed(m_pressed);
        SendToElement(WM_MOUSEMOVE, wp, lp, nullptr, pressed.f);
        if (m_dragging) {
            if (xwnd::Enabled(pressed.f)) {
                BOOL handled = FALSE;
                DeliverToElement(XWM_DRAGMOVE, wp, lp, &handled, pressed.f);
            }
            return 0;
        }
        // The move handler above may have ended the press, for example by losing the capture; then
        // m_pressed has changed and no drag may start.
        if (m_pressed == pressed.f && xwnd::DragEnabled(pressed.f)) {
            const POINT pt = CursorPos();
            // A drag needs more than 3 pixels on one axis: pressed at (100, 100), a move to (103,
            // 103) is still a click, one to (104, 100) begins a drag. XWM_DRAGMOVE follows from
            // the next move on.
            if (abs(pt.x - m_downPoint.x) > 3 || abs(pt.y - m_downPoint.y) > 3) {
                // Set before the delivery, so that a capture loss inside the XWM_DRAGBEGIN handler
                // already finds a drag to end.
                m_dragging = 1;
                if (xwnd::Enabled(pressed.f)) {
                    BOOL handled = FALSE;
                    DeliverToElement(XWM_DRAGBEGIN, wp, lp, &handled, pressed.f);
                }
            }
        }
        return 0;
    }
    CXFrame* hit = HitTestCursor();
    if (!hit) return 0;
    Hold held(hit);
    hit->Release();  // the hit test's reference; `held` keeps one
    if (hit == m_hovered) {
        SendToElement(WM_MOUSEMOVE, wp, lp, nullptr, hit);
        return 0;
    }
    CXFrame* old = m_hovered;
    // Cleared before the handlers run, so that a nested move or leave cannot send XWM_MOUSELEAVE
    // to the same frame twice. The member's reference passes to `old`.
    m_hovered = nullptr;
    if (old) {
        DeliverWithAncestors(XWM_MOUSELEAVE, wp, lp, old);
        old->Release();
    }
    hit->AddRef();
    if (m_hovered) m_hovered->Release();  // a handler may have set one meanwhile
    m_hovered = hit;
    // The move that enters a frame arrives as XWM_MOUSEENTER only; WM_MOUSEMOVE starts with the
    // next one over the same frame.
    SendToElement(XWM_MOUSEENTER, wp, lp, nullptr, hit);
    return 0;
}

LRESULT CXWindow::OnMouseLeave(UINT, WPARAM wp, LPARAM lp, BOOL&) {
    HoldWindow self(this);
    m_tracking = false;
    CXFrame* old = m_hovered;
    m_hovered = nullptr;
    if (old) {
        DeliverWithAncestors(XWM_MOUSELEAVE, wp, lp, old);
        old->Release();
    }
    return 0;
}

LRESULT CXWindow::OnLButtonDown(UINT msg, WPARAM wp, LPARAM lp, BOOL&) {
    if (!m_root) return 0;
    HoldWindow self(this);
    ::SetFocus(m_hWnd);
    ::SetCapture(m_hWnd);
    CXFrame* hit = HitTestCursor();
    if (!hit) return 0;
    if (m_pressed) m_pressed->Release();
    m_pressed = hit;  // takes the hit test's reference
    // The origin for the drag threshold in OnMouseMove.
    m_downPoint = CursorPos();
    SendToElement(msg, wp, lp, nullptr, hit);
    return 0;
}

LRESULT CXWindow::OnLButtonUp(UINT, WPARAM wp, LPARAM lp, BOOL&) {
    if (!m_root) return 0;
    HoldWindow self(this);
    // ReleaseCapture below sends WM_CAPTURECHANGED at once, and OnCaptureChanged clears m_pressed
    // and m_dragging. Both are therefore saved first.
    Hold pressed(m_pressed);
    const int wasDragging = m_dragging;
    // Tells OnCaptureChanged to leave XWM_DRAGEND to this handler; otherwise the frame would get
    // it twice.
    m_buttonUpInProgress = 1;
    ::ReleaseCapture();
    CXFrame* hit = HitTestCursor();
    Hold held(hit);
    if (hit) hit->Release();
    if (wasDragging) {
        m_dragging = 0;
        // The end of a drag replaces both WM_LBUTTONUP and XWM_CLICK.
        if (pressed.f && xwnd::Enabled(pressed.f)) {
            BOOL handled = FALSE;
            DeliverToElement(XWM_DRAGEND, wp, lp, &handled, pressed.f);
        }
    } else if (pressed.f) {
        DeliverWithAncestors(WM_LBUTTONUP, wp, lp, pressed.f);
        // A click needs the release over the frame that was pressed. The enabled state is checked
        // again, so a WM_LBUTTONUP handler that disables the frame also cancels its click.
        if (hit == pressed.f) DeliverWithAncestors(XWM_CLICK, wp, lp, pressed.f);
    } else if (hit) {
        DeliverWithAncestors(WM_LBUTTONUP, wp, lp, hit);
    }
    // Usually null by now through OnCaptureChanged; this covers a release that came without the
    // capture.
    CXFrame* old = m_pressed;
    m_pressed = nullptr;
    if (old) old->Release();
    m_buttonUpInProgress = 0;
    return 0;
}

LRESULT CXWindow::OnLButtonDblClk(UINT msg, WPARAM wp, LPARAM lp, BOOL&) {
    if (!m_root) return 0;
    HoldWindow self(this);
    ::SetFocus(m_hWnd);
    CXFrame* hit = HitTestCursor();
    if (!hit) return 0;
    Hold held(hit);
    hit->Release();
    // With no pressed frame, the button-up that follows a double click goes to the frame under the
    // cursor as a plain WM_LBUTTONUP, without a second XWM_CLICK.
    CXFrame* old = m_pressed;
    m_pressed = nullptr;
    if (old) old->Release();
    m_downPoint = CursorPos();
    SendToElement(msg, wp, lp, nullptr, hit);
    return 0;
}

LRESULT CXWindow::OnRButtonDown(UINT msg, WPARAM wp, LPARAM lp, BOOL&) {
    if (!m_root) return 0;
    HoldWindow self(this);
    ::SetFocus(m_hWnd);
    // A right press during a left drag is ignored and leaves m_rightPressed as it was.
    if (m_dragging) return 0;
    CXFrame* hit = HitTestCursor();
    if (!hit) return 0;
    if (m_rightPressed) m_rightPressed->Release();
    m_rightPressed = hit;
    m_rightDownPoint = CursorPos();
    SendToElement(msg, wp, lp, nullptr, hit);
    return 0;
}

LRESULT CXWindow::OnRButtonUp(UINT msg, WPARAM wp, LPARAM lp, BOOL&) {
    if (!m_root) return 0;
    HoldWindow self(this);
    Hold pressed(m_rightPressed);
    CXFrame* hit = HitTestCursor();
    Hold held(hit);
    if (hit) hit->Release();
    if (pressed.f) {
        if (hit) {
            // Unlike the left button, the release goes to the frame under the cursor, not to the
            // pressed one; XWM_RCLICK follows only when they are the same.
            DeliverWithAncestors(WM_RBUTTONUP, wp, lp, hit);
            if (hit == pressed.f) DeliverWithAncestors(XWM_RCLICK, wp, lp, hit);
        }
    } else if (hit) {
        SendToElement(msg, wp, lp, nullptr, hit);
    }
    CXFrame* old = m_rightPressed;
    m_rightPressed = nullptr;
    if (old) old->Release();
    return 0;
}

LRESULT CXWindow::OnMouseWheel(UINT msg, WPARAM wp, LPARAM lp, BOOL&) {
    if (!m_root) return 0;
    HoldWindow self(this);
    CXFrame* hit = HitTestCursor();
    if (!hit) return 0;
    // The wheel goes to the frame under the cursor, whichever has the focus. The hit test's
    // reference keeps it alive until the release below.
    SendToElement(msg, wp, lp, nullptr, hit);
    hit->Release();
    return 0;
}

// Ends a press when the capture goes, either from OnLButtonUp or because another window took it.
// The pressed frame hears of it first, then of the end of a drag, and last both presses are
// dropped, so a later right release gives no XWM_RCLICK.
LRESULT CXWindow::OnCaptureChanged(UINT msg, WPARAM wp, LPARAM lp, BOOL&) {
    HoldWindow self(this);
    Hold pressed(m_pressed);
    if (pressed.f && xwnd::Enabled(pressed.f)) {
        BOOL handled = FALSE;
        DeliverToElement(msg, wp, lp, &handled, pressed.f);
    }
    if (m_dragging) {
        m_dragging = 0;
        if (!m_buttonUpInProgress && pressed.f && xwnd::Enabled(pressed.f)) {
            BOOL handled = FALSE;
            DeliverToElement(XWM_DRAGEND, wp, lp, &handled, pressed.f);
        }
    }
    // The release handler keeps its own reference on the pressed element.
    CXFrame* a = m_pressed;
    m_pressed = nullptr;
    if (a) a->Release();
    CXFrame* b = m_rightPressed;
    m_rightPressed = nullptr;
    if (b) b->Release();
    return 0;
}

LRESULT CXWindow::OnSetCursor(UINT msg, WPARAM wp, LPARAM lp, BOOL& handledOut) {
    BOOL handled = FALSE;
    if (m_root) {
        HoldWindow self(this);
        // A pressed frame keeps control of the cursor's shape even while the mouse is over another
        // frame. Ancestors are not asked.
        if (m_pressed) {
            Hold pressed(m_pressed);
            if (xwnd::Enabled(pressed.f)) DeliverToElement(msg, wp, lp, &handled, pressed.f);
        } else if (CXFrame* hit = HitTestCursor()) {
            Hold held(hit);
            hit->Release();
            if (xwnd::Enabled(hit)) DeliverToElement(msg, wp, lp, &handled, hit);
        }
    }
    handledOut = handled;
    return handled ? TRUE : 0;
}

LRESULT CXWindow::OnNcHitTest(UINT, WPARAM, LPARAM, BOOL& handled) {
    RECT wnd;
    ::GetWindowRect(m_hWnd, &wnd);
    const POINT pt = CursorPos();
    // Without round corners, points outside the client area are left to the default handling; the
    // border bands below then count only inside it.
    if (!m_roundCorner) {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        if (!Contains(client, pt)) {
            handled = FALSE;
            return 0;
        }
    }
    // Each band reaches to both sides of its edge, and a width of 0 switches it off. With a width
    // of 8 and a window from x = 100 to 500, the left band covers 100 to 108 inside the window and
    // the right one 492 to 499.
    const bool right = m_borderRight && abs(pt.x - wnd.right) <= m_borderRight;
    const bool left = m_borderLeft && abs(pt.x - wnd.left) <= m_borderLeft;
    const bool bottom = m_borderBottom && abs(pt.y - wnd.bottom) <= m_borderBottom;
    const bool top = m_borderTop && abs(pt.y - wnd.top) <= m_borderTop;
    // Corners come first, because a point in a corner also lies in two side bands and would
    // otherwise resize in one direction only.
    if (right && bottom) return HTBOTTOMRIGHT;
    if (left && bottom) return HTBOTTOMLEFT;
    if (right && top) return HTTOPRIGHT;
    if (left && top) return HTTOPLEFT;
    if (bottom) return HTBOTTOM;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (left) return HTLEFT;
    CXFrame* hit = HitTestCursor();
    if (!hit) return HTCLIENT;
    // Inside the borders the frame decides: a value such as HTCAPTION lets the user move the
    // window by it.
    const int value = xwnd::NcHitValue(hit);
    hit->Release();
    return value;
}
