// CXNBMenu's content: the dock panel that is its root frame, the tree of
// rows inside it, the rows' fixed look, the menu's size and the choice.
#include <algorithm>

#include "layout/XDockPanel.h"
#include "menu/XNBMenu.h"
#include "paint/DefaultFont.h"
#include "text/XText.h"
#include "tree/XTreeCtrl.h"
#include "tree/XTreeItem.h"

namespace {

const int kTreeMargin = 5;
const int kRowHeight = 28;
const int kIconLeft = 8, kIconTop = 5, kLabelLeft = 32;
const int kExtraWidth = 20, kExtraHeight = 10;

// The font a row's label is drawn with: its own, else the toolkit's default.
HFONT LabelFont(CXText* label) {
    HFONT font = label && label->GetFont() ? label->GetFont()->GetHFONT() : nullptr;
    return font ? font : GetDefaultFont();
}

}  // namespace

void CXNBMenu::CreateContent() {
    m_dockPanel = new CXDockPanel();
    m_dockPanel->AddRef();
    m_tree = new CXTreeCtrl();
    m_tree->AddRef();
    m_tree->SetMargin(kTreeMargin, kTreeMargin, kTreeMargin, kTreeMargin);
    m_dockPanel->AppendFrame(m_tree);
    SetRootFrame(m_dockPanel);
}

void CXNBMenu::ReleaseContent() {
    if (m_tree) m_tree->Release();
    m_tree = nullptr;
    if (m_dockPanel) m_dockPanel->Release();
    m_dockPanel = nullptr;
}

void CXNBMenu::ObserveTree(bool on) {
    if (!m_tree || on == m_observing) return;
    m_observing = on;
    for (int id : {kRowChosenEvent, kRowRightClickedEvent}) {
        if (on)
            m_tree->AddEventObserver(id, &m_treeObserver);
        else
            m_tree->RemoveEventObserver(id, &m_treeObserver);
    }
}

HRESULT CXNBMenu::AddItem(const MenuItemDesc& item) {
    if (!m_tree) return E_FAIL;
    CXTreeItem* row = new CXTreeItem();
    row->AddRef();
    row->SetData(item.id);
    row->SetText(item.text);
    row->SetImages(item.icon);
    row->SetEnabled(item.enabled ? TRUE : FALSE);
    row->m_backgroundInsets = {1, 1, 1, 1};
    row->m_iconLeft = kIconLeft;
    row->m_iconTop = kIconTop;
    row->m_labelLeft = kLabelLeft;
    row->SetNormalBackground(m_itemNormalBk);
    row->SetHoverBackground(m_itemHoverBk);
    row->m_textColor[0] = m_textColor;
    row->m_textColor[1] = m_selectedTextColor;
    row->m_rowHeight = kRowHeight;
    const HRESULT hr = m_tree->AppendFrame(row);
    row->Release();
    return hr;
}

SIZE CXNBMenu::CalcMenuSize() {
    SIZE size = {0, 0};
    if (!m_tree) return size;
    int widest = 0;
    for (int i = 0; i < m_tree->GetFrameCount(); ++i) {
        CXTreeItem* row = AsTreeItem(m_tree->GetFrame(i));
        if (!row) continue;
        const std::wstring text = row->GetText();
        const SIZE extent = MeasureText(LabelFont(row->GetLabel()), text.c_str(), int(text.size()));
        widest = std::max(widest, int(extent.cx) + row->m_labelLeft);
    }
    size.cx = widest + kExtraWidth;
    size.cy = m_tree->GetDesiredSize().cy + kExtraHeight;
    return size;
}

int CXNBMenu::OnTreeEvent(int id, CXFrame*, int param) {
    // 1101 (a right-clicked row) and every other event choose nothing; a
    // choice that comes after the menu closed is no choice either.
    if (id != kRowChosenEvent || m_state != State::kOpen || !param) return 0;
    CXTreeItem* row = reinterpret_cast<CXTreeItem*>(static_cast<INT_PTR>(param));
    m_chosenId = row->GetData();
    if (m_hWnd) ::PostMessageW(m_hWnd, kCloseMessage, 0, 0);
    return 0;
}
