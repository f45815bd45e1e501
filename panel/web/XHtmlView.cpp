#include "web/XHtmlView.h"

#include <exdispid.h>

#include <string>

#include "Logger.h"
#include "Programs.h"
#include "WlAxHost.h"
#include "statictext/LinkOpener.h"
#include "web/NavigationAddress.h"

CXHtmlView::CXHtmlView() : m_newWindowSink(DIID_DWebBrowserEvents2, this) {}

CXHtmlView::~CXHtmlView() {
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

LRESULT CXHtmlView::OnCreate(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    const LRESULT result = CXHtmlWnd::OnCreate(msg, wp, lp, handled);
    wl::CComPtr<IUnknown> control;
    if (wl::CAxHost* host = wl::AxGetHost(m_hWnd)) host->QueryControl(&control);
    if (control) m_newWindowSink.Advise(control);
    return result;
}

LRESULT CXHtmlView::OnDestroy(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    m_newWindowSink.Unadvise();
    return CXHtmlWnd::OnDestroy(msg, wp, lp, handled);
}

void CXHtmlView::OnDispEvent(DISPID id, DISPPARAMS* params) {
    if (id == DISPID_NEWWINDOW3) OnNewWindow3(params);
}

void CXHtmlView::OnNewWindow3(DISPPARAMS* params) {
    // ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl (in reverse order).
    if (!params || params->cArgs != 5 || !params->rgvarg) return;
    VARIANT& cancel = params->rgvarg[3];
    if (V_VT(&cancel) == (VT_BOOL | VT_BYREF) && V_BOOLREF(&cancel))
        *V_BOOLREF(&cancel) = VARIANT_TRUE;
    std::wstring address;
    if (!ReadAddressArgument(params->rgvarg[0], address)) return;
    if (!IsOpenableLinkAddress(address)) {
        GetXLogger().Log(L"", L"New window not opened: not a web address");
        return;
    }
    OpenUrlWithExplorer(address.c_str());
}
