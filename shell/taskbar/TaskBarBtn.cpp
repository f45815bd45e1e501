/*
 * Runs the button window: it turns timers, launcher messages, notifications and item events into
 * placement, relayout and panel actions. OnCreate makes the strategy, binds the container and then
 * runs CheckEdge, which needs both. CheckEdge compares the taskbar's edge and icon size with the
 * last ones seen and calls RelayoutItems on a change, which replaces the item and resizes the
 * window. A command line that arrives before the item exists is remembered in m_pendingCommandLine
 * and run by the next relayout. The hook's re-installation likewise waits in m_reinstallDue for a
 * timer tick.
 */
#include "taskbar/TaskBarBtn.h"

#include "CommandLine.h"
#include "OSVersion.h"
#include "TaskbarWindows.h"
#include "Options.h"
#include "hook/LauncherProtocol.h"
#include "hotkey/HotkeyMgr.h"
#include "launcher/LauncherEvents.h"
#include "notify/GeneralNotify.h"
#include "placement/LauncherStrategy.h"
#include "singletons/Singletons.h"
#include "startup/InstanceProtocol.h"
#include "taskbar/HeldElement.h"
#include "taskbar/InstallStat.h"
#include "taskbar/PanelAccess.h"
#include "taskbar/TaskBarBtnContainer.h"
#include "taskbar/TaskBarBtnItem.h"
#include "taskbar/TaskBarBtnLayout.h"
#include "taskbar/TaskbarState.h"

namespace {

const wchar_t* const kNotifications[] = {L"OnUpdateItem", L"OnShowDot", L"OnStartOrv", L"OnMsgSet"};
// Compared with <=, so an install 59999 ms ago still blocks the next one and 60000 ms lets it
// through.
const DWORD kReinstallIntervalMs = 59999;

}  // namespace

CTaskBarBtn::CTaskBarBtn()
    : CInnerWnd(GetWndMgr(), L"ZQTaskBarBtn"),
      m_itemObserver(this, &CTaskBarBtn::OnItemEvent),
      m_notifyObserver(this, &CTaskBarBtn::OnGeneralNotify) {
    for (const wchar_t* name : kNotifications) AddGeneralObserver(name, &m_notifyObserver);
}

CTaskBarBtn::~CTaskBarBtn() {
    // The observer is a member passed by address, so each registration from the constructor must
    // be undone before the object goes.
    for (const wchar_t* name : kNotifications) RemoveGeneralObserver(name, &m_notifyObserver);
    if (m_hWnd) ::KillTimer(m_hWnd, kCheckTimer);
    CHotkeyMgr::GetInstance().UnregisterAll();
    if (m_strategy) m_strategy->Destroy();
    m_strategy = nullptr;
    if (m_container) {
        // Counts through the ids, so the four item events must keep consecutive values, 6000 to
        // 6003.
        for (int id = kTaskBarItemClick; id <= kTaskBarItemClickUnarmed; ++id)
            m_container->RemoveEventObserver(id, &m_itemObserver);
        m_container->Release();
    }
}

LRESULT CTaskBarBtn::OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    // The layered window sets itself up first; the button's steps follow.
    LRESULT result = 0;
    CLayerdWindow::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, result, 0);

    // The id is only known at run time; the message map reads it from this member to recognise
    // Explorer's broadcast of a new taskbar.
    m_taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    CreateStrategy();
    BindContainer();
    // The first edge check at once rather than a second later: it makes the
    // main item, so the start-up command line that the factory hands over
    // right after creation finds it.
    CheckEdge(kReasonCreateOrTimer);
    ::SetTimer(m_hWnd, kCheckTimer, 1000, nullptr);
    ::SetTimer(m_hWnd, kInstallStatTimer, 3000, nullptr);
    CHotkeyMgr& hotkeys = CHotkeyMgr::GetInstance();
    hotkeys.RegisterShowPanelHotkey();
    hotkeys.RegisterShowUrlHotkey();
    hotkeys.RegisterScreenShotHotkey();
    return 0;
}

LRESULT CTaskBarBtn::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    ::KillTimer(m_hWnd, kCheckTimer);
    CHotkeyMgr::GetInstance().UnregisterAll();
    handled = FALSE;  // the layered window frees its own parts too
    return 0;
}

LRESULT CTaskBarBtn::OnSysCommand(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    // Alt+F4 would leave the program running without its button: the exit
    // command is the only way out.
    if ((wParam & 0xFFF0) == SC_CLOSE && lParam == 0) return 0;
    handled = FALSE;
    return 0;
}

void CTaskBarBtn::CreateStrategy() {
    m_startBtnMode = GetStartBtnMode();
    ILauncherStrategy* strategy = CreateLauncherStrategy(m_startBtnMode, GetOSVersionCode());
    // When no strategy can be made, the one already in use stays.
    if (!strategy) return;
    strategy->Attach(m_hWnd);
    if (m_strategy) m_strategy->Destroy();
    m_strategy = strategy;
}

