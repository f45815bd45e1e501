/*
 * Copies, assigns and extends an owned BSTR, building the new string completely before Attach
 * frees the old one.
 */
#include "WlComBstr.h"

#include <cwchar>
#include <memory>

namespace wl {

CComBSTR& CComBSTR::operator=(const CComBSTR& other) {
    // The class overloads operator& to give the address of its BSTR, so identity is tested with
    // std::addressof.
    if (this != std::addressof(other)) Attach(other.Copy());
    return *this;
}

CComBSTR& CComBSTR::operator=(CComBSTR&& other) noexcept {
    if (this != std::addressof(other)) Attach(other.Detach());
    return *this;
}

CComBSTR& CComBSTR::operator=(const wchar_t* text) {
    if (text != m_str) Attach(text ? ::SysAllocString(text) : nullptr);
    return *this;
}

BSTR CComBSTR::Copy() const {
    return m_str ? ::SysAllocStringLen(m_str, ::SysStringLen(m_str)) : nullptr;
}

// The text may point into this very string, since both parts are copied before Attach frees the
// old buffer. If the allocation fails, the string stays unchanged.
HRESULT CComBSTR::Append(const wchar_t* text) {
    if (!text) return S_OK;
    const UINT old = Length();
    const size_t add = wcslen(text);
    BSTR joined = ::SysAllocStringLen(nullptr, static_cast<UINT>(old + add));
    if (!joined) return E_OUTOFMEMORY;
    if (old) wmemcpy(joined, m_str, old);
    wmemcpy(joined + old, text, add);
    Attach(joined);
    return S_OK;
}

}  // namespace wl
