// CToolTipExWnd: the acceleration window's small layered hint that says
// nothing is selected. It hides itself two seconds after it shows unless
// the pointer rests on it, and at once when the pointer leaves it.
#pragma once
#include "window/LayerdWindow.h"

class CXStatic;

class CToolTipExWnd : public CLayerdWindow {
public:
    // {864E401C-784F-45EE-A900-000A81ED1085}
    static constexpr GUID ClassId = {
        0x864E401C, 0x784F, 0x45EE, {0xA9, 0x00, 0x00, 0x0A, 0x81, 0xED, 0x10, 0x85}};
    enum : UINT_PTR { kHideTimer = 2301 };
    static const UINT kHidePeriodMs = 2000;

    ~CToolTipExWnd() override;
    QL_ELEMENT_QUERY(CToolTipExWnd, CLayerdWindow)

    void ShowTip();
    void HideTip();
    bool IsTipShown() const { return m_shown != 0; }
    bool IsHovered() const { return m_hover != 0; }
    CXStatic* GetTipText() const { return m_tipText; }  // no added reference

    BEGIN_MSG_MAP(CToolTipExWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnSwallow)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMoveTip)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeaveTip)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSwallow(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnMouseMoveTip(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseLeaveTip(UINT, WPARAM, LPARAM, BOOL&);

    CXStatic* m_tipText = nullptr;
    int m_hover = 0;
    int m_shown = 0;
};
