// Reference-holding pointer to a COM interface.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <utility>

namespace wl {

// Owns one reference while p is not null. A raw pointer given to the constructor or to assignment
// gains an extra reference, whereas Attach, Detach and the moves transfer an existing one.
template <class T>
class CComPtr {
public:
    T* p = nullptr;

    CComPtr() = default;
    CComPtr(T* other) : p(other) {  // NOLINT: takes a reference like the raw pointer's owner
        if (p) p->AddRef();
    }
    CComPtr(const CComPtr& other) : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
    ~CComPtr() { Release(); }

    // The new pointer is referenced before the old one is released, so assigning the pointer
    // already held cannot drop its last reference in between.
    CComPtr& operator=(T* other) {
        if (other) other->AddRef();
        T* old = p;
        p = other;
        if (old) old->Release();
        return *this;
    }
    CComPtr& operator=(const CComPtr& other) { return *this = other.p; }
    // The swap leaves the old reference with other, which releases it when it is destroyed or
    // reassigned.
    CComPtr& operator=(CComPtr&& other) noexcept {
        std::swap(p, other.p);
        return *this;
    }

    operator T*() const { return p; }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    // For out parameters: the holder must be empty.
    T** operator&() { return &p; }
    bool operator!() const { return p == nullptr; }

    // p is cleared before the object's Release runs, so a call that comes back to this holder
    // finds it empty and cannot release twice.
    void Release() {
        T* old = p;
        p = nullptr;
        if (old) old->Release();
    }
    // Takes over a reference the caller already owns.
    void Attach(T* other) {
        Release();
        p = other;
    }
    T* Detach() {
        T* old = p;
        p = nullptr;
        return old;
    }
    HRESULT CopyTo(T** out) const {
        if (!out) return E_POINTER;
        *out = p;
        if (p) p->AddRef();
        return S_OK;
    }
    template <class Q>
    HRESULT QueryInterface(Q** out) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!p) return E_POINTER;
        return p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(out));
    }
    // The held interface is given up first, so a failed creation leaves the holder empty. iid must
    // be the IID of T, because the result lands in p without conversion.
    HRESULT CoCreateInstance(REFCLSID clsid, REFIID iid, DWORD context = CLSCTX_ALL) {
        Release();
        return ::CoCreateInstance(clsid, nullptr, context, iid, reinterpret_cast<void**>(&p));
    }
};

}  // namespace wl
