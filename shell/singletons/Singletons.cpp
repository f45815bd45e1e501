/*
 * Holds the process's shared objects in function-local statics, reached through functions that
 * return references so that callers can fill or clear them. The two managers come from the core
 * library through one template; shut-down empties their slots and only then releases that library.
 * GDI+ is started on demand, and its token is kept for the shutdown in the holder's destructor.
 */
#include "singletons/Singletons.h"

#include <gdiplus.h>

#include "contracts/AppManager.h"
#include "contracts/ProcessManager.h"
#include "singletons/ComponentLoader.h"

namespace {

IAppManager*& AppManagerSlot() {
    static IAppManager* manager = nullptr;
    return manager;
}

IProcessManager*& ProcessManagerSlot() {
    static IProcessManager* manager = nullptr;
    return manager;
}

// Shuts GDI+ down when the process ends normally.
struct GdiplusHolder {
    GdiplusState state;
    ~GdiplusHolder() {
        if (state.token) Gdiplus::GdiplusShutdown(state.token);
    }
};

GdiplusHolder& GdiplusSlot() {
    static GdiplusHolder holder;
    return holder;
}

template <class T>
T* CreateManager(T*& slot, const GUID& classId) {
    if (!slot) {
        // The export hands out an untyped pointer, which is read as IOVCInterface first and only
        // then cast down to T; going straight from void* to T would skip any base-class pointer
        // adjustment.
        void* created = nullptr;
        if (CreateComponentInstance(GetCoreLibraryPath().c_str(), classId, &created))
            slot = static_cast<T*>(static_cast<IOVCInterface*>(created));
    }
    return slot;
}

}  // namespace

IAppManager* GetAppManager() {
    return CreateManager(AppManagerSlot(), CLSID_AppManager);
}

IProcessManager* GetProcessManager() {
    return CreateManager(ProcessManagerSlot(), CLSID_ProcessManager);
}

void SetProcessManagerForTests(IProcessManager* manager) {
    // Taken before the old reference is dropped, so passing the manager already in the slot does
    // not destroy it.
    if (manager) manager->AddRef();
    IProcessManager* old = ProcessManagerSlot();
    ProcessManagerSlot() = manager;
    if (old) old->Release();
}

void ReleaseSharedComponents() {
    // Cleared before the library goes, so no later call sees a pointer into
    // an unloaded module.
    if (IAppManager* app = AppManagerSlot()) {
        AppManagerSlot() = nullptr;
        app->Release();
    }
    if (IProcessManager* process = ProcessManagerSlot()) {
        ProcessManagerSlot() = nullptr;
        process->Release();
    }
    ReleaseComponentLibrary(GetCoreLibraryPath().c_str());
}

void StartGdiplus() {
    GdiplusState& state = GdiplusSlot().state;
    if (state.token) return;
    Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok && token) {
        state.token = token;
        state.started = true;
    }
}

GdiplusState& GetGdiplusState() {
    StartGdiplus();
    return GdiplusSlot().state;
}

int& GetFileDialogOpenFlag() {
    static int flag = 0;
    return flag;
}

MenuMap& GetSkinMenuMap() {
    static MenuMap map;
    return map;
}

std::wstring MakeEmptyText(const std::wstring&) {
    return std::wstring();
}
