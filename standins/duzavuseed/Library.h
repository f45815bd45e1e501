// DUZavu.dll loaded the way the program loads it: by path, through its two
// exports, released with OVCReleaseDLLImpl before it is unloaded.
#pragma once

#include <windows.h>

#include <string>

#include "contracts/AppManager.h"

class ComponentLibrary {
public:
    ComponentLibrary() = default;
    ~ComponentLibrary();
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;

    bool Load(const std::wstring& path);
    // A new app manager reference, or null.
    IAppManager* CreateAppManager();
    // OVCReleaseDLLImpl, then FreeLibrary.
    void Unload();

private:
    HMODULE m_module = nullptr;
    PFN_OVCCreateInstanceImpl m_create = nullptr;
    PFN_OVCReleaseDLLImpl m_release = nullptr;
};

// The library named by the option, else "..\DUZavu.dll" from the helper's
// own folder (the staged layout), else DUZavu.dll beside the helper.
std::wstring FindLibrary(const std::wstring& option);
