#include "settings/SettingWnd.h"

#include "controls/XButton.h"
#include "controls/XTabCtrl.h"
#include "settings/SettingClasses.h"
#include "settings/SettingParts.h"

namespace {
const int kClickEvent = 0;
}  // namespace

CSettingWnd::CSettingWnd() : m_observer(this, &CSettingWnd::OnElementEvent) {
    // Only OK reads as OK: a window that ends any other way saved nothing.
    SetModalResult(kCancelled);
}

CSettingWnd::~CSettingWnd() {
    ReleaseParts();
    ReleasePages();
}

BOOL CSettingWnd::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result, DWORD mapId) {
    switch (msg) {
        case WM_CREATE:
            // The window and its tree's host first: the first page's fields
            // make their pop-ups owned by this window.
            CLayerdWindow::ProcessWindowMessage(hWnd, msg, wParam, lParam, result, mapId);
            BindParts();
            result = 0;
            return TRUE;
        case WM_NCHITTEST:
            result = HTCLIENT;
            return TRUE;
        case WM_SYSCOMMAND:
            // Alt+F4 (lParam 0) is Close; the system menu's close comes as
            // WM_CLOSE below.
            if ((wParam & 0xFFF0) == SC_CLOSE && lParam == 0) {
                EndModal(kCancelled);
                result = 0;
                return TRUE;
            }
            break;
        case WM_CLOSE:
            // Close: the default handling destroys the window, which also
            // ends a modal loop.
            EndModal(kCancelled);
            break;
        case WM_DESTROY: {
            // The tree goes first (the pages' fields with it), then the
            // pages this window holds.
            const BOOL handled =
                CLayerdWindow::ProcessWindowMessage(hWnd, msg, wParam, lParam, result, mapId);
            ReleaseParts();
            ReleasePages();
            return handled;
        }
        default:
            break;
    }
    return CLayerdWindow::ProcessWindowMessage(hWnd, msg, wParam, lParam, result, mapId);
}

void CSettingWnd::BindParts() {
    ReleaseParts();
    CXFrame* root = GetRootFrame();
    if (!root) return;
    m_closeButton = settingparts::Bind<CXFrame>(root, L"BtnClose");
    m_okButton = settingparts::Bind<CXFrame>(root, L"BtnOk");
    m_cancelButton = settingparts::Bind<CXFrame>(root, L"BtnCancel");
    for (CXFrame* button : {m_closeButton, m_okButton, m_cancelButton})
        if (button) button->AddEventObserver(kClickEvent, &m_observer);
    m_uninstallButton = settingparts::Bind<CXFrame>(root, L"BtnUnInstall");
    if (m_uninstallButton) m_uninstallButton->SetVisible(FALSE);
    m_pageContainer = settingparts::Bind<CXFrame>(root, L"SettingPage");
    m_tabCtrl = settingparts::Bind<CXTabCtrl>(root, L"TabCtrl");
    if (m_tabCtrl) {
        m_tabCtrl->AddEventObserver(CXTabCtrl::kSelectionChangedEvent, &m_observer);
        // The first tab's page is there as soon as the window is.
        if (m_tabCtrl->GetSelectedIndex() != 0) m_tabCtrl->SelectItem(0);
        m_tabCtrl->FireEvent(CXTabCtrl::kSelectionChangedEvent, 0);
    }
    if (CXFrame* tabWp = settingparts::Bind<CXFrame>(root, L"TabWP")) {
        tabWp->SetVisible(FALSE);
        tabWp->Release();
    }
}

void CSettingWnd::ReleaseParts() {
    for (CXFrame* button : {m_closeButton, m_okButton, m_cancelButton})
        if (button) button->RemoveEventObserver(kClickEvent, &m_observer);
    if (m_tabCtrl) m_tabCtrl->RemoveEventObserver(CXTabCtrl::kSelectionChangedEvent, &m_observer);
    settingparts::Release(m_closeButton);
    settingparts::Release(m_okButton);
    settingparts::Release(m_cancelButton);
    settingparts::Release(m_uninstallButton);
    settingparts::Release(m_tabCtrl);
    settingparts::Release(m_pageContainer);
}

void CSettingWnd::ReleasePages() {
    std::map<int, CXFrame*> pages;
    pages.swap(m_pages);
    m_currentPage = nullptr;
    for (auto& entry : pages) entry.second->Release();
}

int CSettingWnd::OnElementEvent(int id, CXFrame* sender, int) {
    if (!sender) return 0;
    if (id == kClickEvent) {
        if (sender == m_closeButton || sender == m_cancelButton)
            EndModal(kCancelled);
        else if (sender == m_okButton)
            OnOk();
    } else if (id == CXTabCtrl::kSelectionChangedEvent && sender == m_tabCtrl) {
        OnTabChanged();
    }
    return 0;
}

HRESULT CSettingWnd::OnTabChanged() {
    if (!m_tabCtrl || !m_pageContainer) return E_FAIL;
    CXTabItem* selected = m_tabCtrl->GetSelectedItem();
    const int data = selected ? selected->GetData() : 0;

    std::map<int, CXFrame*>::const_iterator cached = m_pages.find(data);
    if (cached != m_pages.end()) {
        if (m_currentPage && m_currentPage != cached->second) m_currentPage->SetVisible(FALSE);
        cached->second->SetVisible(TRUE);
        m_currentPage = cached->second;
        return S_OK;
    }
    CXFrame* page = CreateSettingPage(data);
    if (!page) return S_OK;
    page->SetParent(m_pageContainer);
    page->SetDockType(4);  // fill
    if (m_currentPage) m_currentPage->SetVisible(FALSE);
    m_currentPage = page;
    m_pages[data] = page;  // the creator's reference
    return S_OK;
}

void CSettingWnd::OnOk() {
    // A copy: a page's save may run a loop that ends this window.
    std::map<int, CXFrame*> pages = m_pages;
    for (auto& entry : pages) entry.second->AddRef();
    for (auto& entry : pages) {
        entry.second->OnPageCommand(L"Save", 0);
        entry.second->Release();
    }
    EndModal(kOk);
}
