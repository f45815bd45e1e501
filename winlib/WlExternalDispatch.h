// The object a hosted document's scripts reach as window.external: an
// IDispatch with a fixed table of method names and ids that hands each call
// to its owner. Names are matched ignoring ASCII case; a name outside the
// table gets DISPID_UNKNOWN and the call DISP_E_UNKNOWNNAME, an id outside
// it DISP_E_MEMBERNOTFOUND. The object may outlive its owner (the document
// holds it): the owner cuts it off before it goes.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <dispex.h>

#include <cstddef>

namespace wl {

struct ExternalMethod {
    const wchar_t* name;
    DISPID id;
};

class CExternalDispatchCore : public IDispatch {
public:
    CExternalDispatchCore(const ExternalMethod* methods, size_t count)
        : m_methods(methods), m_count(count) {}
    CExternalDispatchCore(const CExternalDispatchCore&) = delete;
    CExternalDispatchCore& operator=(const CExternalDispatchCore&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** out) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override;
    // Only methods of the table, called as methods, without named arguments
    // (but the "this" object some engines name); the owner sees the
    // positional arguments; the result (when asked for) starts empty.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO*, UINT*) override;

    // The id of a name of the table, or DISPID_UNKNOWN.
    DISPID FindMethod(const wchar_t* name) const;

protected:
    virtual ~CExternalDispatchCore() = default;
    // A call of a method of the table while the owner is there; params is
    // never null, result may be.
    virtual HRESULT CallOwner(DISPID id, DISPPARAMS* params, VARIANT* result) = 0;

private:
    LONG m_refs = 1;
    const ExternalMethod* m_methods;
    size_t m_count;
};

// Owner::OnExternalCall(DISPID, DISPPARAMS*, VARIANT* result) takes the
// calls; Id tells two external objects of one owner apart.
template <int Id, class Owner>
class CExternalDispatch : public CExternalDispatchCore {
public:
    // Starts with one reference, the owner's.
    CExternalDispatch(Owner* owner, const ExternalMethod* methods, size_t count)
        : CExternalDispatchCore(methods, count), m_owner(owner) {}
    void Cut() { m_owner = nullptr; }

protected:
    HRESULT CallOwner(DISPID id, DISPPARAMS* params, VARIANT* result) override {
        return m_owner ? m_owner->OnExternalCall(id, params, result) : S_OK;
    }

private:
    Owner* m_owner;
};

}  // namespace wl
