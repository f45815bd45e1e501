// CXNBMenu::TrackPopup: the nested message loop of an open menu, and the
// message filter that carries its closing rules.
#include <windowsx.h>

#include "WlAppModule.h"
#include "menu/MenuPlacement.h"
#include "menu/OpenMenus.h"
#include "menu/XNBMenu.h"

namespace {

// Keeps a counted object alive to the end of a scope; an object nobody
// counts (a count of 0) is not owned here.
struct HoldElement {
    CXElement* element;
    bool held;
    explicit HoldElement(CXElement* e) : element(e), held(e->GetRefCount() > 0) {
        if (held) element->AddRef();
    }
    ~HoldElement() {
        if (held) element->Release();
    }
    HoldElement(const HoldElement&) = delete;
    HoldElement& operator=(const HoldElement&) = delete;
};

bool IsButtonPress(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_NCLBUTTONDOWN || msg == WM_RBUTTONDOWN ||
           msg == WM_NCRBUTTONDOWN;
}

bool IsNonClient(UINT msg) {
    return msg == WM_NCLBUTTONDOWN || msg == WM_NCRBUTTONDOWN;
}

// The press's point in screen coordinates: non-client presses carry it,
// client presses are relative to their window.
POINT ScreenPointOf(const MSG& msg) {
    POINT pt = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (IsNonClient(msg.message)) return pt;
    if (!msg.hwnd || !::IsWindow(msg.hwnd)) return msg.pt;
    ::ClientToScreen(msg.hwnd, &pt);
    return pt;
}

bool WindowContains(HWND hWnd, POINT screen) {
    RECT rc;
    return hWnd && ::IsWindow(hWnd) && ::GetWindowRect(hWnd, &rc) && ::PtInRect(&rc, screen);
}

}  // namespace

int CXNBMenu::TrackPopup(HWND owner, int x, int y) {
    if (m_state != State::kReady || m_hWnd || !m_closeEvent) return 0;
    // The caller's reference may go while the loop runs (a handler that
    // destroys the owner holding it); the loop keeps the menu.
    HoldElement hold(this);
    const RECT start = {x, y, x, y};
    if (!Create(owner, &start, nullptr, WS_POPUP, WS_EX_LAYERED) || !::IsWindow(m_hWnd)) return 0;

    m_owner = owner;
    m_state = State::kOpen;
    AddOpenMenu(this);
    ::SetCapture(m_hWnd);

    const SIZE size = CalcMenuSize();
    RECT rc = {x, y, x + size.cx, y + size.cy};
    KeepRectInWorkArea(rc);
    // Above a topmost owner (the taskbar button) the menu must be topmost
    // too, or it would open behind the taskbar.
    const bool topmost = owner && (::GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST);
    if (m_state == State::kOpen)
        ::SetWindowPos(m_hWnd, topmost ? HWND_TOPMOST : HWND_TOP, rc.left, rc.top,
                       rc.right - rc.left, rc.bottom - rc.top, SWP_SHOWWINDOW);

    if (m_state == State::kOpen) {
        wl::CMessageLoop* loop = wl::GetAppModule().GetMessageLoop();
        if (loop && loop->AddMessageFilter(this)) m_filterLoop = loop;
    }

    bool quit = false;
    WPARAM quitCode = 0;
    RunLoop(&quit, &quitCode);
    CloseMenu();  // whatever ended the loop, the menu is closed now
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    ::CloseHandle(m_closeEvent);
    m_closeEvent = nullptr;
    // A quit met here belongs to the loop outside: it must see it too.
    if (quit) ::PostQuitMessage(static_cast<int>(quitCode));
    return m_chosenId;
}

