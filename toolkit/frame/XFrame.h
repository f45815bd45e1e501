// CXFrame: the visual element of the toolkit. A rectangle relative to its
// parent frame, an ordered list of child frames (one reference each), two
// background drawables, visibility and enabled state inherited by children,
// alpha, layout hints read by the dock layout, cursor and hit-test value,
// tooltip, resize border and message observers.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "element/XElement.h"

class CXDraw;
class CXWindow;

// Children are owned through references and know their parent by a plain pointer, so a parent must
// clear that pointer before it lets a child go. Derived containers place their children by
// overriding Layout and then calling the base version, which carries the pass down the tree.
class CXFrame : public CXElement {
public:
    // {986D2768-F3E7-4A4D-8D41-2206AC4EB159}
    static constexpr GUID ClassId = {
        0x986D2768, 0xF3E7, 0x4A4D, {0x8D, 0x41, 0x22, 0x06, 0xAC, 0x4E, 0xB1, 0x59}};

    CXFrame();
    ~CXFrame() override;

    QL_ELEMENT_QUERY(CXFrame, CXElement)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT AddChild(CXElement* child) override;
    HRESULT RemoveChild(CXElement* child) override;
    HRESULT FindByName(const std::wstring& name, CXElement** out) override;
    int FireEvent(int id, int param) override;

    // Tree.
    virtual HRESULT AppendFrame(CXFrame* child);
    // Gives up the list's reference, so a caller that wants to use the frame afterwards must hold
    // one of its own.
    virtual HRESULT RemoveFrame(CXFrame* child);
    // An index out of range is ignored and still returns S_OK.
    virtual HRESULT RemoveFrameAt(int index);
    virtual HRESULT InsertFrame(CXFrame* child, int index);
    virtual HRESULT MoveFrame(CXFrame* child, int index);
    virtual HRESULT RemoveAllFrames();
    virtual int GetFrameCount();
    // Returns null for an index out of range.
    virtual CXFrame* GetFrame(int index);  // no added reference
    virtual HRESULT Layout();

    // Geometry; none of these lays out or repaints.
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual RECT GetRect();
    virtual void MoveTo(int x, int y);
    virtual POINT GetPos();
    // Moves the right edge and keeps the left one.
    virtual void SetWidth(int width);
    virtual int GetWidth();
    virtual void SetHeight(int height);
    virtual int GetHeight();
    virtual void SetMargin(int left, int top, int right, int bottom);
    virtual RECT GetMargin();
    virtual void SetParentFrame(CXFrame* parent);
    virtual CXFrame* GetParentFrame();  // no added reference
    virtual void SetHostWindow(CXWindow* window);
    virtual CXWindow* GetHostWindow();  // no added reference
    // Holds the value from the last layout pass; after SetRect or MoveTo it stays old until the
    // next one.
    virtual RECT GetAbsRect();
    virtual HRESULT Detach();
    virtual void SetBackground(CXDraw* drawable);
    virtual CXDraw* GetBackground();  // no added reference
    virtual void SetBackground2(CXDraw* drawable);
    virtual CXDraw* GetBackground2();  // no added reference
    virtual int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);
    virtual HRESULT Paint(HDC hdc, int left, int top, int right, int bottom);
    virtual HWND GetHostHwnd();
    virtual void SetVisible(BOOL visible);
    // The effective state: TRUE only when the frame's own flag and the one passed down by its
    // parent are both set.
    virtual BOOL IsVisible();
    // Called by the parent with its effective state. A root frame has no parent to do so and needs
    // the call from its owner before it counts as visible.
    virtual void SetParentVisible(BOOL visible);
    virtual void SetEnableDrag(BOOL enable);
    virtual BOOL IsDragEnabled();
    virtual void SetAlpha(int alpha);
    virtual SIZE GetDesiredSize();
    virtual void SetEnabled(BOOL enabled);
    virtual BOOL IsEnabled();
    virtual void SetParentEnabled(BOOL enabled);
    virtual void OnHostMoved();
    virtual void OnHostShow(BOOL show);
    virtual int CompareFrames(CXFrame* a, CXFrame* b);
    virtual bool IsAfter(CXFrame* other);
    virtual int OnPageCommand(std::wstring command, int param);
    virtual int OnBeginDrag(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);
    virtual int OnDragging(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);
    virtual int OnEndDrag(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);
    virtual int SetFocusElement(int unused = 0);
    // Runs after the children have been told. It follows a change of either flag, so the effective
    // state may be the same as before: showing a frame under a hidden parent also calls it.
    virtual void OnVisibleChanged();

    // Non-virtual helpers.
    int IndexOfFrame(CXFrame* child) const;
    // FindByName typed as a frame; the result carries a reference.
    HRESULT FindFrameByName(const std::wstring& name, CXFrame** out);
    void UpdateAbsRect();
    RECT GetScreenRect();
    // Does nothing without a parent, since the rectangle is stored relative to one.
    void SetScreenRect(int left, int top, int right, int bottom);
    void SetSuppressDraw(BOOL suppress);
    BOOL IsSuppressDraw() const { return m_suppressDraw; }
    void Invalidate();
    // For when positions moved but the arrangement of children still holds; Relayout arranges them
    // again.
    void LayoutSubtree();
    void RequestRelayout();
    void Relayout();
    HRESULT AddMessageObserver(IMessageObserver* observer);
    HRESULT RemoveMessageObserver(IMessageObserver* observer);
    int NotifyMessageObservers(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                               BOOL* handled);
    void ForwardToChildren(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);
    void BroadcastToChildren(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);
    bool UpdateCursor();

    // Tooltip, border resize and focus.
    void SetToolTip(const std::wstring& text) { m_toolTip = text; }
    std::wstring GetToolTip() const { return m_toolTip; }
    HWND GetToolTipWindow() const { return m_toolTipWnd; }
    void ShowToolTip(int x, int y);
    void HideToolTip();
    // The tip's window goes at once, shown or not.
    void DestroyToolTipWindow();
    int HitBorderZone();
    bool IsFocusElement();

    // Plain fields.
    BOOL IsOwnVisible() const { return m_visible; }
    BOOL IsParentVisible() const { return m_parentVisible; }
    BOOL IsOwnEnabled() const { return m_enabled; }
    int GetData() const { return m_data; }
    void SetData(int data) { m_data = data; }
    BYTE GetAlpha() const { return m_alpha; }
    BOOL IsAutoHeight() const { return m_autoHeight; }
    void SetAutoHeight(BOOL on) { m_autoHeight = on; }
    BOOL IsAutoWidth() const { return m_autoWidth; }
    void SetAutoWidth(BOOL on) { m_autoWidth = on; }
    int GetDockType() const { return m_dockType; }
    void SetDockType(int type) { m_dockType = type; }
    int GetMarginType() const { return m_marginType; }
    void SetMarginType(int type) { m_marginType = type; }
    BOOL IsLayoutDirty() const { return m_layoutDirty; }
    BOOL IsSensitiveChildSize() const { return m_sensitiveChildSize; }
    void SetSensitiveChildSize(BOOL on) { m_sensitiveChildSize = on; }
    int GetNCHittest() const { return m_ncHitValue; }
    void SetNCHittest(int value) { m_ncHitValue = value; }
    int GetCursorType() const { return m_cursorType; }
    void SetCursorType(int type) { m_cursorType = type; }
    RECT GetBorderWidths() const { return m_border; }
    void SetBorderWidths(int left, int top, int right, int bottom);
    int GetBorderZone() const { return m_borderZone; }
    SIZE GetMinSize() const { return m_minSize; }
    void SetMinSize(int width, int height);
    COLORREF GetBorderColor() const { return m_borderColor; }
    void SetBorderColor(COLORREF color) { m_borderColor = color; }

