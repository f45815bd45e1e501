// One run of the panel-open benchmark, in a process of its own so that the
// first open is a real first open (skin package, descriptions, images and
// window all new). It does what the taskbar button's click does (get or
// create "ZQOrvaneWnd", then "OnMainWnd" 0) and times it until the panel is
// painted and visible; then later opens of the built panel, and the showing
// of an already built plain layered window of the panel's size. Writes
// "first later plain" in milliseconds to the file named by its argument.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "PanelClasses.h"
#include "frame/XFrame.h"
#include "mainwnd/MainWnd.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "window/LayerdWindow.h"
#include "wndmgr/IWndMgr.h"

namespace {

const int kLaterOpens = 15;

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

// The taskbar button's place, for the panel to open beside.
class BenchButton : public CInnerWnd {
public:
    BenchButton() : CInnerWnd(GetWndMgr(), L"ZQTaskBarBtn") { DisableLayeredMode(); }
    const wchar_t* GetWndClassName() override { return L"ZQTaskBarBtn"; }
};

// The button's click: the panel got or created, then told to toggle.
HWND ClickButton() {
    IInnerWnd* panel = GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQOrvaneWnd", nullptr);
    if (!panel) return nullptr;
    FireGeneralNotify(L"OnMainWnd", 0);
    return panel->GetHWnd();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    RegisterPanelClasses();
    RECT buttonRect = {200, 980, 248, 1020};
    BenchButton* button = new BenchButton();
    button->Create(nullptr, &buttonRect, nullptr, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    ShowWindow(button->GetHWnd(), SW_SHOWNOACTIVATE);
    PumpAll();

    // A plain layered window of the panel's size, built before the clock.
    CLayerdWindow* plain = new CLayerdWindow();
    plain->AddRef();
    plain->SetRootFrame(new CXFrame());
    RECT plainRect = {0, 0, 678, 440};
    HWND plainWnd = plain->Create(nullptr, &plainRect, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    PumpAll();

    const double start = NowMs();
    HWND panel = ClickButton();
    const double first = NowMs() - start;
    if (!panel || !IsWindowVisible(panel)) return 3;
    PumpAll();

    std::vector<double> later, plainShows;
    for (int i = 0; i < kLaterOpens; ++i) {
        FireGeneralNotify(L"OnMainWnd", 0);  // the second click hides it
        PumpAll();
        const double t = NowMs();
        ClickButton();
        later.push_back(NowMs() - t);
        PumpAll();

        ShowWindow(plainWnd, SW_HIDE);
        PumpAll();
        const double p = NowMs();
        ShowWindow(plainWnd, SW_SHOW);
        plain->UpdateLayered();
        plainShows.push_back(NowMs() - p);
        PumpAll();
    }

    FILE* out = _wfopen(argv[1], L"w");
    if (!out) return 4;
    fprintf(out, "%.3f %.3f %.3f\n", first, Median(later), Median(plainShows));
    fclose(out);
    // As the program does, the process ends without its clean-up.
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}
