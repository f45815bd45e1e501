// CXLayerChildWnd: what the layered edit and the layered hotkey field share.
// A child window cannot be drawn into a layered window, so the control
// lives in a small pop-up of its own (CXAltF4Wnd, owned by the host window)
// that is kept exactly over the element's place on the screen. The
// element's window is that pop-up; nothing is drawn into the host.
#pragma once
#include "childwnd/XAltF4Wnd.h"
#include "childwnd/XChildWnd.h"

class CXLayerChildWnd : public CXChildWnd {
public:
    ~CXLayerChildWnd() override;

    // Makes the pop-up on the first call, lays out, then moves the pop-up to
    // the element's screen rectangle.
    HRESULT Layout() override;
    // Shows the pop-up each time the element is painted.
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;
    void OnHostMoved() override;
    // Gaps and background are the inner control's.
    void SetGaps(int left, int top, int right, int bottom) override;
    void SetBackground(CXDraw* drawable) override;
    CXDraw* GetBackground() override;

    CXAltF4Wnd* GetPopup() const { return m_popup; }         // no added reference
    CXChildWnd* GetInnerControl() const { return m_inner; }  // no added reference
    HWND GetPopupHwnd() const;

protected:
    // Holds one reference on each.
    CXLayerChildWnd(CXAltF4Wnd* popup, CXChildWnd* inner);
    // The pop-up without a rounded region and with no resize border,
    // WS_POPUP with WS_EX_TOOLWINDOW, owned by the host window; the inner
    // control is its root and makes its own window inside it. Returns the
    // pop-up's handle (the existing one when there is one).
    HWND CreatePopup();
    void MovePopupToElement();

    CXAltF4Wnd* m_popup = nullptr;
    CXChildWnd* m_inner = nullptr;
};
