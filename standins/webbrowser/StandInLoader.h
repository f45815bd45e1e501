// For test programs: creates stand-in controls straight from the DLL,
// without the registry, in the form the ActiveX host's creator takes.
// QL_WEBSTANDIN_DLL names the DLL by its build path (the webstandin_client
// target sets it); Wine sees the build machine's root as drive Z:.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include "WebStandIn.h"

namespace webstandin {

inline const wchar_t* StandInPath() {
    static wchar_t path[MAX_PATH] = L"";
    if (!path[0]) {
        const char* unixPath = QL_WEBSTANDIN_DLL;
        size_t i = 0;
        path[i++] = L'Z';
        path[i++] = L':';
        for (; *unixPath && i + 1 < MAX_PATH; ++unixPath)
            path[i++] = *unixPath == '/' ? L'\\' : static_cast<wchar_t>(*unixPath);
        path[i] = 0;
    }
    return path;
}

inline HMODULE StandInModule() {
    static HMODULE module = LoadLibraryW(StandInPath());
    return module;
}

// A new stand-in control for any class id, one reference for the caller.
inline HRESULT CreateStandIn(REFCLSID, IUnknown** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    typedef HRESULT(STDAPICALLTYPE * GetClassObjectFn)(REFCLSID, REFIID, void**);
    auto get = reinterpret_cast<GetClassObjectFn>(
        reinterpret_cast<void*>(GetProcAddress(StandInModule(), "DllGetClassObject")));
    if (!get) return E_FAIL;
    IClassFactory* factory = nullptr;
    HRESULT hr = get(CLSID_WebStandIn, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr) || !factory) return FAILED(hr) ? hr : E_FAIL;
    hr = factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(out));
    factory->Release();
    return hr;
}

// Whether no stand-in object is alive (DllCanUnloadNow).
inline bool NoStandInAlive() {
    typedef HRESULT(STDAPICALLTYPE * CanUnloadFn)();
    auto canUnload = reinterpret_cast<CanUnloadFn>(
        reinterpret_cast<void*>(GetProcAddress(StandInModule(), "DllCanUnloadNow")));
    return canUnload && canUnload() == S_OK;
}

}  // namespace webstandin
