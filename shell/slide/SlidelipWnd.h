// CSlidelipWnd: a managed window that opens beside its parent panel and
// slides its content frame out of the panel's edge, 12 pixels every 10 ms,
// on the left of the panel when the work area has room there, else on the
// right; it slides back into the panel before it hides. Such windows live
// in a list (the process's is GetSlideWndRegistry) so that the panel can
// show one and slide the others back. A derived class binds the content,
// background and mask frames. The window manager holds a sliding window
// for the life of the process: closing one never destroys it.
#pragma once
#include <list>

#include "skin/SkinWnd.h"
#include "wndmgr/InnerWnd.h"

class CXFrame;
class CZenpaImage;
class CSlidelipWnd;

typedef std::list<CSlidelipWnd*> SlideWndList;

class CSlidelipWnd : public CInnerWnd, public CSkinWnd {
public:
    enum : UINT_PTR { kSlideOutTimer = 1, kSlideBackTimer = 2 };
    static const int kStep = 12;
    static const UINT kTickPeriod = 10;
    // Placement against the panel's window rectangle: the panel's shadow
    // edge and the offset of its right edge.
    static const int kShadowEdge = 7;
    static const int kRightOffset = 671;
    static const int kTopOffset = 14;

    // Registers with the manager (when given), joins the skin manager's
    // windows and the list (when given) and loads the shadow picture.
    CSlidelipWnd(IWndMgr* manager, SlideWndList* list, const wchar_t* name);
    // Leaves the list and the skin manager's windows.
    ~CSlidelipWnd() override;

    BOOL Show() override;
    int Hide() override;
    void OnSkinChanged() override;
    virtual void OnBeforeShow() {}
    virtual void OnBeforeHide() {}

    // 1 when the window fits left of its parent inside the work area.
    int IsLeftSide();
    void PlaceBesideParent();
    // A shown window starts sliding back (and hides once it is in).
    void SlideBack();

    bool IsShown() const { return m_shown; }
    bool IsSliding() const { return m_sliding; }
    int GetSlideOffset() const { return m_offset; }
    CXFrame* GetContentFrame() const { return m_content; }  // no added reference
    CXFrame* GetBackgroundFrame() const { return m_background; }
    CXFrame* GetMaskFrame() const { return m_mask; }
    CZenpaImage* GetShadowImage() const { return m_shadow; }
    SIZE GetSkinBackgroundSize() const { return SIZE{m_skinWidth, m_skinHeight}; }

    BEGIN_MSG_MAP(CSlidelipWnd)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTestSlide)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommandSlide)
    MESSAGE_HANDLER(WM_CLOSE, OnCloseSlide)
    MESSAGE_HANDLER(WM_TIMER, OnTimerSlide)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnDoubleClickSlide)
    CHAIN_MSG_MAP(CInnerWnd)
    END_MSG_MAP()

protected:
    // Holds a reference on each; null is allowed.
    void SetSlideFrames(CXFrame* content, CXFrame* background, CXFrame* mask);
    // The window timers; tests drive them with WM_TIMER instead.
    virtual void StartTimer(UINT_PTR id, UINT elapse);
    virtual void StopTimer(UINT_PTR id);
    void OnSysClose(LPARAM lParam);
    void OnSlideTimer(UINT_PTR id);
    int Width() const;
    int Height() const;
    HWND ParentHwnd() const;
    // The content hidden by `hidden` pixels against the panel's side.
    void SetContentMargin(int hidden, bool left);
    void SetSkinMargins(bool left);
    void RelayoutRoot();
    void FocusParent();

    LRESULT OnNcHitTestSlide(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnSysCommandSlide(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCloseSlide(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimerSlide(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDoubleClickSlide(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

    CXFrame* m_content = nullptr;
    CXFrame* m_background = nullptr;
    CXFrame* m_mask = nullptr;
    CZenpaImage* m_shadow = nullptr;
    int m_skinWidth = 0;
    int m_skinHeight = 0;
    int m_offset = 0;
    bool m_shown = false;
    bool m_sliding = false;
    SlideWndList* m_list = nullptr;
};

// The process's list of sliding windows, made on first use.
SlideWndList* GetSlideWndRegistry();
// Hides every other window of the list, then shows the given one.
void ShowOnlySlideWnd(SlideWndList* list, CSlidelipWnd* wnd);
// Every shown window of the list starts sliding back.
void SlideAllBack(SlideWndList* list);