void CXNBMenu::RunLoop(bool* quit, WPARAM* quitCode) {
    wl::CMessageLoop::Nesting nesting;
    while (m_state == State::kOpen) {
        // MWMO_INPUTAVAILABLE: messages already in the queue when the menu
        // opened (or seen by a peek meanwhile) count as input too.
        const DWORD woke =
            ::MsgWaitForMultipleObjectsEx(1, &m_closeEvent, 1000, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_TIMEOUT) continue;
        if (woke != WAIT_OBJECT_0 + 1) return;  // the event, or nothing left to wait on
        if (::WaitForSingleObject(m_closeEvent, 0) == WAIT_OBJECT_0) return;
        MSG msg;
        // The rest of the queue after a close is the outer loop's.
        while (m_state == State::kOpen && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                *quit = true;
                *quitCode = msg.wParam;
                CloseMenu();
                return;
            }
            OfferToFilters(&msg);
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

void CXNBMenu::OfferToFilters(MSG* msg) {
    // The thread loop's filters include this menu's own (the newest first);
    // without a loop that holds it, the menu's filter is asked directly.
    // Whatever a filter answers, the message is dispatched.
    wl::CMessageLoop* loop = wl::GetAppModule().GetMessageLoop();
    if (!m_filterLoop) PreTranslateMessage(msg);
    if (loop) loop->PreTranslateMessage(msg);
}

BOOL CXNBMenu::PreTranslateMessage(MSG* msg) {
    if (!msg || m_state != State::kOpen || !m_hWnd || !::IsWindow(m_hWnd)) return FALSE;
    HoldElement hold(this);
    if (m_closeWhenOwnerHidden && m_owner && !::IsWindowVisible(m_owner)) {
        CloseMenu();
        return FALSE;
    }
    if (IsButtonPress(msg->message)) {
        const POINT screen = ScreenPointOf(*msg);
        if (!ContainsInMenus(screen)) {
            const bool toMenu = msg->hwnd == m_hWnd;
            CloseMenu();
            if (toMenu) RouteToWindowUnder(msg, screen);
        }
    } else if (msg->message == WM_MOUSEWHEEL) {
        CloseMenu();
    } else if (msg->message == WM_KEYDOWN && IsInnermostMenu()) {
        // Keys go to the menu, whichever window has the focus, so that the
        // tree's arrows and Enter work.
        msg->hwnd = m_hWnd;
        if (msg->wParam == VK_ESCAPE) CloseMenu();
    }
    return FALSE;
}

bool CXNBMenu::IsInnermostMenu() const {
    const std::vector<CXNBMenu*>& menus = GetOpenMenus();
    return !menus.empty() && menus.back() == this;
}

bool CXNBMenu::ContainsInMenus(POINT screen) const {
    if (WindowContains(m_hWnd, screen)) return true;
    const std::vector<CXNBMenu*>& menus = GetOpenMenus();
    bool inner = false;
    for (CXNBMenu* menu : menus) {
        if (inner && WindowContains(menu->m_hWnd, screen)) return true;
        if (menu == this) inner = true;
    }
    return false;
}

void CXNBMenu::RouteToWindowUnder(MSG* msg, POINT screen) const {
    HWND target = ::WindowFromPoint(screen);
    if (!target || ::GetWindowThreadProcessId(target, nullptr) != ::GetCurrentThreadId()) return;
    const bool right = msg->message == WM_RBUTTONDOWN || msg->message == WM_NCRBUTTONDOWN;
    const LRESULT hit = ::SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    msg->hwnd = target;
    if (hit == HTCLIENT) {
        POINT client = screen;
        ::ScreenToClient(target, &client);
        if (IsNonClient(msg->message)) msg->wParam = right ? MK_RBUTTON : MK_LBUTTON;
        msg->message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        msg->lParam = MAKELPARAM(client.x, client.y);
    } else {
        msg->message = right ? WM_NCRBUTTONDOWN : WM_NCLBUTTONDOWN;
        msg->wParam = static_cast<WPARAM>(hit);
        msg->lParam = MAKELPARAM(screen.x, screen.y);
    }
}
