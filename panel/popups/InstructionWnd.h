// CInstructionWnd ("ZQInstructionWnd"): a guide pop-up over the panel. It
// watches the panel every 100 ms and closes itself once the panel is gone
// or hidden; Alt+F4 and its "BtnClose" close it too. Closing hides it and
// ends a modal run with result 2. While one exists the loading pop-up is
// not shown.
#pragma once
#include <string>

#include "window/LayerdWindow.h"

class CXFrame;

class CInstructionWnd : public CLayerdWindow {
public:
    // {F5B2740A-5716-4F7D-91D8-17BECBF9AEF7}
    static constexpr GUID ClassId = {
        0xF5B2740A, 0x5716, 0x4F7D, {0x91, 0xD8, 0x17, 0xBE, 0xCB, 0xF9, 0xAE, 0xF7}};
    enum : UINT_PTR { kPanelWatchTimer = 1 };
    static const UINT kPanelWatchMs = 100;

    CInstructionWnd();
    ~CInstructionWnd() override;

    QL_ELEMENT_QUERY(CInstructionWnd, CLayerdWindow)
    const wchar_t* GetWndClassName() override { return L"ZQInstructionWnd"; }

    void Close();
    int OnElementEvent(int id, CXFrame* sender, int param);
    CXFrame* GetBtnClose() const { return m_btnClose; }  // no added reference

    BEGIN_MSG_MAP(CInstructionWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, BOOL&);
    void ReleaseParts();

    CXFrame* m_btnClose = nullptr;
    TXEventObserverObj<CInstructionWnd> m_observer;
};
