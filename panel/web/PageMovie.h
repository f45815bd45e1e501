// CPageMovie: the page of a web tab (Data 2 to 5). It shows its loading
// frame until the web page has loaded, then the browser; after a failed
// load its error frame with a retry button. While the panel is hidden it
// reloads once an hour: a loaded page is refreshed, a failed one is
// navigated to again with the loading frame, as Retry does.
#pragma once
#include <string>

#include "layout/XDockPanel.h"
#include "notify/MessageCallbackSink.h"
#include "web/LayerIECtrl.h"

class CPageMovie : public CXDockPanel {
public:
    // {0FB8C760-5ADD-4AB2-969D-FA2EFE6E9219} (an id of this program's own)
    static constexpr GUID ClassId = {
        0x0FB8C760, 0x5ADD, 0x4AB2, {0x96, 0x9D, 0xFA, 0x2E, 0xFE, 0x6E, 0x92, 0x19}};
    static const UINT_PTR kReloadTimer = 1;
    static const UINT kReloadPeriod = 3600 * 1000;
    enum Shown { kShowsLoading, kShowsPage, kShowsError };

    CPageMovie();
    ~CPageMovie() override;

    QL_ELEMENT_QUERY(CPageMovie, CXDockPanel)
    // Attaching the page builds its content, once (BuildContent).
    HRESULT SetParent(CXElement* parent) override;
    void SetVisible(BOOL visible) override;
    int OnPageCommand(std::wstring command, int param) override;

    // The panel sets the address after construction, before attaching.
    void SetUrl(const std::wstring& address) { m_address = address; }
    std::wstring GetUrl() const { return m_address; }
    HRESULT Retry();
    int OnTimer(UINT_PTR id);
    Shown GetShown() const { return m_shown; }
    // The hidden window the hourly timer runs on (tests post its ticks).
    HWND GetSinkHwnd() const { return m_sink.GetHwnd(); }
    CLayerIECtrl* GetBrowserElement() const { return m_browser; }  // no added reference

protected:
    HRESULT BuildContent(CXElement* parent);
    int OnElementEvent(int id, CXFrame* sender, int param);
    int OnTimerMessage(HWND, UINT, WPARAM wParam, LPARAM);
    void OnPageLoaded();
    void OnPageError();
    void ShowFrames(bool loading, bool error, bool browser);
    void ReleaseParts();

private:
    CXFrame* m_loading = nullptr;       // "Loading"
    CXFrame* m_error = nullptr;         // "Error"
    CLayerIECtrl* m_browser = nullptr;  // "IECtrl"
    CXFrame* m_retry = nullptr;         // "BtnRetry"
    TXEventObserverObj<CPageMovie> m_observer;
    CMessageCallbackSink<CPageMovie> m_sink;
    std::wstring m_address;
    Shown m_shown = kShowsLoading;
    bool m_built = false;
    // The one refresh after a completed load has run for this navigation.
    bool m_refreshedAfterLoad = false;
};

// A new web page for a web tab (Data 2 to 5) with its address, one reference
// for the caller; null for other tabs.
CXFrame* CreateWebPage(int tabData);
