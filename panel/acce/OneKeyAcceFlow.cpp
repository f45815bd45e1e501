// The acceleration window's logic: the process manager's reports, the
// acceleration and its fall-and-rise with the usage bar, the refresh timers
// and the one-time desktop-menu question.
#include "AcceQuestion.h"
#include "AcceTimers.h"
#include "LastUsage.h"
#include "ModalWindows.h"
#include "OneKeyAcceWnd.h"
#include "Options.h"
#include "OrvaneConfig.h"
#include "ToolTipExWnd.h"
#include "XAppCheckBox.h"
#include "XAppDockPanel.h"
#include "XProgressCtrlAC.h"
#include "controls/XButton.h"
#include "controls/XCheckBox.h"
#include "controls/XProgressCtrl.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"

namespace {

const wchar_t kDelMsgName[] = L"OnDelMsg";
const wchar_t kDelMsgText[] = L"一键加速";
const wchar_t kQuestionText[] = L"是否将一键加速添加到桌面右键菜单？";
const wchar_t kQuestionCaption[] = L"Tavrin";
const wchar_t kOkText[] = L"确定";
const wchar_t kCancelText[] = L"取消";

// The text's address is carried as an int. The array passed here is static, so the address stays
// good after the notification returns.
int TextParam(const wchar_t* text) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(text));
}

}  // namespace

// 0 and 1 both give 1000 ms, and 30 gives 30000. The product is formed in 64 bits because 5000000
// seconds is 5000000000 ms, which would wrap to 705032704 in 32 bits; here it is capped at
// USER_TIMER_MAXIMUM instead.
UINT MonitorTimerPeriodMs(unsigned seconds) {
    if (seconds <= 1) seconds = 1;
    const unsigned long long ms = static_cast<unsigned long long>(seconds) * 1000ull;
    return ms > USER_TIMER_MAXIMUM ? USER_TIMER_MAXIMUM : static_cast<UINT>(ms);
}

// Without MonitorSwitch in the settings no periodic refresh runs. With it, a missing MonitorSecond
// means a tick every 30000 ms, handled in OnTimer.
void COneKeyAcceWnd::StartMonitorTimer() {
    if (!ReadOrvaneConfigInt(L"LauncherSet", L"MonitorSwitch", 0)) return;
    const unsigned seconds = ReadOrvaneConfigInt(L"OrvaneSet", L"MonitorSecond", 30);
    AcceSetTimer(m_hWnd, kMonitorTimer, MonitorTimerPeriodMs(seconds));
}

void COneKeyAcceWnd::CleanAppBoxError() {
    if (GetAppBoxError() == 1) SetAppBoxError(0);
}

int COneKeyAcceWnd::OnUsageChanged() {
    UpdateMemoryInfo();
    UpdateUsageBar();
    return 1;
}

int COneKeyAcceWnd::OnListReady() {
    UpdateMemoryInfo();
    UpdateUsageBar();
    // A run requested by OnAcceStart waits for this report. The flag is cleared first, so one
    // request starts at most one run and later lists only update the display.
    if (m_armed) {
        m_armed = 0;
        FillAppList();
        DoAccelerate();
    }
    return 1;
}

HRESULT COneKeyAcceWnd::UpdateMemoryInfo() {
    if (!m_manager) return E_FAIL;
    // A change posts the box's event 400, which hands the state back.
    if (m_clearMem) m_clearMem->SetCheck(m_manager->GetClearMem() ? 1 : 0);
    return S_OK;
}

HRESULT COneKeyAcceWnd::UpdateUsageBar() {
    if (!m_manager || !m_bar) return E_FAIL;
    const float f = ClampProgress(static_cast<float>(m_manager->GetUsagePercent() / 100.0));
    // At rest the bar jumps straight to the reported value, and that value is remembered. During
    // an animation the remembered value can only sink: with 0.60 stored, a report of 45 percent
    // lowers the target to 0.45, while 70 percent leaves it at 0.60.
    if (!m_bar->IsAnimating()) {
        SetLastUsageFraction(f);
        m_bar->SetPos(GetLastUsageFraction(), m_progText);
    } else {
        // After an acceleration the bar rises to the lower of the usage
        // before and the usage now.
        if (f < GetLastUsageFraction()) SetLastUsageFraction(f);
        m_bar->StartRise();  // refused while it still falls
    }
    m_bar->UpdateForeImage();
    return S_OK;
}

int COneKeyAcceWnd::OnGeneralEvent(std::wstring name, int) {
    if (lstrcmpiW(name.c_str(), L"OnOnekeyAcce") == 0)
        DoAccelerate();
    else if (lstrcmpiW(name.c_str(), L"OnAcceStart") == 0)
        OnAcceStart();
    return 0;
}

