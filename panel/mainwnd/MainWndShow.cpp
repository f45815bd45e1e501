// Showing and hiding the panel: the toggle, its gates, the placement beside
// the taskbar button and the hiding on deactivation.
#include "controls/XTabCtrl.h"
#include "mainwnd/MainWnd.h"
#include "modal/ModalWindows.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"

namespace {

// Serves both as the name HideAllExcept spares and as the class name IsButtonWindow compares.
const wchar_t kButtonWnd[] = L"ZQTaskBarBtn";

// The file dialog or a modal pop-up is open: the panel keeps still.
bool PanelMustKeepStill() {
    return GetFileDialogOpenFlag() != 0 || IsModalWindowOpen() != 0;
}

bool IsButtonWindow(HWND hwnd) {
    wchar_t name[32] = L"";
    return hwnd && ::GetClassNameW(hwnd, name, 32) && lstrcmpiW(name, kButtonWnd) == 0;
}

}  // namespace

void CMainWnd::HideAllButButton() {
    GetWndMgr()->HideAllExcept(kButtonWnd);
}

// With the tab of data 1 showing, 2 switches to the other tab, while 1 or 0 hides the panel. When
// hidden, 1 and 2 select their tab and 0 keeps the last one.
int CMainWnd::ShowTab(int which) {
    if (PanelMustKeepStill()) return E_FAIL;
    const bool tabHotkey = which == 1 || which == 2;
    if (IsVisible()) {
        CXTabItem* selected = m_tabCtrl ? m_tabCtrl->GetSelectedItem() : nullptr;
        const int data = selected ? selected->GetData() : 0;
        if (tabHotkey && which != data && m_tabCtrl)
            m_tabCtrl->SelectItemByData(which);
        else
            HideAllButButton();
    } else {
        // Selected before Show, so the panel appears with the wanted page already in place.
        if (tabHotkey && m_tabCtrl) m_tabCtrl->SelectItemByData(which);
        Show();
    }
    return 0;
}

BOOL CMainWnd::Show() {
    if (IsVisible()) return 0;
    HideAllButButton();
    // Placed while still hidden, so that it does not appear at its old position and jump.
    PlacePanel();
    if (IInnerWnd* acce =
            GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQOneKeyAcceWnd", m_hWnd))
        acce->Show();
    ::ShowWindow(m_hWnd, SW_SHOW);
    UpdateLayered();
    FireGeneralNotify(L"OnMsgShow", static_cast<int>(reinterpret_cast<INT_PTR>(m_hWnd)));
    ::SetForegroundWindow(m_hWnd);
    ::SetFocus(m_hWnd);
    return 1;
}

int CMainWnd::Hide() {
    // Leaves early so that the pages are not told of a hiding that did not happen.
    if (!IsVisible()) return 0;
    int editOff = 0;
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(reinterpret_cast<INT_PTR>(&editOff)));
    // A page's handler may change the cache (none does); walk a copy.
    const std::map<int, CXFrame*> pages = m_pages;
    // Every cached page is told, not just the current one.
    for (const auto& entry : pages) entry.second->OnPageCommand(L"OnMainWndHide", 0);
    ::ShowWindow(m_hWnd, SW_HIDE);
    ::SetProcessWorkingSetSize(::GetCurrentProcess(), static_cast<SIZE_T>(-1),
                               static_cast<SIZE_T>(-1));
    return 1;
}

// Moves the window without resizing it: the width and height come from its present rectangle.
void CMainWnd::PlacePanel() {
    RECT rc;
    if (!::GetWindowRect(m_hWnd, &rc)) return;
    POINT pt = {0, 0};
    CalcPopupPosition(pt, m_edge, rc.left, rc.top, rc.right, rc.bottom, 0, 0);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, pt.x, pt.y, rc.right - rc.left, rc.bottom - rc.top, 0);
}

int CMainWnd::OnDeactivateApp() {
    // Pressing the taskbar button also takes the activation away. Hiding here would make the
    // toggle that follows find the panel hidden and open it again.
    if (IsButtonWindow(::GetForegroundWindow()) || PanelMustKeepStill()) return 0;
    HideAllButButton();
    return 0;
}
