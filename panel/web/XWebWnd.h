// CXWebWnd: the pop-up ("WEBWND") that carries the browser over a layered
// window. The browser's reports (3035) go to the linked web-event handler;
// Alt+F4 does not close it (CXAltF4Wnd).
#pragma once
#include "childwnd/XAltF4Wnd.h"
#include "web/XIECtrl.h"

// What the pop-up hands the browser's reports to.
class IWebEventHandler {
public:
    virtual int OnWebEvent(int dispid) = 0;

protected:
    ~IWebEventHandler() = default;
};

class CXWebWnd : public CXAltF4Wnd {
public:
    // {CD435F51-7586-425E-AADB-ECA786A31E6A} (an id of this program's own)
    static constexpr GUID ClassId = {
        0xCD435F51, 0x7586, 0x425E, {0xAA, 0xDB, 0xEC, 0xA7, 0x86, 0xA3, 0x1E, 0x6A}};

    QL_ELEMENT_QUERY(CXWebWnd, CXAltF4Wnd)
    const wchar_t* GetWndClassName() override { return L"WEBWND"; }

    // Not owned; null unlinks.
    void SetWebEventHandler(IWebEventHandler* handler) { m_handler = handler; }
    IWebEventHandler* GetWebEventHandler() const { return m_handler; }

    BEGIN_MSG_MAP(CXWebWnd)
    MESSAGE_HANDLER(XWM_WEB_EVENT, OnWebReport)
    CHAIN_MSG_MAP(CXAltF4Wnd)
    END_MSG_MAP()

protected:
    LRESULT OnWebReport(UINT, WPARAM wp, LPARAM, BOOL&) {
        if (m_handler) m_handler->OnWebEvent(static_cast<int>(wp));
        return 0;
    }

private:
    IWebEventHandler* m_handler = nullptr;
};
