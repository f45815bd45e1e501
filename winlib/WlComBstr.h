// Owner of one BSTR.
#pragma once
#include <windows.h>
#include <oleauto.h>

namespace wl {

// Holds at most one BSTR and frees it on destruction. A null m_str is the empty state, which
// SysStringLen and SysFreeString both accept. Copying allocates a new string; moving leaves the
// source null.
class CComBSTR {
public:
    BSTR m_str = nullptr;

    CComBSTR() = default;
    explicit CComBSTR(const wchar_t* text) : m_str(text ? ::SysAllocString(text) : nullptr) {}
    CComBSTR(const wchar_t* text, UINT length) : m_str(::SysAllocStringLen(text, length)) {}
    CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}
    CComBSTR(CComBSTR&& other) noexcept : m_str(other.m_str) { other.m_str = nullptr; }
    ~CComBSTR() { Empty(); }

    CComBSTR& operator=(const CComBSTR& other);
    CComBSTR& operator=(CComBSTR&& other) noexcept;
    CComBSTR& operator=(const wchar_t* text);

    operator BSTR() const { return m_str; }
    // For out parameters: the holder must be empty.
    BSTR* operator&() { return &m_str; }
    bool operator!() const { return m_str == nullptr; }

    UINT Length() const { return ::SysStringLen(m_str); }
    void Empty() {
        ::SysFreeString(m_str);
        m_str = nullptr;
    }
    BSTR Copy() const;
    // Takes ownership of str, which must not be the string already held, because that one is freed
    // first.
    void Attach(BSTR str) {
        Empty();
        m_str = str;
    }
    // Leaves the holder empty; the caller must free the result with SysFreeString.
    BSTR Detach() {
        BSTR s = m_str;
        m_str = nullptr;
        return s;
    }
    HRESULT Append(const wchar_t* text);
};

}  // namespace wl
