// One run of the web-tab benchmark, in a process of its own so that the
// first visit of a web tab is a real first one (page description, browser
// stand-in, pop-up and browser window all new). With the panel open it
// clicks the games tab and times until the browser's pop-up stands shown
// over the page, loaded by the stand-in, and the panel painted; then return
// visits (another tab, then the games tab again); and, beside them,
// switches between two plain pages until the panel is painted. Writes "first return plain" in milliseconds to the file named by
// its argument.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "PanelClasses.h"
#include "StandInLoader.h"
#include "WlAxHost.h"
#include "controls/XTabCtrl.h"
#include "layout/XDockPanel.h"
#include "mainwnd/MainWnd.h"
#include "notify/GeneralNotify.h"
#include "pages/PanelPages.h"
#include "singletons/Singletons.h"
#include "web/PageMovie.h"
#include "web/WebClasses.h"
#include "wndmgr/IWndMgr.h"

namespace {

const int kReturns = 15;

double NowMs() {
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(freq.QuadPart);
}

void PumpAll() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message != WM_QUIT) DispatchMessageW(&m);
}

// Dispatches messages until `done` holds (checked after each), at most 10 s.
bool PumpUntil(const std::function<bool()>& done) {
    const double end = NowMs() + 10000;
    for (;;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message != WM_QUIT) DispatchMessageW(&m);
            if (done()) return true;
        }
        if (done()) return true;
        if (NowMs() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

class BenchButton : public CInnerWnd {
public:
    BenchButton() : CInnerWnd(GetWndMgr(), L"ZQTaskBarBtn") { DisableLayeredMode(); }
    const wchar_t* GetWndClassName() override { return L"ZQTaskBarBtn"; }
};

// A plain page: a dock panel with nothing in it.
CXFrame* MakePlainPage(int) {
    CXFrame* page = new CXDockPanel();
    page->AddRef();
    return page;
}

// A click on the tab of that kind, as the window delivers it.
void ClickTab(CMainWnd* panel, int data) {
    CXTabCtrl* tabs = panel->GetTabCtrl();
    for (int i = 0; i < tabs->GetFrameCount(); ++i) {
        CXFrame* tab = tabs->GetFrame(i);
        if (tab->GetData() != data) continue;
        BOOL handled = FALSE;
        tab->OnMessage(tab, 0x5F6, 0, 0, &handled);
    }
}

// The games page's browser pop-up, shown with its place and size.
bool PopupStands(CMainWnd* panel) {
    std::map<int, CXFrame*>::const_iterator found = panel->GetPageCache().find(2);
    if (found == panel->GetPageCache().end()) return false;
    CPageMovie* page = QueryElement<CPageMovie>(found->second);
    if (!page) return false;
    page->Release();
    CLayerIECtrl* browser = page->GetBrowserElement();
    HWND popup = browser ? browser->GetPopupHwnd() : nullptr;
    RECT rc;
    return popup && IsWindowVisible(popup) && GetWindowRect(popup, &rc) && !IsRectEmpty(&rc);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    CoInitialize(nullptr);
    wl::SetAxControlCreator(&webstandin::CreateStandIn);
    RegisterPanelClasses();
    RegisterWebPageCreator();
    SetPanelPageCreator(kPanelPageVideo, &MakePlainPage);
    SetPanelPageCreator(kPanelPageNews, &MakePlainPage);

    RECT buttonRect = {200, 980, 248, 1020};
    BenchButton* button = new BenchButton();
    button->Create(nullptr, &buttonRect, nullptr, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    ShowWindow(button->GetHWnd(), SW_SHOWNOACTIVATE);
    IInnerWnd* inner = GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQOrvaneWnd", nullptr);
    CMainWnd* panel = inner ? static_cast<CMainWnd*>(inner) : nullptr;
    if (!panel) return 3;
    FireGeneralNotify(L"OnMainWnd", 0);
    PumpAll();
    if (!IsWindowVisible(panel->GetHWnd())) return 3;

    // The two plain pages exist before the clock.
    ClickTab(panel, kPanelPageVideo);
    PumpAll();
    ClickTab(panel, kPanelPageNews);
    PumpAll();

    // Each time ends when the pop-up stands and nothing is left to do (the
    // panel painted), as the plain switch's ends when its queue is empty.
    double start = NowMs();
    ClickTab(panel, kPanelPageGames);
    if (!PumpUntil([&] { return PopupStands(panel); })) return 4;
    PumpAll();
    const double first = NowMs() - start;

    std::vector<double> returns, plains;
    for (int i = 0; i < kReturns; ++i) {
        ClickTab(panel, kPanelPageVideo);
        PumpAll();
        start = NowMs();
        ClickTab(panel, kPanelPageGames);
        if (!PumpUntil([&] { return PopupStands(panel); })) return 5;
        PumpAll();
        returns.push_back(NowMs() - start);

        ClickTab(panel, kPanelPageVideo);
        PumpAll();
        start = NowMs();
        ClickTab(panel, kPanelPageNews);
        PumpAll();  // switched, laid out and painted
        plains.push_back(NowMs() - start);
    }

    FILE* out = _wfopen(argv[1], L"w");
    if (!out) return 6;
    fprintf(out, "%.3f %.3f %.3f\n", first, Median(returns), Median(plains));
    fclose(out);
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}
