// COneKeyAcceWnd: the one-key acceleration pop-up beside the panel
// ("ZQOneKeyAcceWnd"). Folded it shows the usage bar with its percentage,
// the clear-memory box and the action button; the pointer on the bar or the
// button unfolds the list of running programs, one row with a check box
// each. One click has the process manager end the ticked programs while the
// bar runs down and back up to the new usage.
#pragma once
#include <string>

#include "contracts/ProcessManager.h"
#include "wndmgr/InnerWnd.h"

class CToolTipExWnd;
class CXButton;
class CXCheckBox;
class CXFrame;
class CXProgressCtrlAC;
class CXStatic;
class CZenpaImage;

class COneKeyAcceWnd : public CInnerWnd, public IProcMgrEventHandler {
public:
    // {9D7F773F-2748-40EF-A173-170DA2BBF146}
    static constexpr GUID ClassId = {
        0x9D7F773F, 0x2748, 0x40EF, {0xA1, 0x73, 0x17, 0x0D, 0xA2, 0xBB, 0xF1, 0x46}};
    enum : UINT_PTR { kMonitorTimer = 2310, kShownTimer = 2311 };
    // Posted to itself by Show: the panel shows itself after its pop-up.
    static const UINT kKeepAboveOwnerMessage = WM_APP + 0x311;
    static const UINT kShownPeriodMs = 1000;
    // The window stands this far right of the panel's left edge, and is this
    // much taller than its folded strip so the list can unfold.
    static const int kPanelOffsetX = 310;
    static const int kListExtraHeight = 100;

    COneKeyAcceWnd();
    ~COneKeyAcceWnd() override;

    QL_ELEMENT_QUERY(COneKeyAcceWnd, CInnerWnd)
    const wchar_t* GetWndClassName() override { return L"ZQOneKeyAcceWnd"; }
    HRESULT PaintBackgroundMask(HDC memDC) override;

    // IInnerWnd
    BOOL Show() override;
    int Hide() override;

    // IProcMgrEventHandler (reached through the process-lifetime relay)
    int OnUsageChanged() override;
    int OnListReady() override;

    // The list.
    void ShowList();
    void HideList();
    HRESULT RefreshAppList();
    void FillAppList();
    void AddRow(int index, BOOL marked, const std::wstring& name, HICON icon);
    void OnButtonEnter();
    bool IsListShown() const { return m_listShown != 0; }

    // The flow.
    int OnElementEvent(int id, CXElement* sender, int param);
    int OnGeneralEvent(std::wstring name, int param);
    void OnTimer(UINT_PTR id);
    HRESULT UpdateMemoryInfo();
    HRESULT UpdateUsageBar();
    void OnOneKeyAcceClick();
    bool HasSelection();
    BOOL DoAccelerate();
    void OnAcceStart();
    void AskDesktopMenu();
    bool IsArmed() const { return m_armed != 0; }
    bool IsLeaveTracking() const { return m_leaveTracking != 0; }
    // Puts the window back above the panel that owns it when it lies below
    // it; true when it had to.
    bool KeepAboveOwner();

    // The parts, as found by name (no added reference; null when missing).
    CXButton* GetButton() const { return m_button; }
    CXFrame* GetAppList() const { return m_appList; }
    CXProgressCtrlAC* GetBar() const { return m_bar; }
    CXStatic* GetProgText() const { return m_progText; }
    CXCheckBox* GetClearMemBox() const { return m_clearMem; }
    CXStatic* GetAppInfo() const { return m_appInfo; }
    CXFrame* GetTitleBar() const { return m_titleBar; }
    CXFrame* GetBottomBar() const { return m_bottomBar; }
    CXFrame* GetInstructionBar() const { return m_instructionBar; }
    CXFrame* GetScrollFrame() const { return m_scrollFrame; }
    CZenpaImage* GetListBackground() const { return m_listBackground; }
    CToolTipExWnd* GetHint() const { return m_hint; }
    IProcessManager* GetManager() const { return m_manager; }

    BEGIN_MSG_MAP(COneKeyAcceWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroyWnd)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTestWnd)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    MESSAGE_HANDLER(WM_TIMER, OnTimerMsg)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMoveWnd)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnSwallow)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeaveWnd)
    MESSAGE_HANDLER(kKeepAboveOwnerMessage, OnKeepAboveOwner)
    CHAIN_MSG_MAP(CInnerWnd)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroyWnd(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTestWnd(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimerMsg(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMoveWnd(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSwallow(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnMouseLeaveWnd(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeepAboveOwner(UINT, WPARAM, LPARAM, BOOL&) {
        KeepAboveOwner();
        return 0;
    }

    // False when a part the window cannot do without is missing.
    bool BuildUI();
    void BuildHint();
    void StartMonitorTimer();
    void CleanAppBoxError();
    void ClearRows();
    // Whether a user action may run now (no file dialog, no modal pop-up).
    static bool ActionsAllowed();
    bool BarAnimating() const;
    void SetButtonState(int state);
    void ReleaseParts();
    int OnFrameEvent(int id, CXFrame* sender, int param);

    CXButton* m_button = nullptr;
    CXFrame* m_appList = nullptr;
    CXProgressCtrlAC* m_bar = nullptr;
    CXStatic* m_progText = nullptr;
    CXCheckBox* m_clearMem = nullptr;
    CXStatic* m_appInfo = nullptr;
    CXFrame* m_titleBar = nullptr;
    CXFrame* m_bottomBar = nullptr;
    CXFrame* m_instructionBar = nullptr;
    CXFrame* m_scrollFrame = nullptr;
    CZenpaImage* m_listBackground = nullptr;
    IProcessManager* m_manager = nullptr;
    TXEventObserverObj<COneKeyAcceWnd> m_eventObserver;
    TGeneralObserverObj<COneKeyAcceWnd> m_generalObserver;
    CToolTipExWnd* m_hint = nullptr;
    int m_listShown = 1;
    int m_refreshPending = 0;
    int m_leaveTracking = 0;
    int m_armed = 0;
};

// The period of the monitor timer for MonitorSecond: 0 and 1 count as one
// second; the milliseconds are worked out in 64 bits and capped at
// USER_TIMER_MAXIMUM, so no setting wraps to a short period.
UINT MonitorTimerPeriodMs(unsigned seconds);