void CTaskBarBtn::BindContainer() {
    CXFrame* root = GetRootFrame();
    CXFrame* found = nullptr;
    if (!root || root->FindFrameByName(L"TaskBarBtnContainer", &found) != S_OK || !found) return;
    // QueryElement adds a reference of its own, so the one from the search is given back at once,
    // even when the frame is of another class.
    CTaskBarBtnContainer* container = QueryElement<CTaskBarBtnContainer>(found);
    found->Release();
    if (!container) return;
    // Binding the same container again drops the extra reference and leaves before the observers
    // would be added a second time.
    if (container == m_container) {
        container->Release();
        return;
    }
    if (m_container) m_container->Release();
    m_container = container;  // the query's reference is the one kept
    for (int id = kTaskBarItemClick; id <= kTaskBarItemClickUnarmed; ++id)
        m_container->AddEventObserver(id, &m_itemObserver);
}

void CTaskBarBtn::CheckEdge(int reason) {
    if (m_strategy) {
        const int edge = static_cast<int>(m_strategy->GetTaskBarPos());
        const int small = IsTaskbarSmallIcons() ? 1 : 0;
        // Edge 0 brings no relayout, whatever the icon size. m_lastEdge starts at 0, so the first
        // check that finds, say, edge 3 lays the items out; a second later the same edge and icon
        // size change nothing.
        if (edge != 0 && (edge != m_lastEdge || small != m_lastSmallIcons)) {
            m_lastEdge = edge;
            m_lastSmallIcons = small;
            RelayoutItems();
        }
    }
    // Comes after the relayout, which may resize the window but leaves its position alone.
    PlaceButton(m_strategy, reason);
    RaiseAboveTaskbar();
}

void CTaskBarBtn::RaiseAboveTaskbar() {
    // The taskbar can come over the button without moving (its Start button
    // restacked, a window of its own raised): a button the user cannot click
    // is raised again on the next check, whatever the reason.
    if (!::IsWindowVisible(m_hWnd)) return;
    HWND under = GetWindowAtButtonCentre(m_hWnd);
    HWND tray = FindShellTrayWnd();
    if (!under || !tray || under == m_hWnd) return;
    DWORD underPid = 0, trayPid = 0;
    ::GetWindowThreadProcessId(under, &underPid);
    ::GetWindowThreadProcessId(tray, &trayPid);
    // Raised only over a window of the taskbar's own process. Another program's window covering
    // the button, such as a full-screen one, is left on top.
    if (underPid == trayPid)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CTaskBarBtn::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&) {
    if (wParam == kCheckTimer) {
        // Tries again on each tick while a re-installation that came too early is still waiting.
        if (m_reinstallDue) ReinstallHookIfDue();
        CheckEdge(kReasonCreateOrTimer);
    } else if (wParam == kInstallStatTimer) {
        ::KillTimer(m_hWnd, kInstallStatTimer);
        ReportInstallStat();
    }
    return 0;
}

LRESULT CTaskBarBtn::OnLauncherMove(UINT msg, WPARAM, LPARAM, BOOL&) {
    static const int kReasons[] = {kReasonTrayMoved, kReasonTrayMoving, kReasonBandMoved,
                                   kReasonBandMoving};
    // The message map lets 2024 to 2027 in here, so the index runs from 0 to 3: message 2026 gives
    // kReasonBandMoved. A wider range in the map needs more entries in the table.
    CheckEdge(kReasons[msg - 2024]);
    return 0;
}

LRESULT CTaskBarBtn::OnStartButtonClicked(UINT, WPARAM, LPARAM, BOOL&) {
    if (m_startBtnMode != 0) OpenMainWndByNotify();
    return 0;
}

LRESULT CTaskBarBtn::OnHandOverDone(UINT, WPARAM, LPARAM, BOOL&) {
    // A handed-over command line that asked for an action has been carried
    // out; toggling the panel now would undo what it showed.
    if (m_actionFromHandOver) {
        // Spent by this one message, so a later start that asks for no action toggles the panel
        // again.
        m_actionFromHandOver = false;
        return 0;
    }
    OpenMainWndByNotify();
    return 0;
}

bool CTaskBarBtn::ReinstallHookIfDue() {
    const DWORD now = GetTickCount();
    // 0 means no install is recorded, and the hook goes in without a wait. Across a wrap the
    // subtraction still holds: last 4294967000 and now 60000 give 60296 ms, which is long enough.
    const DWORD last = GetRestartTime();
    // Unsigned: a tick count that wrapped, or one from an earlier boot,
    // still counts as long ago.
    if (last != 0 && static_cast<DWORD>(now - last) <= kReinstallIntervalMs) return false;
    if (m_reinstallDue && FindWindowW(launcher::kLauncherWndClass, nullptr)) {
        // The hook came back by itself (another install): nothing to redo.
        m_reinstallDue = false;
        return false;
    }
    InstallTaskBarHook();
    SetRestartTime(now);
    m_reinstallDue = false;
    return true;
}

LRESULT CTaskBarBtn::OnTaskbarCreated(UINT, WPARAM, LPARAM, BOOL&) {
    // Cleared before the call, because with the flag set ReinstallHookIfDue takes an existing
    // launcher window as proof that the hook is back. After a new broadcast only the time since
    // the last install decides.
    m_reinstallDue = false;
    if (!ReinstallHookIfDue()) m_reinstallDue = true;
    return 0;
}

