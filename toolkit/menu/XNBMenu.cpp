// CXNBMenu: construction, the window's own messages and the closing routes.
// The nested loop and the message filter are in XNBMenuTrack.cpp, the rows
// in XNBMenuRows.cpp.
#include "menu/XNBMenu.h"

#include "layout/XDockPanel.h"
#include "menu/OpenMenus.h"

CXNBMenu::CXNBMenu() {
    m_closeEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_treeObserver.Bind(this, &CXNBMenu::OnTreeEvent);
    CreateContent();
}

CXNBMenu::~CXNBMenu() {
    // Destroyed here, while this class's handlers still run, so that the
    // window's end goes through EndMenu.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    EndMenu();
    ObserveTree(false);
    ReleaseContent();
    if (m_closeEvent) ::CloseHandle(m_closeEvent);
    m_closeEvent = nullptr;
}

void CXNBMenu::SetBkImage(CXDraw* drawable) {
    m_menuBk = drawable;
}

void CXNBMenu::SetItemBkImage(CXDraw* drawable) {
    m_itemHoverBk = drawable;
}

void CXNBMenu::CloseMenu() {
    if (m_state == State::kClosed) return;
    EndMenu();
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

void CXNBMenu::EndMenu() {
    if (m_state == State::kClosed) return;
    m_state = State::kClosed;
    // The handle is closed only by TrackPopup, after which it is null: a
    // handle value that was closed (and may name another object by now) is
    // never signalled.
    if (m_closeEvent) ::SetEvent(m_closeEvent);
    if (m_filterLoop) {
        m_filterLoop->RemoveMessageFilter(this);
        m_filterLoop = nullptr;
    }
    ForgetOpenMenu(this);
}

LRESULT CXNBMenu::OnCreateMenu(UINT, WPARAM, LPARAM, BOOL& handled) {
    SetBorderWidths(1, 1, 1, 1);
    if (m_dockPanel) m_dockPanel->SetBackground(m_menuBk);
    ObserveTree(true);
    handled = FALSE;  // the layered window's creation follows
    return 0;
}

LRESULT CXNBMenu::OnLButtonUpMenu(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    // The host releases the capture when a button goes up; a release that
    // chose nothing (a disabled row, the margin) must leave the menu holding
    // it, or a later press outside would never reach the menu.
    const LRESULT result = CXWindow::OnLButtonUp(msg, wp, lp, handled);
    if (m_state == State::kOpen && m_hWnd && ::IsWindow(m_hWnd) && ::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
    return result;
}

LRESULT CXNBMenu::OnDestroyMenu(UINT, WPARAM, LPARAM, BOOL& handled) {
    // Alt+F4, WM_CLOSE, the owner going away or any other DestroyWindow end
    // the menu just as CloseMenu does.
    EndMenu();
    handled = FALSE;
    return 0;
}

LRESULT CXNBMenu::OnCloseRequest(UINT, WPARAM, LPARAM, BOOL&) {
    CloseMenu();
    return 0;
}
