/*
 * Joins a button to a popup menu and keeps the selected index. A click on the button opens the
 * menu; a choice there is translated into a row index and passed to SelectIndex, which stores it,
 * reports it and updates the caption. One observer carries both the button's own click and the
 * menu's choice. The menu is created with the control, so its look and rows can be set before it
 * is first opened.
 */
#include "droplist/XDropListCtrl.h"

#include "float/XMenu.h"
#include "frame/DrawableAccess.h"
#include "tree/XTreeCtrl.h"
#include "tree/XTreeItem.h"

namespace {

// The attribute's drawable, or null when it has none; no added reference
// beyond the one the holder takes.
CXDraw* DrawableOf(const XAttrValue& value) {
    CXDraw* drawable = QueryDrawable(value.Object());
    DrawableRelease(drawable);  // the object is held by the attribute map
    return drawable;
}

// Keeps an element alive for a scope. An element with no references yet is left alone, since
// adding one and releasing it would bring the count back to zero and could destroy the element.
struct HoldElement {
    CXElement* e;
    explicit HoldElement(CXElement* element) : e(element->GetRefCount() > 0 ? element : nullptr) {
        if (e) e->AddRef();
    }
    ~HoldElement() {
        if (e) e->Release();
    }
    HoldElement(const HoldElement&) = delete;
    HoldElement& operator=(const HoldElement&) = delete;
};

}  // namespace

CXDropListCtrl::CXDropListCtrl()
    : m_observer(this, &CXDropListCtrl::OnOwnClick, &CXDropListCtrl::OnMenuChosen) {
    m_menu = new CXMenu();
    m_menu->AddRef();
    m_menu->AddEventObserver(CXMenu::kChosenEvent, &m_observer);
}

CXDropListCtrl::~CXDropListCtrl() {
    // The observer is a member of this object, so both registrations must end before it is
    // destroyed.
    RemoveEventObserver(CXButton::kClickEvent, &m_observer);
    m_menu->RemoveEventObserver(CXMenu::kChosenEvent, &m_observer);
    m_menu->Release();
}

HRESULT CXDropListCtrl::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    // The list keys are passed straight to the menu; the control keeps no copy of them.
    if (const XAttrValue* v = a.Find("ItemBkgNormal")) m_menu->SetItemBkgNormal(DrawableOf(*v));
    if (const XAttrValue* v = a.Find("ItemBkgOn")) m_menu->SetItemBkgOn(DrawableOf(*v));
    if (const XAttrValue* v = a.Find("ItemBkgDown")) m_menu->SetItemBkgDown(DrawableOf(*v));
    if (const XAttrValue* v = a.Find("ListBkg")) m_menu->SetListBkg(DrawableOf(*v));
    COLORREF color;
    if (a.GetColor("TextClrNormal", &color)) m_menu->SetTextClrNormal(color);
    if (a.GetColor("TextClrOver", &color)) m_menu->SetTextClrOver(color);
    int x, y;
    if (a.GetPair("ItemTextOffset", &x, &y)) m_menu->SetItemTextOffset(x, y);
    return CXButton::SetAttribute(attributes);
}

HRESULT CXDropListCtrl::SetParent(CXElement* parent) {
    const HRESULT hr = CXButton::SetParent(parent);
    AddEventObserver(CXButton::kClickEvent, &m_observer);
    return hr;
}

int CXDropListCtrl::OnOwnClick(int id, CXFrame* sender, int) {
    if (id != CXButton::kClickEvent || sender != this) return 0;
    const RECT screen = GetScreenRect();
    // The button's left and right screen edges give the menu its width, and the bottom edge is
    // where it opens.
    m_menu->Popup(GetHostHwnd(), screen.left, screen.bottom, screen.right);
    return 0;
}

int CXDropListCtrl::OnMenuChosen(int id, CXElement* sender, int) {
    if (id != CXMenu::kChosenEvent || sender != m_menu) return 0;
    CXTreeItem* chosen = m_menu->GetChosenEntry();
    if (!chosen) return 0;
    // Stays -1 if the chosen entry is not among the rows, and SelectIndex still runs with that
    // value.
    int index = -1;
    if (CXTreeCtrl* tree = m_menu->GetTree()) {
        const int count = tree->GetFrameCount();
        for (int i = 0; i < count && index < 0; ++i)
            if (m_menu->GetItem(i) == chosen) index = i;
    }
    SelectIndex(index);
    return 0;
}

void CXDropListCtrl::SelectIndex(int index) {
    // A handler of the selection event may drop the last outside reference to this control, and
    // the menu is still needed after the event.
    HoldElement self(this);
    m_selected = index;
    // Handlers already see the new index here, but the caption is still the old one.
    FireEvent(kSelectionEvent, 0);
    if (CXTreeItem* entry = m_menu->GetItem(index)) SetText(entry->GetText());
}
