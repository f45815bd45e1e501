// The acceleration pop-up from the pointer entering its usage bar to the
// unfolded list painted and on the screen, with 10 and 100 programs of a
// scripted process manager, against one UpdateLayered of a plain layered
// window of the same size.
#include <algorithm>
#include <string>

#include "AcceClasses.h"
#include "Bench.h"
#include "FakeProcessManager.h"
#include "OneKeyAcceWnd.h"
#include "XProgressCtrlAC.h"
#include "frame/XFrame.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "window/LayerdWindow.h"
#include "wndmgr/IWndMgr.h"

namespace {

void PumpAll() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

// Moves the cursor to a client point and lets the window see the move.
void PointerAt(HWND hwnd, int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    SetCursorPos(pt.x, pt.y);
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

void MeasureUnfold(BenchReport& report, int items) {
    FakeProcessManager manager;
    manager.mode = FakeProcessManager::kWithheld;
    for (int i = 0; i < items; ++i)
        manager.items.push_back({i, L"Program " + std::to_wstring(i), nullptr, i % 3 == 0});
    SetProcessManagerForTests(&manager);

    HWND panel = CreateWindowExW(WS_EX_TOOLWINDOW, L"Static", L"", WS_POPUP, 100, 100, 678, 440,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(panel, SW_SHOWNOACTIVATE);
    IInnerWnd* inner = GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQOneKeyAcceWnd", panel);
    COneKeyAcceWnd* wnd = inner ? dynamic_cast<COneKeyAcceWnd*>(inner) : nullptr;
    const std::string label = std::to_string(items) + " items: ";
    if (!wnd) {
        report.figures.emplace_back(label + "no window (no display or no skin?)", -1);
        SetProcessManagerForTests(nullptr);
        DestroyWindow(panel);
        return;
    }
    wnd->Show();
    PumpAll();
    HWND hwnd = wnd->GetHWnd();
    const RECT bar = wnd->GetBar()->GetAbsRect();
    const int barX = (bar.left + bar.right) / 2, barY = (bar.top + bar.bottom) / 2;

    double unfold = 1e300;
    for (int run = 0; run < 20; ++run) {
        wnd->HideList();
        PointerAt(hwnd, 2, 60);  // off the bar, so the next move enters it
        PumpAll();
        unfold = std::min(unfold, BenchBestMs(1, [&] {
                              PointerAt(hwnd, barX, barY);  // unfolds and fills the list
                              PumpAll();                    // its layout and the one repaint
                          }));
    }
    // The fill alone is inside the figure above; the rendering of the
    // unfolded window once more on its own.
    const double render = BenchBestMs(20, [&] { wnd->UpdateLayered(); });

    RECT rc;
    GetWindowRect(hwnd, &rc);
    auto* plain = new CLayerdWindow();
    plain->AddRef();
    plain->SetRootFrame(new CXFrame());
    HWND plainWnd = plain->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_LAYERED);
    ShowWindow(plainWnd, SW_SHOWNOACTIVATE);
    PumpAll();
    const double update = BenchBestMs(20, [&] { plain->UpdateLayered(); });
    DestroyWindow(plainWnd);
    plain->Release();

    report.Time(label + "pointer on the bar to the list on the screen", unfold);
    report.Time(label + "one rendering of the unfolded window", render);
    report.Time(label + "UpdateLayered of a plain layered window that size", update);
    report.Ratio(label + "unfold / plain update", update > 0 ? unfold / update : 0);
    report.Ratio(label + "rendering / plain update", update > 0 ? render / update : 0);

    GetWndMgr()->RemoveAll();
    SetProcessManagerForTests(nullptr);
    DestroyWindow(panel);
    PumpAll();
}

}  // namespace

QL_BENCH(acce_unfold_list) {
    RegisterAcceClasses();
    GetResourcePackage(L"")->Open(QL_BENCH_DEFAULT_SKIN);
    MeasureUnfold(report, 10);
    MeasureUnfold(report, 100);
}
