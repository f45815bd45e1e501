// CLoadingWnd ("ZQLoadingWnd"): a pop-up over the panel while the app list
// is loaded for the first time. Its whole look comes from its description;
// it centres itself over its owner, shows itself when made and destroys
// itself after five seconds, or earlier when the app page destroys it once
// the data has come. Alt+F4 does not close it.
#pragma once
#include "window/LayerdWindow.h"

class CLoadingWnd : public CLayerdWindow {
public:
    // {D21525C8-5059-42EF-A54B-3C76405453F2}
    static constexpr GUID ClassId = {
        0xD21525C8, 0x5059, 0x42EF, {0xA5, 0x4B, 0x3C, 0x76, 0x40, 0x54, 0x53, 0xF2}};
    enum : UINT_PTR { kLifeTimer = 1 };
    static const UINT kLifeMs = 5000;

    QL_ELEMENT_QUERY(CLoadingWnd, CLayerdWindow)
    const wchar_t* GetWndClassName() override { return L"ZQLoadingWnd"; }

    BEGIN_MSG_MAP(CLoadingWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&);
};

// Centres the window over its owner, or over the work area of its monitor
// when it has none.
void CenterOverOwnerOrWorkArea(HWND hwnd);
