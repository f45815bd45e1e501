/*
 * Turns the host's drag messages into a drag state, a floating window and events for the
 * container. The item does not move itself: the container answers the move event by moving it and
 * running a layout, and Layout then pulls the floating window along. A drag ends either through
 * EndDrag, which fires an event, or through AbandonDrag, which is silent. Both go through
 * SetDragging, which keeps the flag, the paint suppression and the window in step.
 */
#include "drag/DragItem.h"

#include "window/LayerdWindow.h"

CDragItem::~CDragItem() {
    m_dragging = 0;
    DestroyDragWindow();
    FreeDragImage();
}

HRESULT CDragItem::Layout() {
    const HRESULT hr = CQuickPaintFrame::Layout();
    MoveDragWindow();
    return hr;
}

void CDragItem::MoveDragWindow() {
    if (!m_dragging || !m_dragWindow || !m_dragWindow->m_hWnd) return;
    const RECT rc = GetScreenRect();
    ::MoveWindow(m_dragWindow->m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 FALSE);
}

int CDragItem::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    BOOL ignored = FALSE;
    // A caller may pass null; the local flag lets the cases below write through the pointer
    // without testing it.
    if (!handled) handled = &ignored;
    int result = 0;
    switch (msg) {
        case 0x5F9:
            *handled = TRUE;
            result = BeginDrag();
            break;
        case 0x5FA:
            *handled = TRUE;
            result = OnDragMove();
            break;
        case 0x5FB:
        case WM_CAPTURECHANGED:
            *handled = TRUE;
            result = EndDrag();
            break;
        default:
            return CQuickPaintFrame::OnMessage(sender, msg, wParam, lParam, handled);
    }
    if (!*handled) return CQuickPaintFrame::OnMessage(sender, msg, wParam, lParam, handled);
    return result;
}

int CDragItem::BeginDrag() {
    const RECT screen = GetScreenRect();
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    // The offset runs from the cursor to the item's corner, so it is usually negative: left edge
    // 100 and cursor 130 give -30. The container adds it to a later cursor at 150 and gets 120,
    // keeping the grabbed point under the cursor.
    m_grabOffset.x = screen.left - cursor.x;
    m_grabOffset.y = screen.top - cursor.y;
    HideToolTip();
    // The image must be rendered before SetDragging suppresses painting of the subtree.
    // SetDragging then frees the bitmap, which is no loss because the layered window keeps its own
    // copy of the pixels.
    BuildDragImage();
    SetDragging(1);
    SetSuppressDraw(TRUE);
    Invalidate();
    FireEvent(kDragBeginEvent, 0);
    return 0;
}

int CDragItem::OnDragMove() {
    if (m_dragging) FireEvent(kDragMoveEvent, 0);
    return 0;
}

int CDragItem::EndDrag() {
    // A second end message finds the flag cleared, so 0x5FB followed by WM_CAPTURECHANGED fires
    // the end event once.
    if (m_dragging) {
        SetDragging(0);
        FireEvent(kDragEndEvent, 0);
    }
    return 0;
}

HRESULT CDragItem::GetItemRect(RECT* out) {
    if (!out) return E_FAIL;
    *out = GetRect();
    return S_OK;
}

void CDragItem::SetDragging(int dragging) {
    m_dragging = dragging ? 1 : 0;
    SetSuppressDraw(m_dragging);
    if (!m_dragging) DestroyDragWindow();
    FreeDragImage();
}

void CDragItem::DestroyDragWindow() {
    CLayerdWindow* window = m_dragWindow;
    // Cleared before the window is destroyed, so a nested call during destruction finds nothing to
    // destroy or release again.
    m_dragWindow = nullptr;
    if (!window) return;
    // The window may be gone already: an owned window dies with its owner.
    if (window->m_hWnd && ::IsWindow(window->m_hWnd)) ::DestroyWindow(window->m_hWnd);
    window->Release();
}

void CDragItem::FreeDragImage() {
    // GDI does not delete a bitmap that is selected into a context, so the old one goes back
    // first. Each handle is tested because a failed build can leave just some of them set.
    if (m_dragDC && m_dragOldBitmap) ::SelectObject(m_dragDC, m_dragOldBitmap);
    if (m_dragBitmap) ::DeleteObject(m_dragBitmap);
    if (m_dragDC) ::DeleteDC(m_dragDC);
    m_dragDC = nullptr;
    m_dragBitmap = nullptr;
    m_dragOldBitmap = nullptr;
}

void CDragItem::AbandonDrag() {
    if (m_dragging) SetDragging(0);
}

void CDragItem::SetParentFrame(CXFrame* parent) {
    // Compared before the base class stores the new parent; setting the same parent again leaves a
    // drag running.
    if (parent != GetParentFrame()) AbandonDrag();
    CQuickPaintFrame::SetParentFrame(parent);
}

void CDragItem::SetHostWindow(CXWindow* window) {
    if (m_dragging && window != GetHostWindow()) AbandonDrag();
    CQuickPaintFrame::SetHostWindow(window);
}

void CDragItem::SetEnabled(BOOL enabled) {
    // The base call comes first so that IsEnabled below answers for the new state.
    CQuickPaintFrame::SetEnabled(enabled);
    if (!IsEnabled()) AbandonDrag();
}

void CDragItem::SetParentEnabled(BOOL enabled) {
    CQuickPaintFrame::SetParentEnabled(enabled);
    if (!IsEnabled()) AbandonDrag();
}
