// The settings window from the program's own skin: from the option menu's
// Settings command to the window's first rendering on the screen, and from
// a click on its hotkey tab to the first rendering that shows the hotkey
// page, beside the opening of the layered message box (its call to its
// first rendering) in the same run. The first opening of each (descriptions
// and images read anew) and the median of the later ones.
#include <algorithm>
#include <string>
#include <vector>

#include "Bench.h"
#include "PanelClasses.h"
#include "controls/XTabCtrl.h"
#include "frame/XFrame.h"
#include "msgbox/ShowMessageBox.h"
#include "resource/ResourcePackage.h"
#include "settings/SettingWnd.h"
#include "tools/LogicOption.h"
#include "window/LayerdWindow.h"

namespace {

// The benchmark puts its own function in place of the layered-window update and takes its times
// there, at the moment a window's picture reaches the screen. The shared g_wait says which
// rendering counts next: the settings window, then its hotkey page, then the message box. Each
// awaited rendering stores its time, clears g_wait and starts the next step, either a click by
// timer or a posted close. A watchdog timer closes windows that do not get that far, and a run
// without all three times is dropped.
const int kRuns = 12;

// Milliseconds from the performance counter, useful only as differences. With a frequency of
// 10,000,000, a step of 25,000 counts is 2.5 ms.
double Now() {
    LARGE_INTEGER counter, freq;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&freq);
    return double(counter.QuadPart) * 1000.0 / double(freq.QuadPart);
}

bool IsClass(HWND hwnd, const wchar_t* name) {
    wchar_t cls[64] = L"";
    GetClassNameW(hwnd, cls, 64);
    return lstrcmpW(cls, name) == 0;
}

// What the renderings are waited for.
enum class Wait { kNone, kSettingsShown, kHotkeyPage, kMessageBox };
// It goes back to kNone as soon as the awaited rendering comes, so later repaints of the same
// window cannot overwrite the time.
Wait g_wait = Wait::kNone;
double g_shown = 0, g_clicked = 0, g_tabShown = 0, g_boxShown = 0;
HWND g_settings = nullptr;

// Clicks the hotkey tab as the window's mouse delivers a click.
void CALLBACK ClickHotkeyTab(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, and this click must happen once per opening.
    KillTimer(nullptr, timer);
    auto* wnd = dynamic_cast<CSettingWnd*>(wl::CWindowImpl::FromHandle(g_settings));
    CXFrame* tab = nullptr;
    if (wnd && wnd->GetRootFrame()) wnd->GetRootFrame()->FindFrameByName(L"TabHotkey", &tab);
    if (!tab) {
        // Without the tab there is nothing to click, so the window is closed. g_tabShown stays 0
        // and the run is left out.
        PostMessageW(g_settings, WM_CLOSE, 0, 0);
        return;
    }
    const RECT rc = tab->GetScreenRect();
    // The reference from FindFrameByName is given back once the rectangle has been copied.
    tab->Release();
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    // The cursor needs screen coordinates, so it is moved before ScreenToClient overwrites pt with
    // client ones.
    SetCursorPos(pt.x, pt.y);
    ScreenToClient(g_settings, &pt);
    const LPARAM lp = MAKELPARAM(pt.x, pt.y);
    // The state and the start time are set before the messages go out, because SendMessageW runs
    // the window's handlers before it returns and the page may be rendered inside them.
    g_wait = Wait::kHotkeyPage;
    g_clicked = Now();
    SendMessageW(g_settings, WM_MOUSEMOVE, 0, lp);
    SendMessageW(g_settings, WM_LBUTTONDOWN, MK_LBUTTON, lp);
    SendMessageW(g_settings, WM_LBUTTONUP, 0, lp);
}

// True only when the hotkey page is in the cache and is also the current page. A repaint caused
// merely by the mouse move or the button press therefore does not end the measurement.
bool HotkeyPageCurrent(HWND hwnd) {
    auto* wnd = dynamic_cast<CSettingWnd*>(wl::CWindowImpl::FromHandle(hwnd));
    if (!wnd) return false;
    auto found = wnd->GetPageCache().find(CSettingWnd::kHotkeyPage);
    return found != wnd->GetPageCache().end() && wnd->GetCurrentPage() == found->second;
}

