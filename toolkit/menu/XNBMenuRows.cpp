// CXNBMenu's content: the dock panel that is its root frame, the rows and
// the menu's size.
#include "layout/XDockPanel.h"
#include "menu/XNBMenu.h"

void CXNBMenu::CreateContent() {
    m_dockPanel = new CXDockPanel();
    m_dockPanel->AddRef();
    SetRootFrame(m_dockPanel);
}

void CXNBMenu::ReleaseContent() {
    if (m_dockPanel) m_dockPanel->Release();
    m_dockPanel = nullptr;
}

void CXNBMenu::ObserveTree(bool on) {
    m_observing = on && m_tree;
}

HRESULT CXNBMenu::AddItem(const MenuItemDesc&) {
    if (!m_tree) return E_FAIL;
    return E_FAIL;
}

SIZE CXNBMenu::CalcMenuSize() {
    SIZE size = {0, 0};
    return size;
}

int CXNBMenu::OnTreeEvent(int, CXFrame*, int) {
    return 0;
}
