/*
 * Connects an event handler to a COM source through a separately counted IDispatch object. Advise
 * finds the source's connection point, creates the object and registers it; from then on the
 * source calls Invoke, which forwards to the handler. The object can outlive the sink in the
 * source's hands, so Cut takes the handler pointer away from it. Unadvise cuts, disconnects and
 * drops both held references, and the destructor runs it as well.
 */
#include "WlDispEventSink.h"

namespace wl {

// The COM side of the sink: answers the event interface as IDispatch.
class CDispEventSink::Object final : public IDispatch {
public:
    Object(REFIID events, IDispEventHandler* handler) : m_events(events), m_handler(handler) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    void Cut() { m_handler = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // A connection point may ask for the event interface by its own IID. A dispinterface is
        // called through IDispatch, so the same pointer answers it.
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) &&
            !IsEqualIID(iid, m_events))
            return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&m_refs));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&m_refs);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO*, UINT*) override {
        if (result) ::VariantInit(result);
        // Events whose handler is gone, or that come without arguments where
        // some are expected, are the handler's to judge; a null list is
        // passed as an empty one.
        DISPPARAMS none = {nullptr, nullptr, 0, 0};
        AddRef();  // the handler may disconnect the sink
        if (m_handler) m_handler->OnDispEvent(id, params ? params : &none);
        Release();
        return S_OK;
    }

private:
    ~Object() = default;
    // The first reference belongs to the CDispEventSink that creates the object.
    LONG m_refs = 1;
    IID m_events;
    IDispEventHandler* m_handler;
};

CDispEventSink::CDispEventSink(REFIID events, IDispEventHandler* handler)
    : m_events(events), m_handler(handler) {}

CDispEventSink::~CDispEventSink() {
    Unadvise();
}

HRESULT CDispEventSink::Advise(IUnknown* source) {
    if (!source) return E_POINTER;
    // A second connection would overwrite the cookie and the pointers needed to end the first.
    if (m_point) return S_FALSE;
    IConnectionPointContainer* container = nullptr;
    HRESULT hr =
        source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    if (FAILED(hr) || !container) return FAILED(hr) ? hr : E_NOINTERFACE;
    IConnectionPoint* point = nullptr;
    hr = container->FindConnectionPoint(m_events, &point);
    container->Release();
    if (FAILED(hr) || !point) return FAILED(hr) ? hr : E_NOINTERFACE;
    Object* object = new Object(m_events, m_handler);
    DWORD cookie = 0;
    hr = point->Advise(static_cast<IDispatch*>(object), &cookie);
    if (FAILED(hr)) {
        // The source may have kept a reference despite the failure, so the handler is cut off
        // before ours is released.
        object->Cut();
        object->Release();
        point->Release();
        return hr;
    }
    // The members are set together after success, so a non-null m_point implies a valid m_object
    // and m_cookie.
    m_object = object;
    m_point = point;
    m_cookie = cookie;
    return S_OK;
}

HRESULT CDispEventSink::Unadvise() {
    if (!m_point) return S_FALSE;
    IConnectionPoint* point = m_point;
    Object* object = m_object;
    // Clearing the members before calling out makes a nested Unadvise return S_FALSE instead of
    // releasing twice.
    m_point = nullptr;
    m_object = nullptr;
    // Cutting comes first so that events fired during the disconnect are dropped, and the handler
    // stays unreachable even if the source's Unadvise fails.
    object->Cut();
    const HRESULT hr = point->Unadvise(m_cookie);
    m_cookie = 0;
    point->Release();
    object->Release();
    return hr;
}

}  // namespace wl
