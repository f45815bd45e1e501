/*
 * Builds, copies, moves and converts an owned VARIANT. The constructors start with VariantInit
 * because a later clear acts on vt, which is undefined until then. Copy duplicates the content,
 * while Attach and Detach move it bitwise and mark the giving side VT_EMPTY, so that one side
 * alone frees it. A failed copy or string allocation is kept in the value itself, as VT_ERROR with
 * the code in scode.
 */
#include "WlComVariant.h"

namespace wl {

CComVariant::CComVariant(const VARIANT& other) {
    ::VariantInit(this);
    Copy(&other);
}

CComVariant::CComVariant(const wchar_t* text) {
    ::VariantInit(this);
    vt = VT_BSTR;
    bstrVal = ::SysAllocString(text ? text : L"");
    if (!bstrVal) vt = VT_ERROR, scode = E_OUTOFMEMORY;
}

CComVariant::CComVariant(long value) {
    ::VariantInit(this);
    vt = VT_I4;
    lVal = value;
}

CComVariant::CComVariant(bool value) {
    ::VariantInit(this);
    vt = VT_BOOL;
    // VARIANT_TRUE is -1, so a C++ true cannot be stored as it is.
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

CComVariant::CComVariant(IDispatch* disp) {
    ::VariantInit(this);
    vt = VT_DISPATCH;
    pdispVal = disp;
    if (disp) disp->AddRef();
}

CComVariant& CComVariant::operator=(const CComVariant& other) {
    if (this != &other) Copy(&other);
    return *this;
}

HRESULT CComVariant::Copy(const VARIANT* src) {
    // Without this exit the clear below would destroy the source before it is copied.
    if (src == this) return S_OK;
    ::VariantClear(this);
    HRESULT hr = ::VariantCopy(this, const_cast<VARIANT*>(src));
    if (FAILED(hr)) {
        vt = VT_ERROR;
        scode = hr;
    }
    return hr;
}

HRESULT CComVariant::Attach(VARIANT* src) {
    if (!src) return E_INVALIDARG;
    if (src == this) return S_OK;
    HRESULT hr = ::VariantClear(this);
    if (FAILED(hr)) return hr;
    *static_cast<VARIANT*>(this) = *src;
    src->vt = VT_EMPTY;
    return S_OK;
}

HRESULT CComVariant::Detach(VARIANT* dest) {
    if (!dest) return E_POINTER;
    // dest must be an initialized VARIANT, because its old content is cleared before it is
    // overwritten.
    HRESULT hr = ::VariantClear(dest);
    if (FAILED(hr)) return hr;
    *dest = *static_cast<VARIANT*>(this);
    vt = VT_EMPTY;
    return S_OK;
}

HRESULT CComVariant::ChangeType(VARTYPE type, const VARIANT* src) {
    // Without src the value is converted in place.
    VARIANT* from = const_cast<VARIANT*>(src ? src : this);
    return ::VariantChangeType(this, from, 0, type);
}

}  // namespace wl
