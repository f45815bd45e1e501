/*
 * Runs a web page tab that switches between loading, error and browser frames. The first SetParent
 * builds the content, binds the named parts and starts a reload timer; after that, browser events
 * and the retry button drive the switches. m_shown records which frame is up, so that the timer
 * can choose between a refresh and a new navigation. The bound parts each hold a reference, which
 * ReleaseParts gives back after the observers are removed.
 */
#include "web/PageMovie.h"

#include "builder/XmlBuilder.h"
#include "web/WebAddresses.h"

namespace {

const wchar_t kPageFile[] = L"\\PageWeb\\PageMovie.xml";
const char kPageName[] = "PageMovie";
const int kClickEvent = 0;

// Null when the name is missing or the element is of another type, so callers must test the
// result.
template <class T>
T* BindPart(CXFrame* root, const wchar_t* name) {
    CXElement* found = nullptr;
    if (FAILED(root->FindByName(name, &found)) || !found) return nullptr;
    T* part = QueryElement<T>(found);  // carries the field's reference
    found->Release();
    return part;
}

void ReleasePart(CXFrame*& part) {
    // The field is cleared before the release, so code that runs during the release finds null,
    // not a dying part.
    CXFrame* old = part;
    part = nullptr;
    if (old) old->Release();
}

}  // namespace

CPageMovie::CPageMovie() : m_sink(this) {
    m_observer.Bind(this, &CPageMovie::OnElementEvent);
}

CPageMovie::~CPageMovie() {
    // Stopped first, so no further tick is generated while the parts go.
    if (HWND sink = m_sink.GetHwnd()) ::KillTimer(sink, kReloadTimer);
    ReleaseParts();
}

void CPageMovie::ReleaseParts() {
    // The observers come off while the page's reference still keeps the browser element alive.
    if (m_browser) {
        m_browser->RemoveEventObserver(CLayerIECtrl::kEventBeforeNavigate, &m_observer);
        m_browser->RemoveEventObserver(CLayerIECtrl::kEventDocumentComplete, &m_observer);
        m_browser->RemoveEventObserver(CLayerIECtrl::kEventNavigateError, &m_observer);
        CLayerIECtrl* browser = m_browser;
        m_browser = nullptr;
        browser->Release();
    }
    if (m_retry) m_retry->RemoveEventObserver(kClickEvent, &m_observer);
    ReleasePart(m_retry);
    ReleasePart(m_loading);
    ReleasePart(m_error);
}

HRESULT CPageMovie::SetParent(CXElement* parent) {
    if (m_built) return CXDockPanel::SetParent(parent);
    // Set before building, so a SetParent call that comes back out of AddChild takes the plain
    // path instead of building twice.
    m_built = true;
    return BuildContent(parent);
}

HRESULT CPageMovie::BuildContent(CXElement* parent) {
    if (parent) parent->AddChild(this);
    LoadElementInto(GetPackageName().c_str(), kPageFile, kPageName, this);

    m_loading = BindPart<CXFrame>(this, L"Loading");
    m_error = BindPart<CXFrame>(this, L"Error");
    m_retry = BindPart<CXFrame>(this, L"BtnRetry");
    if (m_retry) m_retry->AddEventObserver(kClickEvent, &m_observer);
    m_browser = BindPart<CLayerIECtrl>(this, L"IECtrl");
    // A description without a browser still counts as built, but gets no browser events and no
    // reload timer.
    if (!m_browser) return S_OK;

    m_browser->SetUrl(m_address);
    // Loading the description may already have laid the element out and created the browser with
    // its earlier address; it is then sent to the right one. Otherwise CreateControl below loads
    // the address just set.
    if (m_browser->GetBrowserHwnd()) m_browser->Navigate();
    m_browser->CreateControl();
    m_browser->AddEventObserver(CLayerIECtrl::kEventBeforeNavigate, &m_observer);
    m_browser->AddEventObserver(CLayerIECtrl::kEventDocumentComplete, &m_observer);
    m_browser->AddEventObserver(CLayerIECtrl::kEventNavigateError, &m_observer);

    // The handler is registered before the window exists and the timer starts, so the first tick
    // finds it.
    m_sink.m_handlers[WM_TIMER] = &CPageMovie::OnTimerMessage;
    if (m_sink.Create()) ::SetTimer(m_sink.GetHwnd(), kReloadTimer, kReloadPeriod, nullptr);
    return S_OK;
}

