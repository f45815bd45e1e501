#include "startup/StartUp.h"

#include <commctrl.h>
#include <objbase.h>

#include "CommandLine.h"
#include "OSVersion.h"
#include "WlAppModule.h"
#include "crash/DumpHelper.h"
#include "hook/LauncherProtocol.h"
#include "launcher/LauncherEvents.h"
#include "menu/MenuStore.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "singletons/SkinPaths.h"
#include "skin/SkinMgr.h"
#include "startup/HandOver.h"
#include "startup/ShutDown.h"
#include "wndmgr/IWndMgr.h"

namespace {
const wchar_t kTaskBarPackage[] = L"TaskBarBtn";
}  // namespace

void LoadTaskBarSkin() {
    GetResourcePackage(kTaskBarPackage)->Open(GetTaskBarSkinPath().c_str());
    LoadSkinMenus(GetSkinMenuMap(), kTaskBarPackage);
}

void InitProgramEnvironment(HINSTANCE instance) {
    ::CoInitialize(nullptr);

    // Armed before any window exists, so a fault anywhere later leaves a
    // dump.
    CDumpHelper& dumps = CDumpHelper::GetInstance();
    dumps.Install();
    dumps.SetCrashTexts();

    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_BAR_CLASSES;
    ::InitCommonControlsEx(&controls);

    wl::GetAppModule().Init(instance);
    GetSkinMgr();

    // Before the button is built: its images and context menu come from here.
    LoadTaskBarSkin();
}

int RunMessageLoop() {
    wl::CMessageLoop loop;
    wl::CAppModule& module = wl::GetAppModule();
    module.AddMessageLoop(&loop);
    const int code = loop.Run();
    module.RemoveMessageLoop();
    return code;
}

int RunQuenlow(HINSTANCE instance, const wchar_t* commandLine) {
    if (!DetectOSVersion() || GetOSVersionCode() == kOSUnsupported) return 0;
    CCommandLine::GetInstance().Parse(commandLine);

    // Before the instance rule, so that a second start re-arms the hook too.
    InstallTaskBarHook();
    HandOverToRunningInstance();

    InitProgramEnvironment(instance);

    IInnerWnd* button =
        GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(launcher::kTaskBarBtnClass, nullptr);
    if (!button) return 0;

    LauncherEvents events;
    events.buttonWnd = button->GetHWnd();
    // Without all six events the button follows the taskbar through its
    // timer alone.
    if (CreateLauncherEvents(events) && !events.thread) StartLauncherEventThread(events);

    RunMessageLoop();

    ShutDownProgram(events);
    // Nothing of the process's own clean-up runs after this: the system
    // releases the mutex, the hook and every handle.
    ::TerminateProcess(::GetCurrentProcess(), 0);
    return 0;
}
