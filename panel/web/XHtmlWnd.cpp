#include "web/XHtmlWnd.h"

#include <mshtml.h>

#include "WlAxHost.h"

CXHtmlWnd::~CXHtmlWnd() {
    // Destroyed while this is still a CXHtmlWnd, so its WM_DESTROY runs.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

void CXHtmlWnd::GetWndClassInfo(wl::CWndClassInfo& info) {
    info.className = L"XHtmlWnd";
    info.superclassOf = wl::kAxHostClassName;
}

HWND CXHtmlWnd::Create(HWND parent, const RECT* rect, const wchar_t* address) {
    if (!wl::AxWinInit()) return nullptr;
    return wl::CWindowImpl::Create(parent, rect, address ? address : L"", kStyle, 0);
}

wl::CComPtr<IWebBrowser2> CXHtmlWnd::GetBrowser() {
    wl::CComPtr<IWebBrowser2> browser;
    if (wl::CAxHost* host = wl::AxGetHost(m_hWnd)) host->QueryControl(&browser);
    return browser;
}

LRESULT CXHtmlWnd::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
    // The host makes the browser first; its document reads the settings
    // when it asks its host.
    const LRESULT result = DefWindowProc();
    if (wl::CAxHost* host = wl::AxGetHost(m_hWnd)) {
        host->SetAllowContextMenu(m_contextMenu);
        if (m_docHostFlags) host->SetDocHostFlags(static_cast<DWORD>(m_docHostFlags));
        if (m_external) host->SetExternalDispatch(m_external);
    }
    return result;
}

LRESULT CXHtmlWnd::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (wl::CAxHost* host = wl::AxGetHost(m_hWnd)) host->SetExternalDispatch(nullptr);
    handled = FALSE;
    return 0;
}

LRESULT CXHtmlWnd::OnSetFocus(UINT, WPARAM, LPARAM, BOOL&) {
    const LRESULT result = DefWindowProc();
    FocusDocument();
    return result;
}

void CXHtmlWnd::FocusDocument() {
    wl::CAxHost* host = wl::AxGetHost(m_hWnd);
    if (!host) return;
    wl::CComPtr<IHTMLDocument2> document;
    host->QueryControl(&document);
    if (!document) {
        wl::CComPtr<IWebBrowser2> browser = GetBrowser();
        wl::CComPtr<IDispatch> dispatch;
        if (browser && SUCCEEDED(browser->get_Document(&dispatch)) && dispatch)
            dispatch.QueryInterface(&document);
    }
    if (!document) return;
    wl::CComPtr<IHTMLWindow2> window;
    if (SUCCEEDED(document->get_parentWindow(&window)) && window) window->focus();
}
