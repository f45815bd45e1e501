// CXDropListCtrl: a button that opens its drop menu (CXMenu) directly below
// itself, at its own width, and shows the chosen entry's text. A choice in
// the menu selects the entry's index (event 1500); the menu's rows are
// supplied by the list's user through GetMenu()->GetTree().
#pragma once
#include "controls/XButton.h"

class CXMenu;

class CXDropListCtrl : public CXButton {
public:
    // {4555F690-04DB-496B-B95D-38D9326DA0B5}
    static constexpr GUID ClassId = {
        0x4555F690, 0x04DB, 0x496B, {0xB9, 0x5D, 0x38, 0xD9, 0x32, 0x6D, 0xA0, 0xB5}};
    static const int kSelectionEvent = 1500;

    CXDropListCtrl();
    ~CXDropListCtrl() override;

    QL_ELEMENT_QUERY(CXDropListCtrl, CXButton)
    // The menu's look ("ItemBkgNormal", "ItemBkgOn", "ItemBkgDown",
    // "ListBkg", "TextClrNormal", "TextClrOver", "ItemTextOffset"), then the
    // button's keys.
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    // Attaches to the parent and starts listening to its own clicks.
    HRESULT SetParent(CXElement* parent) override;

    // Stores the index, fires 1500 (parameter 0), then shows the text of
    // the menu's entry at the index; without such an entry the text stays.
    void SelectIndex(int index);
    int GetSelectedIndex() const { return m_selected; }
    CXMenu* GetMenu() const { return m_menu; }  // no added reference

    // The list's own click pops the menu up.
    int OnOwnClick(int id, CXFrame* sender, int param);
    // The menu's 1600: the chosen entry's index among the menu's rows.
    int OnMenuChosen(int id, CXElement* sender, int param);

private:
    CXMenu* m_menu = nullptr;  // one reference
    TXEventObserverObj<CXDropListCtrl> m_observer;
    int m_selected = -1;
};
