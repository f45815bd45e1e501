// CXHtmlView: the browser window that never opens a second browser window.
// Its DWebBrowserEvents2 sink, connected while the window exists, cancels
// every new-window request (NewWindow3) and hands an absolute web address
// to the user's browser; any other address (file:, javascript:, a path,
// another protocol) is dropped, so no page can start a program.
#pragma once
#include "WlDispEventSink.h"
#include "web/XHtmlWnd.h"

class CXHtmlView : public CXHtmlWnd, public wl::IDispEventHandler {
public:
    CXHtmlView();
    ~CXHtmlView() override;

    bool IsNewWindowSinkConnected() const { return m_newWindowSink.IsConnected(); }

    BEGIN_MSG_MAP(CXHtmlView)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    CHAIN_MSG_MAP(CXHtmlWnd)
    END_MSG_MAP()

protected:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    void OnDispEvent(DISPID id, DISPPARAMS* params) override;
    void OnNewWindow3(DISPPARAMS* params);

private:
    wl::CDispEventSink m_newWindowSink;
};
