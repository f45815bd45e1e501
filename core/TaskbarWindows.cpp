#include "TaskbarWindows.h"

#include "Logger.h"
#include "OSVersion.h"

namespace {

const wchar_t kShellTrayClass[] = L"Shell_TrayWnd";
const wchar_t kRebarClass[] = L"ReBarWindow32";
const wchar_t kTrayNotifyClass[] = L"TrayNotifyWnd";
const wchar_t kGaugeClass[] = L"PwrMgrTrayGaugeWindow";
const wchar_t kGutterClass[] = L"ImmersiveGutter";
const wchar_t kStartButtonClass[] = L"Button";

// What each lookup found last in this process: -1 not looked up yet, 0 not
// found, 1 found, 2 and up the way it was found.
enum Probe {
    kProbeTray,
    kProbeRebar,
    kProbeNotify,
    kProbeGauge,
    kProbeGutter,
    kProbeStart,
    kProbes
};
int g_probeState[kProbes] = {-1, -1, -1, -1, -1, -1};

// Logs the first outcome and each change; the taskbar's windows come and go
// with Explorer, so a change is worth a line, a repeat is not.
void Report(Probe probe, int state, const wchar_t* fun, const wchar_t* text) {
    if (g_probeState[probe] == state) return;
    g_probeState[probe] = state;
    GetXLogger().LogFormat(L"", L"--- Fun(%s) Working :%s", fun, text);
}

HWND Probed(Probe probe, HWND found, const wchar_t* fun, const wchar_t* cls) {
    wchar_t text[96];
    wsprintfW(text, found ? L"%s Found" : L"%s Not Found", cls);
    Report(probe, found ? 1 : 0, fun, text);
    return found;
}

HWND TrayChild(Probe probe, const wchar_t* fun, const wchar_t* cls) {
    HWND tray = FindShellTrayWnd();
    return Probed(probe, tray ? ::FindWindowExW(tray, nullptr, cls, nullptr) : nullptr, fun, cls);
}

bool IsStartButtonClass(HWND hwnd) {
    wchar_t cls[64] = L"";
    ::GetClassNameW(hwnd, cls, 64);
    return ::lstrcmpiW(cls, kStartButtonClass) == 0;
}

struct StartButtonSearch {
    HWND tray;
    HWND found;
};

BOOL CALLBACK FindStartButtonProc(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<StartButtonSearch*>(lParam);
    if (hwnd == search->tray) return FALSE;
    // GetParent gives the owner of a top-level window; GetAncestor(GA_PARENT)
    // would give the desktop, so the parent is read from the window itself.
    HWND parent = reinterpret_cast<HWND>(::GetWindowLongPtrW(hwnd, GWLP_HWNDPARENT));
    HWND owner = ::GetWindow(hwnd, GW_OWNER);
    if (parent != search->tray || owner != search->tray) return TRUE;
    if (!IsStartButtonClass(hwnd)) return TRUE;
    search->found = hwnd;
    return FALSE;
}

}  // namespace

HWND FindShellTrayWnd() {
    return Probed(kProbeTray, ::FindWindowExW(nullptr, nullptr, kShellTrayClass, nullptr),
                  L"FindShellTrayWnd", kShellTrayClass);
}

HWND FindTrayRebarWnd() {
    return TrayChild(kProbeRebar, L"FindTrayRebarWnd", kRebarClass);
}

HWND FindTrayNotifyWnd() {
    return TrayChild(kProbeNotify, L"FindTrayNotifyWnd", kTrayNotifyClass);
}

HWND FindTrayGaugeWnd() {
    return TrayChild(kProbeGauge, L"FindTrayGaugeWnd", kGaugeClass);
}

HWND FindImmersiveGutter() {
    return Probed(kProbeGutter, ::FindWindowW(kGutterClass, nullptr), L"FindImmersiveGutter",
                  kGutterClass);
}

HWND FindStartButtonAtClientPoint(HWND tray) {
    if (!tray) return nullptr;
    POINT pt = {5, 5};
    HWND child = ::ChildWindowFromPointEx(tray, pt, CWP_ALL);
    // Without a Start button the point can hit the task band: only a button
    // is taken for the Start button.
    return child && child != tray && IsStartButtonClass(child) ? child : nullptr;
}

HWND FindStartButtonInZOrder(HWND tray) {
    if (!tray) return nullptr;
    StartButtonSearch search = {tray, nullptr};
    ::EnumWindows(FindStartButtonProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindStartButton() {
    HWND tray = FindShellTrayWnd();
    if (!tray) return nullptr;
    DetectOSVersion();
    const bool atPoint = GetOSVersionCode() <= kOSWin2003;
    HWND found = atPoint ? FindStartButtonAtClientPoint(tray) : FindStartButtonInZOrder(tray);
    if (!found)
        Report(kProbeStart, 0, L"FindStartButton",
               atPoint ? L"Button Not Found At Client Point 5,5" : L"Button Not Found In Z Order");
    else
        Report(kProbeStart, atPoint ? 2 : 3, L"FindStartButton",
               atPoint ? L"Button Found At Client Point 5,5" : L"Button Found In Z Order");
    return found;
}
