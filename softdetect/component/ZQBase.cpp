// Entry points of ZQBase.dll: DllMain, the class list filled at load and the
// two exports of the component model.
#include "ModuleHandle.h"
#include "SoftDetector.h"
#include "SoftInfo.h"
#include "ovc/OVCExports.h"

OVC_IMPLEMENT_RUNTIME_CLASS(CSoftDetector, L"CSoftDetector", 1)
OVC_IMPLEMENT_RUNTIME_CLASS(CSoftInfo, L"CSoftInfo", 0)

// Registration order decides which class answers an id first: the detector,
// then the program description. Both live in this one file because the
// order of static initialisers across files follows the link order.
static ovc::AutoRegister AutoRegisterSoftDetector(&CSoftDetector::RuntimeClass());
static ovc::AutoRegister AutoRegisterSoftInfo(&CSoftInfo::RuntimeClass());

HMODULE GetZQBaseModule() {
    return ovc::LibraryModule();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) ovc::SetLibraryModule(instance);
    return TRUE;
}
