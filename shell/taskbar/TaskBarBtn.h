// CTaskBarBtn: the managed window "ZQTaskBarBtn" fitted into the taskbar. It
// keeps itself in place through a placement strategy, follows the taskbar
// (a one-second check and the launcher thread's messages 2024-2028),
// re-installs the hook when Explorer restarts, owns the hotkeys' lifetime,
// opens the panel on a click or a rest of the mouse, shows its context menu
// and carries out the command lines of its own start and of later starts.
#pragma once
#include <deque>
#include <string>

#include "element/ObserverTemplates.h"
#include "wndmgr/InnerWnd.h"

class ILauncherStrategy;
class CTaskBarBtnContainer;
class CTaskBarBtnItem;

class CTaskBarBtn : public CInnerWnd {
public:
    // {D206E7AD-7330-4236-B22D-8B0ACB98F9FC}
    static constexpr GUID ClassId = {
        0xD206E7AD, 0x7330, 0x4236, {0xB2, 0x2D, 0x8B, 0x0A, 0xCB, 0x98, 0xF9, 0xFC}};

    enum Timer : UINT_PTR { kCheckTimer = 3024, kInstallStatTimer = 3025 };
    // Posted to itself for each accepted hand-over, so the sender's wait
    // ends at once whatever the command line then does.
    static const UINT UM_RUN_HANDED_OVER = WM_APP + 0x124;
    // Longest handed-over command line accepted, in characters with the
    // terminator: the longest a Windows command line can be.
    static const size_t kMaxHandOverChars = 32768;

    CTaskBarBtn();
    ~CTaskBarBtn() override;
    QL_ELEMENT_QUERY(CTaskBarBtn, CInnerWnd)
    const wchar_t* GetWndClassName() override { return L"ZQTaskBarBtn"; }

    // Runs the command line's actions now when the main item exists, else
    // as soon as the first relayout made it. 0 without a container.
    int HandleCommandLine() override;

    void RelayoutItems();
    // True when the command line asked for an action (InstOk, or Start with
    // a value it knows), whether or not a gate then held it back.
    bool RunCommandLineActions();
    void ShowContextMenu();
    static void BringToForeground(HWND window);

    ILauncherStrategy* GetStrategy() const { return m_strategy; }
    CTaskBarBtnContainer* GetContainer() const { return m_container; }
    bool IsCommandLinePending() const { return m_pendingCommandLine != 0; }

    // The text of a WM_COPYDATA that is a handed-over command line (dwData
    // 1824, an even size within the limit, a terminator inside it); false
    // for anything else, read without passing the buffer.
    static bool ReadHandedOverText(const COPYDATASTRUCT* data, std::wstring* text);

    BEGIN_MSG_MAP(CTaskBarBtn)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_CLOSE, OnClose)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    MESSAGE_HANDLER(WM_COPYDATA, OnCopyData)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_RANGE_HANDLER(2024, 2027, OnLauncherMove)
    MESSAGE_HANDLER(2028, OnStartButtonClicked)
    MESSAGE_HANDLER(11110, OnHandOverDone)
    MESSAGE_HANDLER(UM_RUN_HANDED_OVER, OnRunHandedOver)
    MESSAGE_HANDLER(TaskbarCreatedMessage(), OnTaskbarCreated)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    // Never 0, so an unregistered message matches no real one.
    UINT TaskbarCreatedMessage() const { return m_taskbarCreated ? m_taskbarCreated : 0xFFFFFFFFu; }

    LRESULT OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnSysCommand(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCopyData(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnTimer(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLauncherMove(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnStartButtonClicked(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnHandOverDone(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnRunHandedOver(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnTaskbarCreated(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);

    void CreateStrategy();
    void BindContainer();
    void CheckEdge(int reason);
    void RaiseAboveTaskbar();
    // Re-installs the hook when the last install is a minute old; true when
    // it did.
    bool ReinstallHookIfDue();
    int OnItemEvent(int id, CXFrame* sender, int param);
    int OnGeneralNotify(std::wstring name, int param);
    void OnMenuCommand(int id);

    CTaskBarBtnContainer* m_container = nullptr;
    TXEventObserverObj<CTaskBarBtn> m_itemObserver;
    TGeneralObserverObj<CTaskBarBtn> m_notifyObserver;
    ILauncherStrategy* m_strategy = nullptr;
    int m_lastEdge = 0;
    int m_lastSmallIcons = 0;
    int m_startBtnMode = 0;
    int m_pendingCommandLine = 0;
    UINT m_taskbarCreated = 0;
    // A "TaskbarCreated" within the minute: the hook goes in on a later tick.
    bool m_reinstallDue = false;
    // Handed-over command lines waiting for their posted turn.
    std::deque<std::wstring> m_handedOver;
    // The last handed-over command line asked for an action, so the 11110
    // that follows it does not toggle the panel away again.
    bool m_actionFromHandOver = false;
};
