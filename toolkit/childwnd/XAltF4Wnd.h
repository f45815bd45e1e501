// CXAltF4Wnd: a CXWindow that Alt+F4 does not close (WM_SYSCOMMAND SC_CLOSE
// with lParam 0 is swallowed); the pop-up of the layered fields and the base
// of the web window.
#pragma once
#include "window/XWindow.h"

class CXAltF4Wnd : public CXWindow {
public:
    // {B9F39267-1601-4743-8410-11F889184FE9}
    static constexpr GUID ClassId = {
        0xB9F39267, 0x1601, 0x4743, {0x84, 0x10, 0x11, 0xF8, 0x89, 0x18, 0x4F, 0xE9}};

    QL_ELEMENT_QUERY(CXAltF4Wnd, CXWindow)

    BEGIN_MSG_MAP(CXAltF4Wnd)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    CHAIN_MSG_MAP(CXWindow)
    END_MSG_MAP()

protected:
    LRESULT OnSysCommand(UINT, WPARAM wp, LPARAM lp, BOOL& handled) {
        if (wp == SC_CLOSE && lp == 0) return 0;
        handled = FALSE;
        return 0;
    }
};
