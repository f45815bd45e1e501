/*
 * Keeps the host's event sinks and delivers browser events to them through IDispatch::Invoke.
 * Advise stores a counted pointer under a cookie, and Unadvise or DropAll releases it.
 * FireNavigationEvent builds the arguments in local variables and passes them to EventPoint::Fire,
 * which calls the sinks in turn. They all get the same arguments, so a later sink sees a Cancel
 * value set by an earlier one, and the final value is returned.
 */
#include "StandInEvents.h"

#include <exdisp.h>
#include <exdispid.h>

namespace webstandin {

EventPoint::~EventPoint() {
    DropAll();
}

HRESULT STDMETHODCALLTYPE EventPoint::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IConnectionPoint))
        return E_NOINTERFACE;
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE EventPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = DIID_DWebBrowserEvents2;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE EventPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
    if (!out) return E_POINTER;
    *out = m_container;
    m_container->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE EventPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    *cookie = 0;
    // The reference that QueryInterface returns here becomes the one the Sink entry owns. A sink
    // that does not answer to the event interface's id is still accepted through plain IDispatch,
    // since Invoke is all that Fire uses.
    IDispatch* dispatch = nullptr;
    if (FAILED(
            sink->QueryInterface(DIID_DWebBrowserEvents2, reinterpret_cast<void**>(&dispatch))) ||
        !dispatch) {
        if (FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))) ||
            !dispatch)
            return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = m_nextCookie++;
    // Cookies count up from 1 and a freed one is not handed out next: after cookies 1 and 2,
    // dropping 1 makes the next sink 3. Zero, left by a failed call, thus names no connection.
    m_sinks.push_back(Sink{*cookie, dispatch});
    return S_OK;
}

HRESULT STDMETHODCALLTYPE EventPoint::Unadvise(DWORD cookie) {
    for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
        if (it->cookie != cookie) continue;
        // The pointer is copied out because erase invalidates the iterator. Release comes last, as
        // it may run host code that calls back into this point, and by then the list is already
        // consistent.
        IDispatch* dispatch = it->dispatch;
        m_sinks.erase(it);
        dispatch->Release();
        return S_OK;
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT STDMETHODCALLTYPE EventPoint::EnumConnections(IEnumConnections** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}

void EventPoint::Fire(DISPID id, DISPPARAMS* params) {
    // A sink may call Advise or Unadvise from its handler, which would upset a loop over m_sinks
    // itself. The extra reference keeps a sink that is disconnected midway alive until its turn,
    // so it still gets this event.
    std::vector<IDispatch*> sinks;
    for (const Sink& s : m_sinks) {
        s.dispatch->AddRef();
        sinks.push_back(s.dispatch);
    }
    for (IDispatch* sink : sinks) {
        // The result is ignored, so a sink that fails or does not know the event does not keep the
        // later ones from being called.
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, params, nullptr, nullptr,
                     nullptr);
        sink->Release();
    }
}

void EventPoint::DropAll() {
    // The list is emptied before the first Release, so host code that runs during a Release finds
    // no half-released entries.
    std::vector<Sink> sinks;
    sinks.swap(m_sinks);
    for (const Sink& s : sinks) s.dispatch->Release();
}

namespace {

// A by-reference variant argument over a variant that the event owns.
void SetByRef(VARIANT& arg, VARIANT* target) {
    VariantInit(&arg);
    V_VT(&arg) = VT_VARIANT | VT_BYREF;
    V_VARIANTREF(&arg) = target;
}

void SetText(VARIANT& v, const wchar_t* text) {
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocString(text ? text : L"");
}

void SetDispatch(VARIANT& v, IDispatch* dispatch) {
    VariantInit(&v);
    V_VT(&v) = VT_DISPATCH;
    V_DISPATCH(&v) = dispatch;  // not owned: the caller keeps it alive
}

void SetCancel(VARIANT& v, VARIANT_BOOL* cancel) {
    VariantInit(&v);
    V_VT(&v) = VT_BOOL | VT_BYREF;
    V_BOOLREF(&v) = cancel;
}

}  // namespace

VARIANT_BOOL FireNavigationEvent(EventPoint& point, DISPID id, IDispatch* browser,
                                 const wchar_t* address, VARIANT_BOOL cancel) {
    VARIANT url, flags, target, postData, headers, status;
    SetText(url, address);
    VariantInit(&flags);
    V_VT(&flags) = VT_I4;
    V_I4(&flags) = 0;
    SetText(target, L"");
    VariantInit(&postData);
    SetText(headers, L"");
    VariantInit(&status);
    V_VT(&status) = VT_I4;
    // The constant does not fit a positive LONG; the cast keeps its 32 bits, giving -2146697211.
    V_I4(&status) = static_cast<LONG>(0x800C0005);  // the resource was not found

    IDispatch* newWindow = nullptr;  // a sink may offer a window of its own
    VARIANT args[7];
    DISPPARAMS params = {args, nullptr, 0, 0};
    switch (id) {
        case DISPID_BEFORENAVIGATE2:
            // The last parameter sits at index 0: with seven arguments the browser, the first
            // parameter, goes to args[6] and Cancel to args[0].
            SetDispatch(args[6], browser);
            SetByRef(args[5], &url);
            SetByRef(args[4], &flags);
            SetByRef(args[3], &target);
            SetByRef(args[2], &postData);
            SetByRef(args[1], &headers);
            SetCancel(args[0], &cancel);
            params.cArgs = 7;
            break;
        case DISPID_NAVIGATECOMPLETE2:
        case DISPID_DOCUMENTCOMPLETE:
            SetDispatch(args[1], browser);
            SetByRef(args[0], &url);
            params.cArgs = 2;
            break;
        case DISPID_NAVIGATEERROR:
            SetDispatch(args[4], browser);
            SetByRef(args[3], &url);
            SetByRef(args[2], &target);
            SetByRef(args[1], &status);
            SetCancel(args[0], &cancel);
            params.cArgs = 5;
            break;
        case DISPID_NEWWINDOW3:
            // ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl
            VariantInit(&args[4]);
            // A sink writes an interface pointer with its reference through this argument, which
            // is why newWindow is released after the event.
            V_VT(&args[4]) = VT_DISPATCH | VT_BYREF;
            V_DISPATCHREF(&args[4]) = &newWindow;
            SetCancel(args[3], &cancel);
            VariantInit(&args[2]);
            V_VT(&args[2]) = VT_I4;
            V_I4(&args[2]) = 0x6;  // NWMF_USERINITED | NWMF_FIRST
            // This copies the struct, not the string, so args[1] and target share one BSTR. The
            // args array itself is not cleared, and the string is freed once, through target; the
            // same holds for url.
            args[1] = target;      // the empty context address
            args[0] = url;
            params.cArgs = 5;
            break;
        default:
            break;  // DownloadComplete and the like carry no arguments
    }
    point.Fire(id, &params);
    if (newWindow) newWindow->Release();
    // The sinks may have replaced the by-reference values.
    VariantClear(&url);
    VariantClear(&target);
    VariantClear(&headers);
    VariantClear(&postData);
    VariantClear(&status);
    VariantClear(&flags);
    return cancel;
}

}  // namespace webstandin
