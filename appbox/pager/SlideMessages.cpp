// Mouse and keys of the pager: drag the strip, flick or snap it on release,
// the wheel and the arrow keys page it.
#include <windowsx.h>

#include "pager/SlideContent.h"
#include "pager/SlideTargets.h"

namespace {
POINT CursorPos() {
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    return pt;
}
}  // namespace

int CSlideContent::OnChildMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                                  BOOL* handled) {
    // Only what the host delivers to the page itself: a page's descendants
    // reach the pager as senders of their own.
    if (!sender || sender->GetParentFrame() != this) return 0;
    // The pager is passed as the sender, because OnMessage gives all other senders to the base
    // class.
    return OnMessage(this, msg, wParam, lParam, handled);
}

bool CSlideContent::CursorInStrip() {
    const POINT pt = CursorPos();
    const RECT strip = GetScreenRect();
    return ::PtInRect(&strip, pt) != 0;
}

void CSlideContent::OnPress() {
    if (m_sliding) return;
    m_pressPoint = CursorPos();
    if (!CursorInStrip()) return;
    m_dragging = 1;
    // The distance from cursor to strip is kept for the whole drag. With the viewport and strip at
    // screen x 100 and a press at 250 it is -150; a move to 220 then gives -150 + 220 - 100 = -30
    // in the viewport's coordinates.
    m_grabOffsetX = GetScreenRect().left - m_pressPoint.x;
    m_pressTime = SlideClockNow();
    FireEvent(kPressEvent, 0);
}

void CSlideContent::OnMove() {
    // Moves without a press inside the strip end here, so plain hovering moves nothing.
    if (!m_dragging) return;
    CXFrame* viewport = GetParentFrame();
    const int viewLeft = viewport ? viewport->GetScreenRect().left : 0;
    MoveTo(m_grabOffsetX + CursorPos().x - viewLeft, 0);
    RequestRelayout();
    FireEvent(kDragMoveEvent, 0);
}

void CSlideContent::OnRelease() {
    if (m_sliding) return;
    m_dragging = 0;
    const float start = CurrentX();
    if (m_pageWidth <= 0) {
        // No page width to page by: the strip goes back, nothing slides.
        if (start != 0.0f) {
            MoveTo(0, 0);
            RequestRelayout();
        }
        return;
    }
    const POINT cursor = CursorPos();
    const DWORD held = SlideClockNow() - m_pressTime;
    // With pages 300 wide and the strip dragged 60 to the left from page 0, a release within 300
    // ms goes on to page 1 at -300. A slower one returns to 0, since 60 is less than half a page.
    const float target = held <= kFlickMs ? FlickTarget(start, m_pageWidth, GetFrameCount(),
                                                        cursor.x, m_pressPoint.x)
                                          : SnapTarget(start, m_pageWidth, GetFrameCount());
    // A plain click on a resting strip ends here. Comparing floats exactly works because both
    // offsets are whole pixel numbers.
    if (target == start) return;
    m_job.start = start;
    m_job.target = target;
    // The offsets are stored before this event, so a listener can already read them; the slide's
    // own start event follows from StartSlide.
    FireEvent(kReleaseSlideEvent, 0);
    StartSlide();
}

int CSlideContent::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                             BOOL* handled) {
    if (sender != this) return CXFrame::OnMessage(sender, msg, wParam, lParam, handled);
    BOOL ignored = FALSE;
    // Callers may pass null for handled; the cases below write to it without checking.
    if (!handled) handled = &ignored;
    // The events fired below can make a listener drop the pager, which must last until this call
    // returns.
    SelfHold hold(this);
    switch (msg) {
        case WM_LBUTTONDOWN:
            *handled = TRUE;
            OnPress();
            return 0;
        case WM_MOUSEMOVE:
            *handled = TRUE;
            OnMove();
            return 0;
        case WM_LBUTTONUP:
            *handled = TRUE;
            OnRelease();
            return 0;
        case WM_RBUTTONUP:
            *handled = TRUE;
            if (!m_sliding && CursorInStrip()) FireEvent(kRightUpEvent, 0);
            return 0;
        case WM_MOUSEWHEEL:
            *handled = TRUE;
            // Only the direction counts, not the size of the delta: each wheel message turns one
            // page at most. Messages during a slide are used up without effect, because PrevPage
            // and NextPage refuse then.
            if (GET_WHEEL_DELTA_WPARAM(wParam) > 0)
                PrevPage();
            else
                NextPage();
            return 0;
        case WM_KEYDOWN:
            *handled = TRUE;
            if (!m_supportKey) return 0;  // swallowed
            if (wParam == VK_RIGHT) {
                NextPage();
                return 0;
            }
            if (wParam == VK_LEFT) {
                PrevPage();
                return 0;
            }
            *handled = FALSE;
            // Other keys are marked unhandled again before the base class sees them.
            return CXFrame::OnMessage(sender, msg, wParam, lParam, handled);
        case WM_CAPTURECHANGED:
            *handled = TRUE;
            // Once the capture is lost the button release may never arrive here, and without this
            // reset the strip would go on following the cursor.
            m_dragging = 0;
            return 0;
        default:
            return CXFrame::OnMessage(sender, msg, wParam, lParam, handled);
    }
}
