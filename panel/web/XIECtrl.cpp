#include "web/XIECtrl.h"

#include <exdispid.h>

#include "WlAxHost.h"
#include "WlComBstr.h"
#include "web/NavigationAddress.h"

namespace {

const wl::ExternalMethod kExternalMethods[] = {{L"ORV_Notify", CXIECtrl::kNotifyId}};

// The pieces between the bars, left to right; empty ones stay.
std::vector<std::wstring> SplitAtBars(const std::wstring& text) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find(L'|', start);
        if (bar == std::wstring::npos) break;
        pieces.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

bool IsCancelArgument(const VARIANT& arg) {
    return V_VT(&arg) == (VT_BOOL | VT_BYREF) && V_BOOLREF(&arg);
}

}  // namespace

CXIECtrl::CXIECtrl()
    : m_navigationSink(DIID_DWebBrowserEvents2, &m_navigationHandler),
      m_external(new External(this, kExternalMethods, 1)) {
    m_navigationHandler.owner = this;
}

CXIECtrl::~CXIECtrl() {
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    m_external->Cut();
    m_external->Release();
}

HWND CXIECtrl::Create(const wchar_t* address, HWND parent, const RECT* rect) {
    SetContextMenu(false);
    SetDocHostFlags(kDocHostFlags);
    SetExternal(m_external);
    HWND hwnd = CXHtmlView::Create(parent, rect, address);
    if (!hwnd) return nullptr;
    if (wl::CComPtr<IWebBrowser2> browser = GetBrowser()) browser->put_Silent(VARIANT_TRUE);
    return hwnd;
}

void CXIECtrl::Navigate(const wchar_t* address) {
    if (!m_hWnd || !address) return;
    wl::CComPtr<IWebBrowser2> browser = GetBrowser();
    if (!browser) return;
    wl::CComBSTR url(address);
    VARIANT empty;
    ::VariantInit(&empty);
    browser->Navigate(url, &empty, &empty, &empty, &empty);
}

void CXIECtrl::Refresh() {
    if (!m_hWnd) return;
    if (wl::CComPtr<IWebBrowser2> browser = GetBrowser()) browser->Refresh();
}

void CXIECtrl::SetScriptCallback(ScriptCallback callback, void* userData) {
    m_callback = callback;
    m_callbackData = userData;
}

LRESULT CXIECtrl::OnCreate(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    const LRESULT result = CXHtmlView::OnCreate(msg, wp, lp, handled);
    wl::CComPtr<IUnknown> control;
    if (wl::CAxHost* host = wl::AxGetHost(m_hWnd)) host->QueryControl(&control);
    if (control) m_navigationSink.Advise(control);
    return result;
}

LRESULT CXIECtrl::OnDestroy(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    m_navigationSink.Unadvise();
    return CXHtmlView::OnDestroy(msg, wp, lp, handled);
}

HRESULT CXIECtrl::OnExternalCall(DISPID id, DISPPARAMS* params, VARIANT* result) {
    return id == kNotifyId ? OnExternalNotify(params, result) : DISP_E_MEMBERNOTFOUND;
}

HRESULT CXIECtrl::OnExternalNotify(DISPPARAMS* params, VARIANT* result) {
    if (result) ::VariantClear(result);
    if (!params || params->cArgs < 2 || !params->rgvarg) return DISP_E_BADPARAMCOUNT;
    // Arguments come last first: the first is at the end of the list.
    const VARIANT& number = params->rgvarg[params->cArgs - 1];
    const VARIANT& text = params->rgvarg[params->cArgs - 2];
    if (V_VT(&number) != VT_I4 || V_VT(&text) != VT_BSTR) return S_OK;
    const BSTR bstr = V_BSTR(&text);
    const std::wstring value = bstr ? std::wstring(bstr, ::SysStringLen(bstr)) : std::wstring();
    const std::vector<std::wstring> pieces = SplitAtBars(value);
    if (m_callback && !pieces.empty()) m_callback(m_callbackData, pieces, result);
    return S_OK;
}

void CXIECtrl::OnNavigationEvent(DISPID id, DISPPARAMS* params) {
    switch (id) {
        case DISPID_DOWNLOADCOMPLETE:
        case DISPID_NAVIGATECOMPLETE2:
            Report(id);
            break;
        case DISPID_BEFORENAVIGATE2:
            OnBeforeNavigate2(params);
            break;
        case DISPID_DOCUMENTCOMPLETE:
            OnDocumentComplete(params);
            break;
        case DISPID_NAVIGATEERROR:
            OnNavigateError(params);
            break;
        default:
            break;
    }
}

void CXIECtrl::OnBeforeNavigate2(DISPPARAMS* params) {
    // pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel.
    if (!params || params->cArgs != 7 || !params->rgvarg) return;
    std::wstring address;
    if (!ReadAddressArgument(params->rgvarg[5], address)) return;
    const std::wstring normalized = NormalizeEventAddress(address, true);
    if (IsBlankUrl(normalized) || HoldsJavascript(normalized)) return;
    m_state = kNavigating;
    Report(DISPID_BEFORENAVIGATE2);
}

void CXIECtrl::OnDocumentComplete(DISPPARAMS* params) {
    if (m_hWnd) ::SetFocus(m_hWnd);
    // pDisp, URL.
    if (!params || params->cArgs != 2 || !params->rgvarg) return;
    std::wstring address;
    if (!ReadAddressArgument(params->rgvarg[0], address)) return;
    if (IsBlankUrl(NormalizeEventAddress(address, false))) return;
    wl::CComPtr<IWebBrowser2> browser = GetBrowser();
    READYSTATE ready = READYSTATE_UNINITIALIZED;
    if (!browser || FAILED(browser->get_ReadyState(&ready)) || ready != READYSTATE_COMPLETE) return;
    // The browser's own error page after a failed load is no loaded page.
    if (m_state == kFailed) return;
    m_state = kLoaded;
    Report(DISPID_DOCUMENTCOMPLETE);
}

void CXIECtrl::OnNavigateError(DISPPARAMS* params) {
    // pDisp, URL, TargetFrameName, StatusCode, Cancel.
    if (!params || params->cArgs != 5 || !params->rgvarg) return;
    std::wstring address;
    if (!ReadAddressArgument(params->rgvarg[3], address)) return;
    if (HoldsJavascript(NormalizeEventAddress(address, true))) return;
    // The browser shows its own error page.
    if (IsCancelArgument(params->rgvarg[0])) *V_BOOLREF(&params->rgvarg[0]) = VARIANT_FALSE;
    if (wl::CComPtr<IWebBrowser2> browser = GetBrowser()) browser->Stop();
    m_state = kFailed;
    Report(DISPID_NAVIGATEERROR);
}

void CXIECtrl::Report(DISPID id) {
    if (!m_hWnd) return;
    if (HWND parent = ::GetParent(m_hWnd)) ::SendMessageW(parent, XWM_WEB_EVENT, id, 0);
}
