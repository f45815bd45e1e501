// CXFloatWnd: a plain (not layered) pop-up that hides itself when a mouse
// button is pressed outside it or the application loses activation. While
// shown it is a message filter of the thread's registered message loop, so
// presses are seen whichever window of the thread they go to; a modal loop
// (CXWindow::DoModal) runs no filters, so there only the loss of activation
// hides it. The window is created by the first Popup and kept.
#pragma once
#include "WlMessageLoop.h"
#include "window/LayerdWindow.h"

class CXFloatWnd : public CLayerdWindow, public wl::CMessageFilter {
public:
    // {75D94C73-C2C0-4441-8949-44D5093B4791}
    static constexpr GUID ClassId = {
        0x75D94C73, 0xC2C0, 0x4441, {0x89, 0x49, 0x44, 0xD5, 0x09, 0x3B, 0x47, 0x91}};

    CXFloatWnd();
    ~CXFloatWnd() override;

    QL_ELEMENT_QUERY(CXFloatWnd, CLayerdWindow)

    // Creates the window when it does not exist (owned by `parent`), places
    // it at (x, y) with width right - x and the height of GetPopupSize,
    // shows it and joins the thread's message loop as a filter (when the
    // thread has one). E_FAIL when the window cannot be made.
    virtual HRESULT Popup(HWND parent, int x, int y, int right);
    // The pop-up's size; nothing in a plain float window (0, 0).
    virtual void GetPopupSize(int* width, int* height);

    // Leaves the thread's message loop and hides the window; E_FAIL, and the
    // window stays shown, when the thread has no message loop object.
    HRESULT HidePopup();

    // A button press outside the window hides the pop-up; the press is never
    // taken, so it still reaches its window.
    BOOL PreTranslateMessage(MSG* msg) override;

    BEGIN_MSG_MAP(CXFloatWnd)
    MESSAGE_HANDLER(WM_ACTIVATEAPP, OnActivateApp)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroyFloat)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

protected:
    // Out of the thread's message loop: a float window that is gone, by
    // whatever route, must never be called by the loop again.
    void LeaveMessageLoop();

    LRESULT OnActivateApp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroyFloat(UINT, WPARAM, LPARAM, BOOL&);
};
