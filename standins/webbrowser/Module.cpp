// The stand-in's in-process server entry points: one class factory for
// CLSID_WebBrowser (when registered for it) and the stand-in's own id.
#include <windows.h>
#include <exdisp.h>

#include "StandInControl.h"

namespace {

// Outstanding LockServer(TRUE) calls. DllCanUnloadNow reads it along with
// webstandin::g_liveObjects, so a client can keep the module loaded without owning a control.
LONG g_locks = 0;

class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory))
            return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    // One static factory for the module's life.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* control = new (std::nothrow) webstandin::Control();
        if (!control) return E_OUTOFMEMORY;
        // On success the caller's reference comes from QueryInterface, and the Release below gives
        // up the creating one. The HRESULT is kept in hr because the control may be gone after
        // that Release.
        const HRESULT hr = control->QueryInterface(iid, out);
        control->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(WINBOOL lock) override {
        if (lock)
            InterlockedIncrement(&g_locks);
        else
            InterlockedDecrement(&g_locks);
        return S_OK;
    }
};

Factory g_factory;

}  // namespace

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Both ids lead to the same factory, so a client that asks for the ordinary browser class gets
    // a webstandin::Control too.
    if (!IsEqualCLSID(clsid, CLSID_WebBrowser) && !IsEqualCLSID(clsid, CLSID_WebStandIn))
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    // One unmatched LockServer(TRUE) or one control still alive is enough for S_FALSE, which tells
    // COM to keep the DLL loaded.
    return (g_locks == 0 && webstandin::g_liveObjects == 0) ? S_OK : S_FALSE;
}
