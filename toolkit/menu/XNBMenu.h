// CXNBMenu: the skinned pop-up menu. A layered window whose root dock panel
// holds a tree of rows; TrackPopup shows it at a point and runs a nested
// message loop until a row is chosen or the menu is closed (Esc, the wheel,
// a press outside, the owner hidden, or the window destroyed by any route),
// and returns the chosen command id, 0 when none. A menu runs once.
#pragma once
#include "WlMessageLoop.h"
#include "menu/MenuDesc.h"
#include "window/LayerdWindow.h"

class CXDockPanel;
class CXTreeCtrl;

class CXNBMenu : public CLayerdWindow, public wl::CMessageFilter {
public:
    // {46C2C567-DFCE-481B-A1B5-E821550B4B14}
    static constexpr GUID ClassId = {
        0x46C2C567, 0xDFCE, 0x481B, {0xA1, 0xB5, 0xE8, 0x21, 0x55, 0x0B, 0x4B, 0x14}};
    // Posted to the menu window when a row was chosen; its handler closes
    // the menu.
    static const UINT kCloseMessage = 11110;
    static const int kRowChosenEvent = 1100;
    static const int kRowRightClickedEvent = 1101;
    static const COLORREF kTextColor = RGB(62, 160, 248);

    CXNBMenu();
    ~CXNBMenu() override;

    QL_ELEMENT_QUERY(CXNBMenu, CLayerdWindow)

    // The menu background (put on the dock panel when the window is made)
    // and the row highlight (taken by rows added afterwards).
    void SetBkImage(CXDraw* drawable);
    void SetItemBkImage(CXDraw* drawable);
    // Appends a row in the menu's fixed look; E_FAIL without a tree.
    HRESULT AddItem(const MenuItemDesc& item);
    // Width: the widest row's label (measured on one line) plus its label
    // offset, plus 20; height: the tree's desired height plus 10.
    SIZE CalcMenuSize();

    // Shows the menu, owned by `owner`, at (x, y), flipped where it would
    // pass the work area, and runs it; the chosen command id, 0 when none.
    // 0 at once when the menu ran before or its window cannot be made.
    int TrackPopup(HWND owner, int x, int y);
    // Signals the close event, destroys the window and removes the message
    // filter; nothing when the menu is closed already.
    void CloseMenu();

    // Closing rules, for every message of the thread while the menu is open.
    // Never takes a message: every message is still dispatched.
    BOOL PreTranslateMessage(MSG* msg) override;

    int OnTreeEvent(int id, CXFrame* sender, int param);

    void SetCloseWhenOwnerHidden(bool on) { m_closeWhenOwnerHidden = on; }
    bool GetCloseWhenOwnerHidden() const { return m_closeWhenOwnerHidden; }
    CXTreeCtrl* GetTree() const { return m_tree; }  // no added reference
    CXDockPanel* GetDockPanel() const { return m_dockPanel; }
    int GetChosenId() const { return m_chosenId; }
    bool IsOpen() const { return m_state == State::kOpen; }
    bool HasRun() const { return m_state == State::kClosed; }

    BEGIN_MSG_MAP(CXNBMenu)
    MESSAGE_HANDLER(WM_CREATE, OnCreateMenu)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTestMenu)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUpMenu)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroyMenu)
    MESSAGE_HANDLER(kCloseMessage, OnCloseRequest)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    enum class State { kReady, kOpen, kClosed };

    void CreateContent();
    void ReleaseContent();
    void ObserveTree(bool on);
    // Every closing route ends here: state, event, filter, open-menu list.
    void EndMenu();
    void RunLoop(bool* quit, WPARAM* quitCode);
    void OfferToFilters(MSG* msg);
    bool IsInnermostMenu() const;
    // Whether the screen point lies in this menu or in a menu opened later
    // (from inside this one).
    bool ContainsInMenus(POINT screen) const;
    // A press that reached this (now closed) menu window through its capture
    // goes to the window of this thread under the point instead.
    void RouteToWindowUnder(MSG* msg, POINT screen) const;

    LRESULT OnCreateMenu(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTestMenu(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnLButtonUpMenu(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroyMenu(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCloseRequest(UINT, WPARAM, LPARAM, BOOL&);

    wl::CComPtr<CXDraw> m_itemNormalBk;  // none: rows have no normal background
    wl::CComPtr<CXDraw> m_itemHoverBk;
    wl::CComPtr<CXDraw> m_menuBk;
    CXTreeCtrl* m_tree = nullptr;        // one reference
    CXDockPanel* m_dockPanel = nullptr;  // one reference; also the root frame
    COLORREF m_textColor = kTextColor;
    COLORREF m_selectedTextColor = kTextColor;
    int m_chosenId = 0;
    HWND m_owner = nullptr;
    HANDLE m_closeEvent = nullptr;  // manual reset; closed when the menu ends
    bool m_closeWhenOwnerHidden = true;
    TXEventObserverObj<CXNBMenu> m_treeObserver;

    State m_state = State::kReady;
    bool m_observing = false;
    wl::CMessageLoop* m_filterLoop = nullptr;  // the loop holding the filter
};
