/*
 * Implements a document that reports its control's address and a window whose focus() is passed on
 * to the control. Each object counts its own references and may outlive the control, so both reach
 * it through a plain pointer that Cut clears. After that, calls still succeed but no longer touch
 * the control.
 */
#include "StandInDocument.h"

namespace webstandin {

HRESULT STDMETHODCALLTYPE DocumentWindow::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) &&
        !IsEqualIID(iid, IID_IHTMLFramesCollection2) && !IsEqualIID(iid, IID_IHTMLWindow2))
        return E_NOINTERFACE;
    *out = static_cast<IHTMLWindow2*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE DocumentWindow::Release() {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE DocumentWindow::focus() {
    if (m_owner) m_owner->OnWindowFocus();
    return S_OK;
}

Document::Document(IDocumentOwner* owner) : m_owner(owner), m_window(new DocumentWindow(owner)) {}

Document::~Document() {
    // The host may still hold the window when the document dies, so the window loses its owner
    // pointer before the document gives up its reference.
    m_window->Cut();
    m_window->Release();
}

void Document::Cut() {
    m_owner = nullptr;
    m_window->Cut();
}

HRESULT STDMETHODCALLTYPE Document::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) &&
        !IsEqualIID(iid, IID_IHTMLDocument) && !IsEqualIID(iid, IID_IHTMLDocument2))
        return E_NOINTERFACE;
    *out = static_cast<IHTMLDocument2*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE Document::Release() {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE Document::get_parentWindow(IHTMLWindow2** out) {
    if (!out) return E_POINTER;
    *out = m_window;
    // This reference belongs to the caller; the document keeps its own until its destructor.
    m_window->AddRef();
    return S_OK;
}

// Once the document is cut off, the URL is an empty string and the call still returns S_OK.
HRESULT STDMETHODCALLTYPE Document::get_URL(BSTR* out) {
    if (!out) return E_POINTER;
    *out = SysAllocString(m_owner ? m_owner->CurrentAddress() : L"");
    return S_OK;
}

}  // namespace webstandin
