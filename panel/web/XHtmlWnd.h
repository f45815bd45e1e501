// CXHtmlWnd: a window of the ActiveX host class ("AtlAxWin90", superclassed)
// with the settings of the hosted document: the context menu (on or off),
// the document host flags (DOCHOSTUIFLAG bits; 0 leaves the host's default)
// and the window.external object. The host creates the browser on WM_CREATE
// from the window text, an address; the settings are handed to it right
// after. WM_SETFOCUS moves the focus on into the document.
#pragma once
#include <windows.h>
#include <exdisp.h>

#include "WlComPtr.h"
#include "WlWindowImpl.h"

class CXHtmlWnd : public wl::CWindowImpl {
public:
    static const DWORD kStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;  // 0x46000000

    CXHtmlWnd() = default;
    ~CXHtmlWnd() override;

    // A child of the parent at the rectangle, navigating to the address.
    HWND Create(HWND parent, const RECT* rect, const wchar_t* address);

    void SetContextMenu(bool on) { m_contextMenu = on; }
    bool GetContextMenu() const { return m_contextMenu; }
    void SetDocHostFlags(int flags) { m_docHostFlags = flags; }
    int GetDocHostFlags() const { return m_docHostFlags; }
    // Held with a reference; null for none.
    void SetExternal(IDispatch* external) { m_external = external; }

    // The hosted browser (with a reference), or null.
    wl::CComPtr<IWebBrowser2> GetBrowser();

    BEGIN_MSG_MAP(CXHtmlWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    END_MSG_MAP()

protected:
    void GetWndClassInfo(wl::CWndClassInfo& info) override;
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL&);
    // The document's window gets focus(): the page has the keyboard.
    void FocusDocument();

    bool m_contextMenu = true;
    int m_docHostFlags = 0;
    wl::CComPtr<IDispatch> m_external;
};
