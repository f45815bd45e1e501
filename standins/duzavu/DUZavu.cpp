// DUZavu.dll: the app manager and the process manager behind the component
// model's two exports.
#include <windows.h>

#include "AppManager.h"
#include "ProcessManager.h"
#include "ovc/OVCExports.h"

// Registration order decides which class answers an id first.
static ovc::AutoRegister AutoRegisterAppManager(&CAppManager::RuntimeClass());
static ovc::AutoRegister AutoRegisterProcessManager(&CProcessManager::RuntimeClass());

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ovc::SetLibraryModule(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
