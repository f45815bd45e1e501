// The tab pages: made the first time their tab is selected, kept under the
// tab's "Data" value and shown again on later selections.
#include "controls/XTabCtrl.h"
#include "mainwnd/MainWnd.h"
#include "notify/GeneralNotify.h"
#include "pages/PanelPages.h"

namespace {
const int kFillDock = 4;
}  // namespace

void CMainWnd::HideCurrentPage() {
    if (!m_currentPage) return;
    m_currentPage->OnPageCommand(L"OnMainWndHide", 0);
    m_currentPage->SetVisible(FALSE);
}

HRESULT CMainWnd::SwitchPage() {
    if (!m_tabCtrl) return E_FAIL;
    CXTabItem* selected = m_tabCtrl->GetSelectedItem();
    const int data = selected ? selected->GetData() : 0;

    std::map<int, CXFrame*>::const_iterator cached = m_pages.find(data);
    if (cached != m_pages.end()) {
        HideCurrentPage();
        cached->second->SetVisible(TRUE);
        m_currentPage = cached->second;
        return 0;
    }
    CXFrame* container = m_parts[kContainer];
    if (!IsPanelPageKind(data) || !container) return E_FAIL;

    CXFrame* page = CreatePanelPage(data);
    if (!page) {
        // A kind whose page does not exist yet shows its empty container.
        HideCurrentPage();
        m_currentPage = nullptr;
        return 0;
    }
    page->SetParent(container);
    page->SetDockType(kFillDock);
    HideCurrentPage();
    m_currentPage = page;
    m_pages[data] = page;  // the creator's reference
    int& edit = m_option.EditFlag();
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(reinterpret_cast<INT_PTR>(&edit)));
    return 0;
}
