/*
 * Implements an IDispatch object over a fixed method table. A caller turns a name into an id
 * through GetIDsOfNames and FindMethod, then passes the id to Invoke, which checks it against the
 * same table, strips the named arguments and hands the rest to CallOwner. The table is referenced,
 * not copied, so it must live as long as the object.
 */
#include "WlExternalDispatch.h"

namespace wl {
namespace {

wchar_t AsciiLower(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool SameNameIgnoringCase(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b)) return false;
    // The loop stops at the end of the shorter string, so the names match only if both ended
    // there: "Go" against "GoTo" compares the terminator with T and fails.
    return *a == *b;
}

}  // namespace

HRESULT STDMETHODCALLTYPE CExternalDispatchCore::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch)) return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE CExternalDispatchCore::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG STDMETHODCALLTYPE CExternalDispatchCore::Release() {
    const LONG left = InterlockedDecrement(&m_refs);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE CExternalDispatchCore::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CExternalDispatchCore::GetTypeInfo(UINT, LCID, ITypeInfo** out) {
    if (out) *out = nullptr;
    return DISP_E_BADINDEX;
}

// The first match wins, so of two table names that differ only in ASCII case the later one cannot
// be reached by name.
DISPID CExternalDispatchCore::FindMethod(const wchar_t* name) const {
    if (!name) return DISPID_UNKNOWN;
    for (size_t i = 0; i < m_count; ++i)
        if (SameNameIgnoringCase(name, m_methods[i].name)) return m_methods[i].id;
    return DISPID_UNKNOWN;
}

HRESULT STDMETHODCALLTYPE CExternalDispatchCore::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count,
                                                               LCID, DISPID* ids) {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    // The loop goes on after a miss, so each slot of ids is filled, while one unknown name is
    // enough to fail the call.
    for (UINT i = 0; i < count; ++i) {
        ids[i] = FindMethod(names[i]);
        if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT STDMETHODCALLTYPE CExternalDispatchCore::Invoke(DISPID id, REFIID, LCID, WORD flags,
                                                        DISPPARAMS* params, VARIANT* result,
                                                        EXCEPINFO*, UINT*) {
    bool known = false;
    for (size_t i = 0; i < m_count && !known; ++i) known = m_methods[i].id == id;
    // flags is a bit set, and script engines may combine DISPATCH_METHOD with
    // DISPATCH_PROPERTYGET, so the bit is tested rather than the whole value.
    if (!known || !(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (!params) return E_INVALIDARG;
    if (params->cArgs && !params->rgvarg) return E_INVALIDARG;
    if (params->cNamedArgs > params->cArgs) return E_INVALIDARG;
    // Script engines may name the "this" object; no other named argument is
    // taken. Named arguments come first in the list.
    for (UINT i = 0; i < params->cNamedArgs; ++i)
        if (!params->rgdispidNamedArgs || params->rgdispidNamedArgs[i] != DISPID_THIS)
            return DISP_E_NONAMEDARGS;
    // With cArgs 3 and one named argument, the positional list starts at rgvarg + 1 and holds 2
    // arguments, still in reverse order. rgvarg can be null here only when cArgs is 0.
    DISPPARAMS positional = {params->rgvarg ? params->rgvarg + params->cNamedArgs : nullptr,
                             nullptr, params->cArgs - params->cNamedArgs, 0};
    if (result) ::VariantInit(result);
    AddRef();  // the owner may let go of this object during the call
    const HRESULT hr = CallOwner(id, &positional, result);
    Release();
    return hr;
}

}  // namespace wl