protected:
    bool HasResizeBorder() const;
    void InvalidateRect(const RECT& rect);

    // One reference per entry and no duplicates. The order matters: a dock panel gives space to
    // earlier children first.
    std::vector<CXFrame*> m_children;
    // Not counted; RemoveFrame, RemoveAllFrames and Detach reset it.
    CXFrame* m_parent = nullptr;
    // A cache of the parent's host, not counted. It has to be dropped when the frame leaves its
    // tree, or it would outlive the window.
    CXWindow* m_hostWindow = nullptr;
    // Relative to the parent's top left corner.
    RECT m_rect = {0, 0, 0, 0};
    // Derived from m_rect and the parent's absolute rectangle by UpdateAbsRect; repaint requests
    // use it.
    RECT m_absRect = {0, 0, 0, 0};
    RECT m_margin = {0, 0, 0, 0};
    // Both backgrounds hold a reference, released when they are replaced or the frame is
    // destroyed.
    CXDraw* m_background = nullptr;
    CXDraw* m_background2 = nullptr;
    BOOL m_visible = TRUE;
    // Starts FALSE, so a new frame is not visible until a visible parent takes it in, and adding
    // it there triggers OnVisibleChanged.
    BOOL m_parentVisible = FALSE;
    int m_data = 0;
    BOOL m_dragEnabled = FALSE;
    BYTE m_alpha = 255;
    // With either automatic flag set, a dock panel takes that dimension from GetDesiredSize
    // instead of the current rectangle.
    BOOL m_autoHeight = FALSE;
    BOOL m_autoWidth = FALSE;
    // The value of XDOCK_FILL, so a frame with no dock type set takes all the space left in a dock
    // panel.
    int m_dockType = 4;
    // Set while a layout is pending; it keeps RequestRelayout from queuing the frame twice.
    BOOL m_layoutDirty = FALSE;
    // When set, a child's Relayout is passed up to this frame.
    BOOL m_sensitiveChildSize = FALSE;
    int m_ncHitValue = HTCLIENT;
    int m_cursorType = 0;
    std::vector<IMessageObserver*> m_messageObservers;
    BOOL m_suppressDraw = FALSE;
    // One non-zero side is enough for HasResizeBorder to report a border.
    RECT m_border = {0, 0, 0, 0};
    int m_borderZone = 0;
    SIZE m_minSize = {80, 80};
    // While this is empty ShowToolTip creates no window.
    std::wstring m_toolTip;
    HWND m_toolTipWnd = nullptr;
    // In a dock panel, 1 centres a top or bottom child across and 2 centres a left or right child
    // vertically. A fill child reads the value as bits, so 3 centres it both ways.
    int m_marginType = 0;
    COLORREF m_borderColor = 0;
    BOOL m_enabled = TRUE;
    // Starts TRUE, unlike m_parentVisible, so a frame without a parent is enabled.
    BOOL m_parentEnabled = TRUE;
};
