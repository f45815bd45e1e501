// CDragItem: a frame the user picks up with the mouse. While it is dragged
// it is not painted in place; a semi-transparent copy of it follows the
// cursor in a layered pop-up window of its own. Events 100 (drag begins),
// 101 (drag moves) and 102 (drag ends), parameter 0.
#pragma once
#include "paint/QuickPaintFrame.h"

class CLayerdWindow;

class CDragItem : public CQuickPaintFrame {
public:
    // {47701838-1E63-4959-A6AC-4E8674B3E3C5}
    static constexpr GUID ClassId = {
        0x47701838, 0x1E63, 0x4959, {0xA6, 0xAC, 0x4E, 0x86, 0x74, 0xB3, 0xE3, 0xC5}};
    static const int kDragBeginEvent = 100;
    static const int kDragMoveEvent = 101;
    static const int kDragEndEvent = 102;
    // Constant alpha of the floating copy.
    static const BYTE kDragImageAlpha = 213;
    static const DWORD kDragWindowExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

    ~CDragItem() override;
    QL_ELEMENT_QUERY(CDragItem, CQuickPaintFrame)

    HRESULT Layout() override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    // The drag image takes the place of the quick-paint cache.
    HRESULT BuildCache() override { return BuildDragImage(); }
    // Leaving the tree, losing the host window or being disabled (which
    // stops the host's drag messages) ends a drag at once, so the floating
    // copy never outlives the drag.
    void SetParentFrame(CXFrame* parent) override;
    void SetHostWindow(CXWindow* window) override;
    void SetEnabled(BOOL enabled) override;
    void SetParentEnabled(BOOL enabled) override;

    virtual int BeginDrag();
    virtual int OnDragMove();
    virtual int EndDrag();
    virtual HRESULT GetItemRect(RECT* out);
    // Renders the item into the drag image and shows it in the drag window
    // at the item's screen rect.
    virtual HRESULT BuildDragImage();

    // Stores the flag, suppresses or restores painting of the subtree; with
    // 0 it destroys the drag window. Frees the drag image in every case.
    void SetDragging(int dragging);
    int IsDragging() const { return m_dragging; }
    POINT GetGrabOffset() const { return m_grabOffset; }
    // The floating window while a drag shows one; no added reference.
    CLayerdWindow* GetDragWindow() const { return m_dragWindow; }

protected:
    // Puts the drag window over the item's current screen rect.
    void MoveDragWindow();
    void FreeDragImage();
    void DestroyDragWindow();
    // Ends a drag without events when the item can no longer be dragged.
    void AbandonDrag();

    int m_dragging = 0;
    POINT m_grabOffset = {0, 0};
    HDC m_dragDC = nullptr;
    HBITMAP m_dragBitmap = nullptr;
    HGDIOBJ m_dragOldBitmap = nullptr;
    CLayerdWindow* m_dragWindow = nullptr;
};
