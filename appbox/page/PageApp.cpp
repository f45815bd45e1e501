/*
 * Connects the grid of the app page with the page logic. Grid events arrive in OnBoxEvent and
 * program-wide notifications in OnGeneralEvent; both mostly unpack the int parameter and call
 * m_logic, while edit mode and paging go straight to m_grid. The notifications are followed from
 * construction on, but the grid's events only once SetParent has loaded the skin, so handlers have
 * to cope with a grid that is still null. The destructor undoes both subscriptions while the
 * observer members still exist.
 */
#include "page/PageApp.h"

#include "box/XNBBox.h"
#include "builder/XmlBuilder.h"
#include "drag/DragContainer.h"
#include "grid/XNBPage.h"
#include "notify/GeneralNotify.h"
#include "slide/SlidelipWnd.h"
#include "tile/XNBItem.h"

namespace {

// The notifications the page follows, in the order it subscribes them.
const wchar_t* const kNotifications[] = {
    L"OnChangeEdit", L"OnSetEdit",    L"OnRefresh",  L"OnAddCustomApp", L"OnSildeToLastPage",
    L"OnDeleteApp",  L"OnAddSpecApp", L"OnSaveData", L"OnRemoveOut",    L"OnUpdateIcon"};

// The grid's events the page hands to the logic.
const int kBoxEvents[] = {
    CSlideContent::kRightUpEvent, CXNBItem::kClickEvent,     CXNBItem::kRightClickEvent,
    CXNBItem::kLongPressEvent,    CXNBPage::kMergeEvent,     CXNBPage::kRenameEndEvent,
    CXNBBox::kBadgeClickEvent,    CXNBBox::kBlankPressEvent, CDragContainer::kDropEvent};

// The int carries no type, so T must be exactly what the sender of that event or notification
// passed; nothing here can check it.
template <class T>
T* PointerParam(int param) {
    return reinterpret_cast<T*>(static_cast<INT_PTR>(param));
}

bool SameName(const std::wstring& a, const wchar_t* b) {
    return lstrcmpiW(a.c_str(), b) == 0;
}

}  // namespace

CPageApp::CPageApp()
    : m_boxObserver(this, &CPageApp::OnBoxEvent),
      m_generalObserver(this, &CPageApp::OnGeneralEvent),
      m_logic(this) {
    for (const wchar_t* name : kNotifications) AddGeneralObserver(name, &m_generalObserver);
}

CPageApp::~CPageApp() {
    for (const wchar_t* name : kNotifications) RemoveGeneralObserver(name, &m_generalObserver);
    if (m_grid)
        for (int id : kBoxEvents) m_grid->RemoveEventObserver(id, &m_boxObserver);
}

HRESULT CPageApp::SetParent(CXElement* parent) {
    const HRESULT hr = CXAppBox::SetParent(parent);
    // The base call runs on each call, but the rest only on the first: a second pass would load
    // the skin again and add the same observers twice.
    if (m_built) return hr;
    m_built = true;
    LoadElementInto(L"", L"\\AppBox\\PageApp.xml", "AppBox", this);
    for (int id : kBoxEvents) m_grid->AddEventObserver(id, &m_boxObserver);
    m_logic.Attach();
    return hr;
}

int CPageApp::OnPageCommand(std::wstring command, int) {
    if (SameName(command, L"OnMainWndHide")) OnPanelHidden();
    return 0;
}

void CPageApp::OnPanelHidden() {
    if (m_grid) {
        // A slide still running shows nothing.
        m_grid->SetSnapshotVisible(0);
        // Clearing the flag comes before hiding: ShowSnapshotAt tests it, so a slide step that
        // arrives later cannot bring the window back.
        m_grid->HideSnapshot();
    }
    if (HWND host = GetHostHwnd()) SendMessageW(host, kLayeredRepaintMessage, 0, 0);
    // Reorders are kept by the manager until now.
    if (IAppManager* manager = m_logic.GetManager()) manager->Save();
}

void CPageApp::LeaveEditOnBlankPress() {
    int off = 0;
    // The notification carries the address of the value, not the value. This page follows
    // OnSetEdit too, and its handler reads the 0 through the pointer and turns the grid's edit
    // mode off.
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(reinterpret_cast<INT_PTR>(&off)));
    SlideAllBack(GetSlideWndRegistry());
}

// What param holds depends on the event: a tile for click, right click, badge and rename end, a
// record for merge and drop, and nothing used for the others. A new case must cast to the type its
// sender fires. Events from any sender but the grid are dropped.
int CPageApp::OnBoxEvent(int id, CXFrame* sender, int param) {
    if (!m_grid || sender != m_grid) return 0;
    switch (id) {
        case CXNBItem::kClickEvent:
            m_logic.RunItem(PointerParam<CXNBItem>(param));
            break;
        case CXNBItem::kLongPressEvent:
            m_logic.FireChangeEdit();
            break;
        case CXNBPage::kMergeEvent:
            m_logic.OnDropOnTile(PointerParam<const TileMergeRecord>(param));
            break;
        case CXNBPage::kRenameEndEvent:
            m_logic.CommitRename(PointerParam<CXNBItem>(param));
            break;
        case CXNBBox::kBadgeClickEvent:
            m_logic.OnBadgeClicked(PointerParam<CXNBItem>(param));
            break;
        case CXNBBox::kBlankPressEvent:
            LeaveEditOnBlankPress();
            break;
        case CDragContainer::kDropEvent:
            m_logic.OnItemReordered(PointerParam<const DragDropRecord>(param));
            break;
        case CXNBItem::kRightClickEvent:
            m_logic.ShowItemMenu(GetHostHwnd(), PointerParam<CXNBItem>(param));
            break;
        case CSlideContent::kRightUpEvent:
            m_logic.ShowBlankMenu(GetHostHwnd());
            break;
        default:
            break;
    }
    return 0;
}

// Each name in kNotifications has its branch here, so a name added there needs one too. The
// parameter is a pointer for OnSetEdit and OnRemoveOut, but a plain DWORD for OnDeleteApp,
// OnAddSpecApp and OnUpdateIcon.
int CPageApp::OnGeneralEvent(std::wstring name, int param) {
    if (SameName(name, L"OnChangeEdit")) {
        if (m_grid) m_grid->SetEditMode(!m_grid->IsEditMode());
    } else if (SameName(name, L"OnSetEdit")) {
        if (m_grid && param) m_grid->SetEditMode(*PointerParam<int>(param) ? TRUE : FALSE);
    } else if (SameName(name, L"OnRefresh")) {
        m_logic.RebuildPage();
    } else if (SameName(name, L"OnAddCustomApp")) {
        m_logic.AddCustomApp();
    } else if (SameName(name, L"OnSildeToLastPage")) {
        // Page indexes start at 0, so three pages give index 2.
        if (m_grid) m_grid->GoToPage(m_grid->GetFrameCount() - 1);
    } else if (SameName(name, L"OnDeleteApp")) {
        m_logic.DeleteTile(static_cast<DWORD>(param), FALSE, FALSE);
    } else if (SameName(name, L"OnAddSpecApp")) {
        m_logic.AddSpecTile(static_cast<DWORD>(param));
    } else if (SameName(name, L"OnRemoveOut")) {
        m_logic.OnRemoveOut(PointerParam<CXNBItem>(param));
    } else if (SameName(name, L"OnUpdateIcon")) {
        m_logic.RefreshFolderTile(static_cast<DWORD>(param));
    } else if (SameName(name, L"OnSaveData")) {
        if (IAppManager* manager = m_logic.GetManager()) manager->Save();
    }
    return 0;
}