void CPageMovie::SetVisible(BOOL visible) {
    CXDockPanel::SetVisible(visible);
    // A page shown again gives the browser the keyboard.
    if (visible && m_browser && m_browser->IsVisible()) m_browser->FocusBrowser();
}

int CPageMovie::OnPageCommand(std::wstring command, int) {
    if (command == L"OnMainWndShow" && m_browser && m_browser->IsVisible())
        m_browser->FocusBrowser();
    return 0;
}

// The sender is checked as well as the id, because one observer serves both the browser and the
// retry button.
int CPageMovie::OnElementEvent(int id, CXFrame* sender, int) {
    if (m_browser && sender == m_browser) {
        if (id == CLayerIECtrl::kEventBeforeNavigate)
            m_refreshedAfterLoad = false;  // a new navigation: a new load
        else if (id == CLayerIECtrl::kEventDocumentComplete)
            OnPageLoaded();
        else if (id == CLayerIECtrl::kEventNavigateError)
            OnPageError();
    } else if (m_retry && sender == m_retry && id == kClickEvent) {
        Retry();
    }
    return 0;
}

// Uses all three parts unchecked; each caller must first make sure that none is null.
void CPageMovie::ShowFrames(bool loading, bool error, bool browser) {
    m_loading->SetVisible(loading);
    m_error->SetVisible(error);
    m_browser->SetVisible(browser);
}

void CPageMovie::OnPageLoaded() {
    if (!m_loading || !m_error || !m_browser) return;
    ShowFrames(false, false, true);
    m_shown = kShowsPage;
    // Refreshed once per navigation: a control that reports its refresh as
    // a completed document does not reload again and again.
    if (!m_refreshedAfterLoad) {
        // Set before the refresh, so a completion reported from within it already sees the flag.
        // One navigation thus runs: flag cleared, document complete, flag set and refresh, second
        // completion without a refresh.
        m_refreshedAfterLoad = true;
        m_browser->Refresh();
    }
    // A load that completes while the panel is hidden leaves no browser on
    // the desktop.
    HWND host = GetHostHwnd();
    // Needed after ShowFrames, which has just made the browser element visible whatever the host's
    // state.
    if (!host || !::IsWindowVisible(host)) {
        if (HWND popup = m_browser->GetPopupHwnd()) ::ShowWindow(popup, SW_HIDE);
    }
}

void CPageMovie::OnPageError() {
    if (!m_loading || !m_error || !m_browser) return;
    ShowFrames(false, true, false);
    // Remembered for the timer, which navigates again from this state instead of refreshing.
    m_shown = kShowsError;
}

HRESULT CPageMovie::Retry() {
    if (!m_browser) return E_FAIL;
    m_browser->SetUrl(m_browser->GetUrl());
    m_browser->Navigate();
    // The navigation goes ahead even without these frames; only the switch to the loading view
    // depends on them.
    if (m_loading && m_error) {
        ShowFrames(true, false, false);
        m_shown = kShowsLoading;
    }
    return 0;
}

int CPageMovie::OnTimerMessage(HWND, UINT, WPARAM wParam, LPARAM) {
    OnTimer(static_cast<UINT_PTR>(wParam));
    return 1;
}

int CPageMovie::OnTimer(UINT_PTR id) {
    if (id != kReloadTimer) return 0;
    // Never while the user looks at the panel.
    HWND panel = ::FindWindowW(L"ZQOrvaneWnd", nullptr);
    // A panel window that does not exist counts as hidden, so the reload still runs.
    if (panel && ::IsWindowVisible(panel)) return 0;
    if (!m_browser || !m_browser->GetBrowserHwnd()) return 0;
    // The browser's error page would only be refreshed, and never reported
    // as loaded: a failed page is navigated to again.
    if (m_shown == kShowsError)
        Retry();
    else
        m_browser->Refresh();
    return 0;
}

// The caller receives the page with one reference and must release it; null means that the tab has
// no address.
CXFrame* CreateWebPage(int tabData) {
    const std::wstring address = GetWebTabAddress(tabData);
    if (address.empty()) return nullptr;
    CPageMovie* page = new CPageMovie();
    page->AddRef();
    // Must precede attaching the page to a parent, since the first SetParent passes this address
    // to the browser.
    page->SetUrl(address);
    return page;
}
