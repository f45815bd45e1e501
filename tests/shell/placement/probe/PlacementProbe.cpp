// Places a plain test window in the role of the taskbar button with the
// strategy its Windows version chooses, and writes what came of it into the
// file named by its first argument. Run by the placement table under each
// Wine version setting; the version is probed as the program probes it.
//   ql_placement_probe <result file> <button width> <button height>
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "OSVersion.h"
#include "SharedMemory.h"
#include "TaskbarWindows.h"
#include "hook/LauncherProtocol.h"
#include "placement/LauncherStrategy.h"

using namespace launcher;

namespace {

RECT BandInTray() {
    RECT r = {};
    HWND band = FindTrayRebarWnd();
    if (!band) return r;
    GetWindowRect(band, &r);
    MapWindowPoints(HWND_DESKTOP, FindShellTrayWnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT ButtonRect(HWND button) {
    RECT r = {};
    GetWindowRect(button, &r);
    return r;
}

void WriteRect(FILE* f, const char* key, const RECT& r) {
    fprintf(f, "%s=%ld,%ld,%ld,%ld\n", key, r.left, r.top, r.right, r.bottom);
}

void WriteMemory(FILE* f, const char* key, const LauncherNotifyData* m) {
    fprintf(f, "%s=%ld,%ld,%ld\n", key, m->TaskBarPos, m->StartPos, m->Length);
}

HWND CreateButton(int w, int h) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"QLPlacementProbeButton";
    RegisterClassW(&wc);
    return CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP, 0, 0,
                           w, h, nullptr, nullptr, wc.hInstance, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    const int w = _wtoi(argv[2]), h = _wtoi(argv[3]);
    FILE* f = _wfopen(argv[1], L"w");
    if (!f) return 3;
    DetectOSVersion();
    const int code = GetOSVersionCode();
    fprintf(f, "code=%d\n", code);

    HWND button = CreateButton(w, h);
    ILauncherStrategy* strategy = CreateLauncherStrategy(0, code);
    fprintf(f, "attach=%d\n", strategy->Attach(button) ? 1 : 0);
    fprintf(f, "edge=%d\n", static_cast<int>(strategy->GetTaskBarPos()));

    CSharedMemory memory;
    memory.Create(kLauncherNotifyMemory);
    auto* block = static_cast<LauncherNotifyData*>(memory.Map());
    if (!block) return 4;
    *block = LauncherNotifyData{0, 0, 0};

    // The band follows the button as it was before the move: the second
    // call puts it after the button's new place.
    fprintf(f, "first=%d\n", strategy->AdjustTaskBar(1) ? 1 : 0);
    fprintf(f, "second=%d\n", strategy->AdjustTaskBar(1) ? 1 : 0);
    WriteRect(f, "button", ButtonRect(button));
    fprintf(f, "visible=%d\n", IsWindowVisible(button) ? 1 : 0);
    WriteRect(f, "band", BandInTray());
    WriteMemory(f, "memory1", block);

    // The taskbar lays its parts out again; the hook's moves come next.
    SendMessageW(FindShellTrayWnd(), WM_SIZE, 0, 0);
    WriteRect(f, "home", BandInTray());
    fprintf(f, "fifth=%d\n", strategy->AdjustTaskBar(5) ? 1 : 0);
    WriteMemory(f, "memory5", block);
    WriteRect(f, "band5", BandInTray());
    WriteRect(f, "button5", ButtonRect(button));

    strategy->Destroy();
    DestroyWindow(button);
    fclose(f);
    return 0;
}
