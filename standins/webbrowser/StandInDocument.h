// The document a stand-in control shows and the document's window: enough
// of IHTMLDocument2 and IHTMLWindow2 for a host to move the focus into the
// page (window.focus()). Both report to the control while it exists.
#pragma once
#include "InterfaceStubs.h"

namespace webstandin {

// What the document's objects tell their control.
class IDocumentOwner {
public:
    virtual void OnWindowFocus() = 0;
    virtual const wchar_t* CurrentAddress() = 0;

protected:
    ~IDocumentOwner() = default;
};

// IDispatch answered as an empty automation object.
template <class Base>
class NoAutomation : public Base {
public:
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
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }
};

class DocumentWindow final : public NoAutomation<HTMLWindow2Stubs> {
public:
    explicit DocumentWindow(IDocumentOwner* owner) : m_owner(owner) {}
    void Cut() { m_owner = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE focus() override;

private:
    ~DocumentWindow() = default;
    ULONG m_refs = 1;
    IDocumentOwner* m_owner;
};

class Document final : public NoAutomation<HTMLDocument2Stubs> {
public:
    explicit Document(IDocumentOwner* owner);
    void Cut();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE get_parentWindow(IHTMLWindow2** out) override;
    HRESULT STDMETHODCALLTYPE get_URL(BSTR* out) override;

private:
    ~Document();
    ULONG m_refs = 1;
    IDocumentOwner* m_owner;
    DocumentWindow* m_window;
};

}  // namespace webstandin
