// Stand-in for Explorer's taskbar, for running and testing the launcher
// where no real Explorer taskbar exists. Switches (names and values ignore
// case; a later one wins):
//   /edge=left|top|right|bottom   edge of the screen (default bottom)
//   /thickness=N                  width or height in pixels (default by edge and icon size)
//   /small=0|1                    small icons, written to "TaskbarSmallIcons"
//                                 (without it the registry value is followed)
//   /startbutton=child|owned|none child at the client origin, a top-level
//                                 "Button" owned by the taskbar, or none at all
//   /layout=vista|xp              the look of Vista and newer (default: no
//                                 frame, owned Start button) or of XP and
//                                 Server 2003 (a sizing frame facing the
//                                 screen's centre, a wide child Start button,
//                                 30 pixels high)
//   /gauge                        a "PwrMgrTrayGaugeWindow" before the notification area
//   /gutter=left|right            an "ImmersiveGutter" strip at that side of the screen
//   /restart                      ask the running stand-in to restart, then end
#include <windows.h>

#include <string>

#include "fake_taskbar_protocol.h"
#include "small_icons_setting.h"
#include "taskbar_options.h"
#include "tray_window.h"

namespace {

int RestartRunningTaskbar() {
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    // Wine's own taskbar has no task band; only a stand-in is asked.
    if (!tray || !FindWindowExW(tray, nullptr, L"ReBarWindow32", nullptr))
        return kFakeTaskbarExitNoTaskbar;
    PostMessageW(tray, RegisterWindowMessageW(FAKE_TASKBAR_RESTART_MESSAGE), 0, 0);
    return kFakeTaskbarExitOk;
}

// A restart is a new process, as after an Explorer crash: nothing that
// another program put into the old one (a hook library, subclassing)
// survives it.
void StartAgain(const TaskbarOptions& options) {
    wchar_t exe[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, exe, MAX_PATH)) return;
    std::wstring line = L"\"" + std::wstring(exe) + L"\" " + FormatTaskbarOptions(options);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (CreateProcessW(exe, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    TaskbarOptions options;
    std::wstring bad;
    if (!ParseTaskbarOptions(commandLine, &options, &bad)) {
        OutputDebugStringW((L"ZQFakeTaskbar: bad switch " + bad + L"\n").c_str());
        return kFakeTaskbarExitBadOption;
    }
    if (options.restartRunning) return RestartRunningTaskbar();

    if (options.smallIcons >= 0) WriteSmallIconsSetting(options.smallIcons == 1);
    const bool smallIcons =
        options.smallIcons >= 0 ? options.smallIcons == 1 : ReadSmallIconsSetting();

    bool restart = false;
    TaskbarOptions last = options;
    {
        TrayWindow tray(options, smallIcons);
        const int rc = tray.Create(instance);
        if (rc != kFakeTaskbarExitOk) return rc;
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        restart = tray.restartRequested();
        last = tray.options();
    }
    if (restart) StartAgain(last);
    return kFakeTaskbarExitOk;
}
