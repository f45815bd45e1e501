// CXMenu: the drop menu of the drop-down list, a float window whose root
// frame is a tree of rows. Choosing a row hides the menu, keeps what the row
// answers for the menu-entry id as the chosen entry and fires 1600. Rows
// come from the menu's user, who appends them to GetTree(); a row answers
// the entry id with a CXTreeItem that carries the entry's text (no row class
// of the toolkit does).
#pragma once
#include "WlComPtr.h"
#include "draw/XDraw.h"
#include "float/XFloatWnd.h"

class CXTreeCtrl;
class CXTreeItem;

class CXMenu : public CXFloatWnd {
public:
    // {08765BE2-6B32-41C5-ABEB-B879B253556E}
    static constexpr GUID ClassId = {
        0x08765BE2, 0x6B32, 0x41C5, {0xAB, 0xEB, 0xB8, 0x79, 0xB2, 0x53, 0x55, 0x6E}};
    // The menu-entry id rows are asked for; the answer is a CXTreeItem*.
    // {5A8911CE-F4B2-4EEE-BA24-72F8014D1A80}
    static constexpr GUID EntryId = {
        0x5A8911CE, 0xF4B2, 0x4EEE, {0xBA, 0x24, 0x72, 0xF8, 0x01, 0x4D, 0x1A, 0x80}};
    static const int kChosenEvent = 1600;

    CXMenu();
    ~CXMenu() override;

    QL_ELEMENT_QUERY(CXMenu, CXFloatWnd)

    // The rounded window region (0, 0, width + 1, height + 1), corners 4 x 4.
    void SetRoundRegion(int width, int height) override;
    // Forgets the chosen entry, then pops up at the tree's height.
    HRESULT Popup(HWND parent, int x, int y, int right) override;
    void GetPopupSize(int* width, int* height) override;

    // The row at the index as a menu entry, without a reference; null
    // without such a row or when the row answers nothing.
    CXTreeItem* GetItem(int index);
    // The entry of the last choice since the last Popup, or null; no added
    // reference.
    CXTreeItem* GetChosenEntry() const { return m_chosen; }
    CXTreeCtrl* GetTree() const { return m_tree; }  // no added reference

    // The look the drop-down list gives the menu from its description.
    void SetItemBkgNormal(CXDraw* drawable) { m_itemBkgNormal = drawable; }
    void SetItemBkgOn(CXDraw* drawable) { m_itemBkgOn = drawable; }
    void SetItemBkgDown(CXDraw* drawable) { m_itemBkgDown = drawable; }
    void SetListBkg(CXDraw* drawable);
    void SetTextClrNormal(COLORREF color) { m_textClrNormal = color; }
    void SetTextClrOver(COLORREF color) { m_textClrOver = color; }
    void SetItemTextOffset(int x, int y) {
        m_textOffsetX = x;
        m_textOffsetY = y;
    }
    CXDraw* GetItemBkgNormal() const { return m_itemBkgNormal; }
    CXDraw* GetItemBkgOn() const { return m_itemBkgOn; }
    CXDraw* GetItemBkgDown() const { return m_itemBkgDown; }
    CXDraw* GetListBkg() const { return m_listBkg; }
    COLORREF GetTextClrNormal() const { return m_textClrNormal; }
    COLORREF GetTextClrOver() const { return m_textClrOver; }
    POINT GetItemTextOffset() const { return POINT{m_textOffsetX, m_textOffsetY}; }
    int GetRowHeight() const { return m_rowHeight; }

    int OnTreeEvent(int id, CXFrame* sender, int param);

    BEGIN_MSG_MAP(CXMenu)
    MESSAGE_HANDLER(WM_CREATE, OnCreateMenu)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroyMenu)
    CHAIN_MSG_MAP(CXFloatWnd)
    END_MSG_MAP()

private:
    void ReleaseChosen();
    LRESULT OnCreateMenu(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroyMenu(UINT, WPARAM, LPARAM, BOOL&);

    wl::CComPtr<CXDraw> m_itemBkgNormal;
    wl::CComPtr<CXDraw> m_itemBkgOn;
    wl::CComPtr<CXDraw> m_itemBkgDown;
    wl::CComPtr<CXDraw> m_listBkg;
    CXTreeCtrl* m_tree = nullptr;  // one reference; the root frame while the window lives
    COLORREF m_textClrNormal = 0;
    COLORREF m_textClrOver = 0;
    int m_textOffsetX = 5;
    int m_textOffsetY = 7;
    TXEventObserverObj<CXMenu> m_treeObserver;
    CXTreeItem* m_chosen = nullptr;  // one reference
    int m_rowHeight = 30;
};
