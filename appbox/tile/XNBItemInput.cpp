// Mouse input of a tile: hover, click, long press, right click and the
// wheel, and the timers that the sink window delivers.
#include <windowsx.h>

#include "controls/XButton.h"
#include "pager/SlideContent.h"
#include "tile/XNBItem.h"
#include "window/XWindow.h"

int CXNBItem::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    BOOL ignored = FALSE;
    // Gives the cases below a valid place to write to when the caller passes null.
    if (!handled) handled = &ignored;
    // An observer of the events fired below may remove the tile.
    SelfHold hold(this);
    switch (msg) {
        case WM_MOUSEMOVE:
            *handled = TRUE;
            // Brings the hover back on the next move after a click or a page change has cleared
            // it.
            if (!m_hover && !IsBoxSliding()) SetHover(1);
            return 0;
        case WM_LBUTTONDOWN:
            *handled = TRUE;
            // Arms both the click and the long press. Whichever comes first clears it, as does the
            // start of a drag, so one press gives at most one of them.
            m_pressed = 1;
            if (!m_addTile) StartTimer(kLongPressTimer, kLongPressMs);
            return 0;
        case WM_LBUTTONUP:
            *handled = TRUE;
            if (GetParentFrame()) OnClick();
            return 0;
        case WM_RBUTTONUP:
            *handled = TRUE;
            if (!IsDragging() && !m_addTile && GetParentFrame()) {
                // Tells the mouse-leave case that the menu may be the cause of the leave. The flag
                // covers just the event, and the hover is then set from the real cursor position.
                m_menuOpen = 1;
                FireEvent(kRightClickEvent, 0);  // the item menu runs inside
                m_menuOpen = 0;
                UpdateHoverState();
            }
            return 0;
        case WM_MOUSEWHEEL:
            *handled = TRUE;
            if (IsDragging()) return 0;
            if (!m_ownerBox) {
                // Without an owner box there are no pages to turn, so the children get the wheel
                // and may change *handled.
                ForwardToChildren(msg, wParam, lParam, handled);
                return 0;
            }
            // A positive delta means the wheel was turned away from the user and asks for the
            // previous page. The hover is cleared only when the box's call returns true.
            if (GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? m_ownerBox->PrevPage()
                                                   : m_ownerBox->NextPage())
                SetHover(0);
            return 0;
        case XWM_MOUSEENTER:
            *handled = TRUE;
            if (!IsBoxSliding()) {
                SetHover(1);
                POINT pt = {0, 0};
                ::GetCursorPos(&pt);
                ShowToolTip(pt.x, pt.y);
            }
            return 0;
        case XWM_MOUSELEAVE: {
            *handled = TRUE;
            int hover = 0;
            if (m_menuOpen) {
                POINT pt = {0, 0};
                ::GetCursorPos(&pt);
                const RECT rc = GetScreenRect();
                // With the menu open, a cursor still over the tile keeps the hover frame.
                hover = ::PtInRect(&rc, pt) ? 1 : 0;
            }
            // Set directly because SetHover would repaint even while the box slides.
            m_hover = hover;
            if (!IsBoxSliding()) Invalidate();
            HideToolTip();
            return 0;
        }
        default:
            return CDragItem::OnMessage(sender, msg, wParam, lParam, handled);
    }
}

void CXNBItem::OnClick() {
    // A release without a press on this tile, or after a long press or a drag, is no click.
    if (!m_pressed) return;
    m_pressed = 0;
    // The badge's own click is the event.
    if (IsBadgeVisible() && IsOnBadge()) return;
    // The hover goes before the event, since the listener may take the tile away.
    SetHover(0);
    FireEvent(kClickEvent, 0);
}

int CXNBItem::BeginDrag() {
    if (!GetParentFrame()) return 0;
    m_pressed = 0;  // the release is no click and the long press finds nothing
    return CDragItem::BeginDrag();
}

int CXNBItem::OnTimer(HWND, UINT, WPARAM wParam, LPARAM) {
    SelfHold hold(this);
    switch (wParam) {
        case kLongPressTimer:
            // Windows timers repeat, so the long press and hover timers are stopped as they fire.
            // The highlight timer is left running to cycle the frames until HideMergeHighlight.
            StopTimer(kLongPressTimer);
            // The add tile has no long press, whatever sends the timer.
            if (m_pressed && !m_addTile && !IsDragging() && GetParentFrame()) {
                // Cleared before the event, so the button's release afterwards does not count as a
                // click too.
                m_pressed = 0;
                FireEvent(kLongPressEvent, 0);
            }
            break;
        case kHoverTimer:
            StopTimer(kHoverTimer);
            CheckHover();
            break;
        case kHighlightTimer:
            NextHoverFrame();
            break;
        default:
            return 0;
    }
    return 1;
}

int CXNBItem::OnBadgeEvent(int id, CXFrame*, int param) {
    if (id != kBadgeEvent) return 0;
    SelfHold hold(this);
    // Tooltips are hidden first, because the listener may remove the tile during the event.
    if (m_badge) m_badge->HideToolTip();
    HideToolTip();
    FireEvent(kBadgeEvent, param);
    return 0;
}
