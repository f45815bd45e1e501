#include "float/XMenu.h"

#include "tree/XTreeCtrl.h"
#include "tree/XTreeItem.h"

namespace {

// Keeps a counted element alive for a scope (one nobody counts is not
// owned here).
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

// What the row answers for the entry id, with its reference, or null.
CXTreeItem* QueryEntry(CXFrame* row) {
    if (!row) return nullptr;
    void* out = nullptr;
    if (row->QueryInterface(CXMenu::EntryId, &out) != S_OK) return nullptr;
    return static_cast<CXTreeItem*>(out);
}

}  // namespace

CXMenu::CXMenu() {
    m_tree = new CXTreeCtrl();
    m_tree->AddRef();
    SetRootFrame(m_tree);
    m_treeObserver.Bind(this, &CXMenu::OnTreeEvent);
    m_tree->AddEventObserver(CXTreeCtrl::kRowChosenEvent, &m_treeObserver);
}

CXMenu::~CXMenu() {
    ReleaseChosen();
    m_tree->RemoveEventObserver(CXTreeCtrl::kRowChosenEvent, &m_treeObserver);
    // A tree that is no window's root any more still holds its rows, which
    // hold it: detaching breaks the cycle. The root is detached by the host.
    if (GetRootFrame() != m_tree) m_tree->Detach();
    m_tree->Release();
    m_tree = nullptr;
}

void CXMenu::ReleaseChosen() {
    CXTreeItem* old = m_chosen;
    m_chosen = nullptr;
    if (old) old->Release();
}

void CXMenu::SetListBkg(CXDraw* drawable) {
    m_listBkg = drawable;
    if (m_hWnd) m_tree->SetBackground(drawable);
}

void CXMenu::SetRoundRegion(int width, int height) {
    if (!m_hWnd) return;
    HRGN region = ::CreateRoundRectRgn(0, 0, width + 1, height + 1, 4, 4);
    if (!region) return;
    // The window owns the region from here on.
    if (!::SetWindowRgn(m_hWnd, region, TRUE)) ::DeleteObject(region);
}

HRESULT CXMenu::Popup(HWND parent, int x, int y, int right) {
    ReleaseChosen();
    // A window destroyed with its owner gave the tree back (OnDestroyMenu);
    // the next window shows it again.
    if ((!m_hWnd || !::IsWindow(m_hWnd)) && GetRootFrame() != m_tree) SetRootFrame(m_tree);
    return CXFloatWnd::Popup(parent, x, y, right);
}

void CXMenu::GetPopupSize(int* width, int* height) {
    const SIZE size = m_tree->GetDesiredSize();
    if (width) *width = size.cx;
    if (height) *height = size.cy;
}

CXTreeItem* CXMenu::GetItem(int index) {
    CXTreeItem* entry = QueryEntry(m_tree->GetFrame(index));
    // The tree holds the row, and the row its entry.
    if (entry) entry->Release();
    return entry;
}

int CXMenu::OnTreeEvent(int id, CXFrame* sender, int param) {
    if (id != CXTreeCtrl::kRowChosenEvent || sender != m_tree) return 0;
    HoldElement self(this);
    HidePopup();
    CXFrame* row = reinterpret_cast<CXFrame*>(static_cast<INT_PTR>(param));
    ReleaseChosen();
    m_chosen = QueryEntry(row);
    FireEvent(kChosenEvent, 0);
    return 0;
}

LRESULT CXMenu::OnCreateMenu(UINT, WPARAM, LPARAM, BOOL& handled) {
    SetBorderWidths(0, 0, 0, 0);
    SetRoundCorner(false);
    m_tree->SetBackground(m_listBkg);
    ::SetWindowRgn(m_hWnd, nullptr, FALSE);
    handled = FALSE;  // the float window's and the host's creation follow
    return 0;
}

LRESULT CXMenu::OnDestroyMenu(UINT, WPARAM, LPARAM, BOOL& handled) {
    // The host would detach its root, and with it every row: the menu keeps
    // its rows for a window made later.
    if (GetRootFrame() == m_tree) RemoveChild(m_tree);
    handled = FALSE;
    return 0;
}