void CTaskBarBtn::RelayoutItems() {
    if (!m_container) return;
    // The command line's actions below can run handlers that drop the last outside reference to
    // this window.
    CHeldElement hold(this);
    if (m_pendingCommandLine) {
        // Cleared before the actions run, so a relayout they cause does not run them a second
        // time.
        m_pendingCommandLine = 0;
        RunCommandLineActions();
    }
    // The item is rebuilt rather than adjusted, because its layout mode is chosen when it is
    // created.
    m_container->RemoveAllItems();
    const int stackType = GetTaskbarEdgeClass(m_strategy) == kEdgeClassVertical ? 0 : 1;
    if (stackType != m_container->GetStackType()) {
        XAttributeMap attributes;
        attributes.SetText("StackType", std::to_wstring(stackType));
        m_container->SetAttribute(&attributes);
    }
    if (CTaskBarBtnItem* item = CreateTaskBarBtnItem(GetTaskBarBtnLayoutMode(m_strategy, 1))) {
        // Id 1 marks the main item: FindMainItem looks for it and OnItemEvent acts on clicks that
        // carry it. The container holds the item from here on, so the creator's reference can go.
        m_container->AddItem(item, 1);
        item->Release();
    }
    // Measuring leaves the container with an empty rectangle, so SetRect must follow before
    // Layout.
    const SIZE size = m_container->GetDesiredSize();
    m_container->SetRect(0, 0, size.cx, size.cy);
    m_container->Layout();
    // Never takes the activation from the program the user works in.
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOACTIVATE);
    Invalidate(0, 0, size.cx, size.cy);
}

int CTaskBarBtn::HandleCommandLine() {
    if (!m_container) return 0;
    // Without a main item the actions wait for RelayoutItems. The result is 1 in both cases, so it
    // does not tell whether they have run yet.
    if (m_container->FindMainItem())
        RunCommandLineActions();
    else
        m_pendingCommandLine = 1;
    return 1;
}

int CTaskBarBtn::OnGeneralNotify(std::wstring name, int) {
    // Names are compared without regard to case, and a name not handled here is ignored.
    if (lstrcmpiW(name.c_str(), L"OnUpdateItem") == 0) {
        RelayoutItems();
    } else if (lstrcmpiW(name.c_str(), L"OnStartOrv") == 0) {
        GetOrCreatePanel();
    } else if (lstrcmpiW(name.c_str(), L"OnMsgSet") == 0) {
        BringToForeground(m_hWnd);
        if (IInnerWnd* panel = GetOrCreatePanel()) {
            panel->Show();
            // Window handles carry 32 significant bits even in a 64-bit process, so the handle
            // survives the cast to int.
            FireGeneralNotify(L"OnMsgAdd", static_cast<int>(reinterpret_cast<INT_PTR>(panel->GetHWnd())));
        }
    }
    return 0;
}

int CTaskBarBtn::OnItemEvent(int id, CXFrame*, int param) {
    switch (id) {
    case kTaskBarItemClick:
        // For the click events param is the item's id.
        if (param == 1 && GetOrCreatePanel()) FireGeneralNotify(L"OnMainWnd", 0);
        break;
    case kTaskBarItemRightClick:
        if (param == 1) ShowContextMenu();
        break;
    case kTaskBarItemHover: {
        if (!GetHoverLaunch()) break;
        BringToForeground(m_hWnd);
        CTaskBarBtnItem* item = reinterpret_cast<CTaskBarBtnItem*>(static_cast<INT_PTR>(param));
        if (!item || item->GetItemId() != 1) break;
        IInnerWnd* panel = GetOrCreatePanel();
        // A panel already open is left alone and the click stays armed. After opening it here the
        // click is disarmed for a while, so a click that follows the hover at once does not toggle
        // the panel away; it arrives as the unarmed event below and just gives the panel the
        // focus.
        if (panel && !panel->IsVisible()) {
            panel->Show();
            item->DisarmClickFor(CTaskBarBtnItem::kRearmDelayMs);
        }
        break;
    }
    case kTaskBarItemClickUnarmed:
        if (param == 1)
            if (IInnerWnd* panel = GetOrCreatePanel()) ::SetFocus(panel->GetHWnd());
        break;
    default:
        break;
    }
    return 0;
}

void CTaskBarBtn::BringToForeground(HWND window) {
    HWND foreground = GetForegroundWindow();
    const DWORD thread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD self = GetCurrentThreadId();
    // Windows refuses SetForegroundWindow to most background programs; sharing the input state of
    // the foreground thread lifts that. A thread cannot attach to itself, so nothing happens when
    // this thread already owns the foreground window.
    if (!thread || !AttachThreadInput(self, thread, TRUE)) return;
    SetForegroundWindow(window);
    SetActiveWindow(window);
    // Must undo the attach: threads left joined share focus and key state, and one that hangs
    // stalls the other's input.
    AttachThreadInput(self, thread, FALSE);
}