// One observer serves the button, the bar and the clear-memory box, so the sender is checked
// before the event id. The bar's events drive the second half of an acceleration: the end of the
// fall asks for fresh usage, the report that follows starts the rise in UpdateUsageBar, and the
// end of the rise frees the button.
int COneKeyAcceWnd::OnElementEvent(int id, CXElement* sender, int) {
    if (!sender) return 0;
    if (m_button && sender == static_cast<CXElement*>(m_button)) {
        if (id == CXButton::kClickEvent) {
            if (ActionsAllowed()) OnOneKeyAcceClick();
        } else if (id == CXButton::kEnterEvent) {
            OnButtonEnter();
        }
    } else if (m_bar && sender == static_cast<CXElement*>(m_bar)) {
        if (id == CXProgressCtrlAC::kEnterEvent) {
            if (ActionsAllowed() && !m_listShown && !BarAnimating()) ShowList();
        } else if (id == CXProgressCtrlAC::kFallEndEvent) {
            if (m_manager) m_manager->Refresh();
        } else if (id == CXProgressCtrlAC::kRiseEndEvent) {
            SetButtonState(CXButton::kNormal);
            AskDesktopMenu();
        }
    } else if (m_clearMem && sender == static_cast<CXElement*>(m_clearMem)) {
        // UpdateMemoryInfo sets the box from the manager, so the event it causes hands back the
        // value the manager already has.
        if (id == CXCheckBox::kStateChangedEvent && m_manager)
            m_manager->SetClearMem(m_clearMem->GetCheck());
    }
    return 0;
}

void COneKeyAcceWnd::OnTimer(UINT_PTR id) {
    // A click on the panel raises it over the pop-up under Wine; the
    // second's tick puts the pop-up back.
    if (id == kShownTimer) KeepAboveOwner();
    // No refresh is requested while the bar moves; the end of its fall requests one itself.
    if ((id == kMonitorTimer || id == kShownTimer) && !BarAnimating() && m_manager)
        m_manager->Refresh();
}

// The clear-memory box alone counts as a selection; otherwise one ticked row is enough.
// QueryElement gives a reference, so the tick is read into a local and the row released before any
// return.
bool COneKeyAcceWnd::HasSelection() {
    if (m_clearMem && m_clearMem->GetCheck()) return true;
    if (!m_appList) return false;
    for (int i = 0; i < m_appList->GetFrameCount(); ++i) {
        CXAppDockPanel* row = QueryElement<CXAppDockPanel>(m_appList->GetFrame(i));
        if (!row) continue;
        const bool ticked = row->GetCheckBox() && row->GetCheckBox()->GetCheck();
        row->Release();
        if (ticked) return true;
    }
    return false;
}

void COneKeyAcceWnd::OnOneKeyAcceClick() {
    if (BarAnimating()) return;
    if (!HasSelection()) {
        // Nothing to act on: the list unfolds to pick from, with the hint.
        ShowList();
        if (m_hint) m_hint->ShowTip();
        return;
    }
    // The button stays pushed until the bar's rise ends. From StartFall on, BarAnimating turns
    // further clicks away.
    SetButtonState(CXButton::kPushed);
    HideList();
    if (m_manager) {
        m_manager->OnListClosed();
        // Ticked rows are acted on whatever the clear-memory box says.
        m_manager->Accelerate();
    }
    if (m_bar) m_bar->StartFall();
    FireGeneralNotify(kDelMsgName, TextParam(kDelMsgText));
}

// The path for notifications and armed runs. Unlike a click it needs no selection and sends no
// OnDelMsg; it returns 0 without touching anything while a dialog is open or the bar is moving.
BOOL COneKeyAcceWnd::DoAccelerate() {
    if (!ActionsAllowed() || BarAnimating()) return 0;
    SetButtonState(CXButton::kPushed);
    HideList();
    if (m_manager) m_manager->Accelerate();
    if (m_bar) m_bar->StartFall();
    return 1;
}

// Nothing is accelerated here: the refresh asks for a new list, and the armed flag lets
// OnListReady fill the rows and start the run.
void COneKeyAcceWnd::OnAcceStart() {
    if (!m_manager) return;
    m_manager->Refresh();
    m_armed = 1;
    FireGeneralNotify(kDelMsgName, TextParam(kDelMsgText));
}

void COneKeyAcceWnd::AskDesktopMenu() {
    // The question needs both a switch that is still off and a tip flag that is still set.
    if (GetDesktopAcceSwitchForQuestion() != 0 || GetDesktopAcceTips() == 0) return;
    // Cleared before asking: the question comes once, whatever the answer.
    SetDesktopAcceTips(0);
    HWND owner = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    const int answer = AskAcceQuestion(kQuestionText, 1, kQuestionCaption, kOkText, kCancelText,
                                       nullptr, nullptr, owner);
    // Only OK turns the switch on. Cancel, closing the box and a box that could not be built leave
    // it off.
    if (answer == 1) SetDesktopAcceSwitch(1);
}
