// Owner of one VARIANT, cleared with the holder.
#pragma once
#include <windows.h>
#include <oleauto.h>

namespace wl {

class CComVariant : public tagVARIANT {
public:
    CComVariant() { ::VariantInit(this); }
    CComVariant(const VARIANT& other);
    CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}
    explicit CComVariant(const wchar_t* text);
    explicit CComVariant(long value);
    explicit CComVariant(bool value);
    explicit CComVariant(IDispatch* disp);
    ~CComVariant() { ::VariantClear(this); }

    CComVariant& operator=(const CComVariant& other);
    HRESULT Clear() { return ::VariantClear(this); }
    HRESULT Copy(const VARIANT* src);
    // Takes over the content of src, which becomes VT_EMPTY.
    HRESULT Attach(VARIANT* src);
    HRESULT Detach(VARIANT* dest);
    HRESULT ChangeType(VARTYPE type, const VARIANT* src = nullptr);
};

}  // namespace wl
