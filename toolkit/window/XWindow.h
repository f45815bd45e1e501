// CXWindow: the toolkit's top-level window. It hosts one tree of frames
// through its root frame, paints it double-buffered, routes mouse input to
// the frame under the cursor (and its ancestors) as element messages, passes
// keys down the visible tree and runs modal loops.
#pragma once
#include <windows.h>

#include <deque>

#include "WlWindowImpl.h"
#include "element/XElement.h"

class CXFrame;

// Element messages the host delivers to frames (0x5F5 is posted to the
// window itself).
enum : UINT {
    XWM_RELAYOUT = 0x5F5,
    XWM_CLICK = 0x5F6,
    XWM_MOUSEENTER = 0x5F7,
    XWM_MOUSELEAVE = 0x5F8,
    XWM_DRAGBEGIN = 0x5F9,
    XWM_DRAGMOVE = 0x5FA,
    XWM_DRAGEND = 0x5FB,
    XWM_RCLICK = 0x5FD,
};

class CXWindow : public CXElement, public wl::CWindowImpl {
public:
    // {10E763B6-11EC-44BB-A8E9-8E48DF1B7325}
    static constexpr GUID ClassId = {
        0x10E763B6, 0x11EC, 0x44BB, {0xA8, 0xE9, 0x8E, 0x48, 0xDF, 0x1B, 0x73, 0x25}};
    // The window traits of the class (never used by Create, which always
    // passes its own style).
    static const DWORD kTraitsStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

    CXWindow();
    ~CXWindow() override;

    QL_ELEMENT_QUERY(CXWindow, CXElement)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT AddChild(CXElement* child) override;
    HRESULT RemoveChild(CXElement* child) override;
    virtual const wchar_t* GetWndClassName();
    virtual HRESULT Invalidate(int left, int top, int right, int bottom);
    virtual int DoModal(HWND owner, BOOL center, int showCommand);
    virtual void SetAlpha(BYTE alpha);
    virtual BYTE GetAlpha();
    virtual HRESULT OnPaintBackground(HDC memDC);
    virtual HRESULT OnPrePaint(HDC memDC);
    virtual HRESULT OnPostPaint(HDC memDC);
    virtual void SetRoundRegion(int width, int height);

    HWND Create(HWND parent, const RECT* rect, const wchar_t* title, DWORD style, DWORD exStyle,
                UINT_PTR id = 0, void* param = nullptr);
    HRESULT SetRootFrame(CXFrame* frame);
    CXFrame* GetRootFrame() const { return m_root; }
    HRESULT HitTest(int screenX, int screenY, CXFrame** out);
    HRESULT SendToElement(UINT msg, WPARAM wp, LPARAM lp, BOOL* handled, CXFrame* element);
    void AddPendingLayout(CXFrame* frame);
    HRESULT ProcessPendingLayouts();

    // The creation rect from the "Rect" attribute (screen coordinates).
    RECT GetCreateRect() const { return m_createRect; }
    void SetBorderWidths(int left, int top, int right, int bottom);
    void SetRoundCorner(bool on) { m_roundCorner = on ? 1 : 0; }
    bool IsRoundCorner() const { return m_roundCorner != 0; }
    void SetModalResult(int result) { m_modalResult = result; }
    int GetModalResult() const { return m_modalResult; }
    // Ends the modal loop after the message being handled.
    void EndModal(int result) {
        m_modalResult = result;
        m_modalEnd = true;
    }
    bool IsModalEnded() const { return m_modalEnd; }

    BEGIN_MSG_MAP(CXWindow)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_SIZE, OnSizeMsg)
    MESSAGE_HANDLER(WM_PAINT, OnPaintMsg)
    MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnAnswerZero)
    MESSAGE_HANDLER(WM_NCPAINT, OnAnswerZero)
    MESSAGE_HANDLER(WM_NOTIFY, OnAnswerZero)
    MESSAGE_HANDLER(WM_NCCALCSIZE, OnAnswerZero)
    MESSAGE_HANDLER(WM_NCACTIVATE, OnNcActivate)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
    MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    MESSAGE_HANDLER(WM_NCMOUSEMOVE, OnMouseMove)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
    MESSAGE_HANDLER(WM_NCMOUSELEAVE, OnMouseLeave)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
    MESSAGE_HANDLER(WM_NCLBUTTONUP, OnLButtonUp)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDblClk)
    MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
    MESSAGE_HANDLER(WM_RBUTTONUP, OnRButtonUp)
    MESSAGE_HANDLER(WM_MOUSEWHEEL, OnMouseWheel)
    MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
    MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    MESSAGE_HANDLER(XWM_RELAYOUT, OnRelayout)
    MESSAGE_HANDLER(WM_SHOWWINDOW, OnShowWindow)
    MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
    MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

protected:
    void GetWndClassInfo(wl::CWndClassInfo& info) override;
    HRESULT OnPaint(HDC hdc, const RECT& paintRect);
    void OnSize(UINT type, int width, int height);
    // Makes the root take the client rect when it differs; true when it did.
    bool FitRootToClient();
    void ReleaseElements();

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSizeMsg(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaintMsg(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPrintClient(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnAnswerZero(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnNcActivate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDblClk(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseWheel(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRelayout(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnShowWindow(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnWindowPosChanged(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM, BOOL&);

    // Delivers to the element only (observers, then the element).
    void DeliverToElement(UINT msg, WPARAM wp, LPARAM lp, BOOL* handled, CXFrame* element);
    // Delivers to the element's ancestors with the element as sender.
    void DeliverToAncestors(UINT msg, WPARAM wp, LPARAM lp, BOOL* handled, CXFrame* element);
    // Element and ancestors, when the element is enabled.
    void DeliverWithAncestors(UINT msg, WPARAM wp, LPARAM lp, CXFrame* element);
    CXFrame* HitTestCursor();  // with a reference, or null

    CXFrame* m_root = nullptr;
    CXFrame* m_pressed = nullptr;
    CXFrame* m_hovered = nullptr;
    CXFrame* m_rightPressed = nullptr;
    int m_dragging = 0;
    RECT m_createRect = {0, 0, 0, 0};
    POINT m_downPoint = {0, 0};
    POINT m_rightDownPoint = {0, 0};
    std::deque<CXFrame*> m_pendingLayouts;
    int m_layoutInProgress = 0;
    int m_borderLeft = 8, m_borderTop = 8, m_borderRight = 8, m_borderBottom = 8;
    int m_roundCorner = 1;
    bool m_tracking = false;
    TRACKMOUSEEVENT m_trackEvent;
    int m_buttonUpInProgress = 0;
    int m_modalResult = 1;
    bool m_modalEnd = false;
    BYTE m_alpha = 255;
};
