/*
 * Handles the messages a host window routes to a frame: cursor, keys, tool tip and dragging.
 * OnMessage picks the action, and UpdateCursor also records the border zone that a later drag
 * uses. Message observers and child frames are called over copies of their lists, because a
 * handler may change those lists during the call.
 */
#include <algorithm>

#include "frame/XFrame.h"

// Element messages routed by the host window (0x5F5 is the relayout request
// the window posts itself).
namespace {
const UINT kMouseEntered = 0x5F7;
const UINT kMouseLeft = 0x5F8;
const UINT kDragBegins = 0x5F9;
const UINT kDragMoves = 0x5FA;
const UINT kDragEnds = 0x5FB;
}  // namespace

int CXFrame::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    // ForwardToChildren names the child itself as sender and passes this test; BroadcastToChildren
    // names the parent and is ignored here, so only an override can react to it.
    if (sender != this) return 0;
    BOOL ignored = FALSE;
    // A caller may pass no flag; the local one lets each case write without a test.
    if (!handled) handled = &ignored;
    switch (msg) {
        case WM_SETCURSOR:
            *handled = UpdateCursor() ? TRUE : FALSE;
            return 0;
        case WM_KEYDOWN:
            // Each child that does the same passes the key on to its own children, so it travels
            // down the visible tree.
            ForwardToChildren(msg, wParam, lParam, handled);
            return 0;
        case kMouseEntered: {
            POINT pt;
            GetCursorPos(&pt);
            ShowToolTip(pt.x, pt.y);
            *handled = TRUE;
            return 0;
        }
        case kMouseLeft:
            HideToolTip();
            *handled = TRUE;
            return 0;
        // The flag is set before the call, so an overriding drag handler can still clear it.
        case kDragBegins:
            *handled = TRUE;
            return OnBeginDrag(msg, wParam, lParam, handled);
        case kDragMoves:
            *handled = TRUE;
            return OnDragging(msg, wParam, lParam, handled);
        case kDragEnds:
            *handled = TRUE;
            return OnEndDrag(msg, wParam, lParam, handled);
        default:
            return 0;
    }
}

// Returns whether a cursor was set; false leaves WM_SETCURSOR unhandled.
bool CXFrame::UpdateCursor() {
    bool set = false;
    if (m_cursorType == 1) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        set = true;
    } else if (m_cursorType == 2) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
        set = true;
    }
    if (HasResizeBorder()) {
        // Stored even when it is 0, so a drag that starts away from the border resizes nothing. A
        // border cursor set below replaces the hand or move cursor chosen above.
        m_borderZone = HitBorderZone();
        const wchar_t* cursor = nullptr;
        // Opposite zones share a cursor, for example 5 (top left) and 7 (bottom right).
        switch (m_borderZone) {
            case 1:
            case 3:
                cursor = IDC_SIZEWE;
                break;
            case 2:
            case 4:
                cursor = IDC_SIZENS;
                break;
            case 5:
            case 7:
                cursor = IDC_SIZENWSE;
                break;
            case 6:
            case 8:
                cursor = IDC_SIZENESW;
                break;
        }
        if (cursor) {
            SetCursor(LoadCursorW(nullptr, cursor));
            set = true;
        }
    }
    return set;
}

// Null is accepted and ignored, while a duplicate gives E_FAIL. Each observer is therefore listed
// once, and one erase removes it fully. The list owns nothing.
HRESULT CXFrame::AddMessageObserver(IMessageObserver* observer) {
    if (!observer) return S_OK;
    if (std::find(m_messageObservers.begin(), m_messageObservers.end(), observer) !=
        m_messageObservers.end())
        return E_FAIL;
    m_messageObservers.push_back(observer);
    return S_OK;
}

HRESULT CXFrame::RemoveMessageObserver(IMessageObserver* observer) {
    std::vector<IMessageObserver*>::iterator it =
        std::find(m_messageObservers.begin(), m_messageObservers.end(), observer);
    if (it != m_messageObservers.end()) m_messageObservers.erase(it);
    return S_OK;
}

int CXFrame::NotifyMessageObservers(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                                    BOOL* handled) {
    // Changing the member list inside a callback would invalidate an iterator over it. An observer
    // added meanwhile waits for the next message.
    const std::vector<IMessageObserver*> observers = m_messageObservers;
    for (IMessageObserver* observer : observers) {
        // Skip an observer that an earlier one removed.
        if (std::find(m_messageObservers.begin(), m_messageObservers.end(), observer) ==
            m_messageObservers.end())
            continue;
        // The result and the flag do not stop the loop; later observers still get the message.
        observer->OnMessage(sender, msg, wParam, lParam, handled);
    }
    return 0;
}

void CXFrame::ForwardToChildren(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    if (handled) *handled = FALSE;
    const std::vector<CXFrame*> children = m_children;
    // All references are taken before the first call, since one child's handler may remove and
    // release a sibling that is still to come. Such a sibling stays valid and, if visible, still
    // gets the message.
    for (CXFrame* child : children) child->AddRef();
    for (CXFrame* child : children) {
        // Visibility is read just before each call, so a child hidden by an earlier one is
        // skipped.
        if (child->IsVisible()) child->OnMessage(child, msg, wParam, lParam, handled);
    }
    for (CXFrame* child : children) child->Release();
}

void CXFrame::BroadcastToChildren(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    if (handled) *handled = FALSE;
    const std::vector<CXFrame*> children = m_children;
    for (CXFrame* child : children) child->AddRef();
    for (CXFrame* child : children) {
        // The sender is this frame, not the child, which tells the child that the message comes
        // from its parent.
        if (child->IsVisible()) child->OnMessage(this, msg, wParam, lParam, handled);
    }
    // Released only after the loop; this may be the last reference to a child removed meanwhile.
    for (CXFrame* child : children) child->Release();
}