BOOL WINAPI TimedUpdate(HWND hwnd, HDC screen, POINT* dest, SIZE* size, HDC src, POINT* at,
                        COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    // The real update runs first, so its cost is part of the measured time. Its result is returned
    // unchanged.
    const BOOL ok = ::UpdateLayeredWindow(hwnd, screen, dest, size, src, at, key, blend, flags);
    if (g_wait == Wait::kSettingsShown && IsClass(hwnd, L"ZQSettingWnd") && IsWindowVisible(hwnd)) {
        g_shown = Now();
        g_settings = hwnd;
        g_wait = Wait::kNone;
        // The click comes from a timer so that this rendering can return first. The delay lies
        // before g_clicked is taken and so is not measured.
        SetTimer(nullptr, 0, 1, &ClickHotkeyTab);
    } else if (g_wait == Wait::kHotkeyPage && hwnd == g_settings && HotkeyPageCurrent(hwnd)) {
        g_tabShown = Now();
        g_wait = Wait::kNone;
        // The close is posted, not sent, so the window is not closed in the middle of its own
        // rendering.
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
    } else if (g_wait == Wait::kMessageBox && IsClass(hwnd, L"ZQLayeredMsgbox") &&
               IsWindowVisible(hwnd)) {
        g_boxShown = Now();
        g_wait = Wait::kNone;
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }
    return ok;
}

// Ends a window that never showed what was waited for.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR timer, DWORD) {
    // Clearing g_wait leaves the missing times at 0, which is how the main loop recognises a
    // failed run.
    KillTimer(nullptr, timer);
    g_wait = Wait::kNone;
    for (const wchar_t* cls : {L"ZQSettingWnd", L"ZQLayeredMsgbox"})
        if (HWND hwnd = FindWindowW(cls, nullptr)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

// Sorts its own copy. For an even count it takes the upper of the two middle values, so ten values
// give the sixth; an empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void PumpAll() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

}  // namespace

QL_BENCH(settings_open_and_hotkey_tab) {
    RegisterPanelClasses();
    GetResourcePackage(L"")->Open(QL_BENCH_DEFAULT_SKIN);
    // The panel's place: the settings window opens over it.
    CLayerdWindow* panel = new CLayerdWindow();
    panel->AddRef();
    // The rectangle is 678 by 440 pixels.
    const RECT rc = {100, 100, 778, 540};
    HWND owner = panel->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    if (!owner) {
        report.figures.emplace_back("no window could be created (no display?)", -1);
        panel->Release();
        return;
    }
    ShowWindow(owner, SW_SHOWNOACTIVATE);
    PumpAll();
    CLogicOption option;
    SetUpdateLayeredWindowFn(&TimedUpdate);

    std::vector<double> opens, tabs, boxes;
    for (int run = 0; run < kRuns; ++run) {
        // Zero marks a time as not taken, so values from the previous run must not remain.
        g_shown = g_tabShown = g_boxShown = 0;
        g_wait = Wait::kSettingsShown;
        // The watchdog has five seconds for both the opening and the tab click. It is stopped
        // after the command returns, and the message box gets a new one.
        UINT_PTR dog = SetTimer(nullptr, 0, 5000, &GiveUp);
        const double chosen = Now();
        option.RunOptionCommand(CLogicOption::kSettings, owner);
        KillTimer(nullptr, dog);
        PumpAll();

        g_wait = Wait::kMessageBox;
        dog = SetTimer(nullptr, 0, 5000, &GiveUp);
        const double called = Now();
        ShowLayeredMessageBox(L"The program was added to your app box.", 0, L"Quenlow", nullptr,
                              nullptr, nullptr, nullptr, owner);
        KillTimer(nullptr, dog);
        PumpAll();
        // The whole run is skipped when one time is missing, so the same index in the three lists
        // belongs to the same run.
        if (g_shown <= 0 || g_tabShown <= 0 || g_boxShown <= 0) continue;
        opens.push_back(g_shown - chosen);
        tabs.push_back(g_tabShown - g_clicked);
        boxes.push_back(g_boxShown - called);
    }
    // The hook is removed before the owner window is destroyed, so the teardown no longer passes
    // through TimedUpdate.
    SetUpdateLayeredWindowFn(nullptr);
    DestroyWindow(owner);
    panel->Release();
    PumpAll();

    // Two runs are the least that give both a first value and a later one for the medians.
    if (opens.size() < 2) {
        report.figures.emplace_back("the settings window or the message box did not show", -1);
        return;
    }
    report.Time("first: Settings chosen to the window on the screen", opens[0]);
    report.Time("first: hotkey tab clicked to its page on the screen", tabs[0]);
    report.Time("first: layered message box called to on the screen", boxes[0]);
    const std::vector<double> laterOpens(opens.begin() + 1, opens.end());
    const std::vector<double> laterTabs(tabs.begin() + 1, tabs.end());
    const std::vector<double> laterBoxes(boxes.begin() + 1, boxes.end());
    const double open = Median(laterOpens), tab = Median(laterTabs), box = Median(laterBoxes);
    report.Time("later (median): Settings chosen to the window on the screen", open);
    report.Time("later (median): hotkey tab clicked to its page on the screen", tab);
    report.Time("later (median): layered message box called to on the screen", box);
    report.Ratio("first settings open / first message box", boxes[0] > 0 ? opens[0] / boxes[0] : 0);
    report.Ratio("later settings open / later message box", box > 0 ? open / box : 0);
    report.Ratio("later hotkey tab / later message box", box > 0 ? tab / box : 0);
}
