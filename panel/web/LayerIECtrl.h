// CLayerIECtrl: the web-page element. A layered window cannot hold a child
// window, so the browser (CXIECtrl) lives in a pop-up of its own
// (CXWebWnd, owned by the host window) that is kept exactly over the
// element's place on the screen, less the gaps. The browser's reports
// become element events for the page:
//   104 → 6201, 250 → 6202, 252 → 6203, 259 → 6204, 271 → 6205
// each with the element itself as parameter. Browser and pop-up are made
// once, by the first layout or focus request, and live as long as the
// element.
#pragma once
#include <string>

#include "childwnd/XChildWnd.h"
#include "web/XIECtrl.h"
#include "web/XWebWnd.h"

class CLayerIECtrl : public CXChildWnd, public IWebEventHandler {
public:
    // {96E8DC29-E442-41E2-B3A1-D66CA3F22C4C} (an id of this program's own)
    static constexpr GUID ClassId = {
        0x96E8DC29, 0xE442, 0x41E2, {0xB3, 0xA1, 0xD6, 0x6C, 0xA3, 0xF2, 0x2C, 0x4C}};
    enum : int {
        kEventDownloadComplete = 6201,
        kEventBeforeNavigate = 6202,
        kEventNavigateComplete = 6203,
        kEventDocumentComplete = 6204,
        kEventNavigateError = 6205,
    };

    CLayerIECtrl();
    ~CLayerIECtrl() override;

    QL_ELEMENT_QUERY(CLayerIECtrl, CXChildWnd)
    HRESULT Layout() override;
    // Shows the pop-up each time the element is painted (while the host
    // window is visible); nothing is drawn into the host.
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;
    void OnHostMoved() override;
    void OnHostShow(BOOL show) override;
    HWND CreateChildWindow() override { return CreateControl(); }

    // Makes the pop-up and the browser the first time (the browser starts
    // loading the address); returns the pop-up's handle, null without a
    // host window or when the pop-up cannot be made.
    HWND CreateControl();
    // The pop-up active and the browser focused (made first if need be).
    void FocusBrowser();
    // The page writes the address before the browser is made.
    void SetUrl(const std::wstring& address) { m_address = address; }
    std::wstring GetUrl() const { return m_address; }
    void Navigate();
    void Refresh();

    int OnWebEvent(int dispid) override;

    CXIECtrl* GetBrowser() const { return m_browser; }  // owned by the element
    CXWebWnd* GetPopup() const { return m_popup; }      // no added reference
    HWND GetPopupHwnd() const;
    HWND GetBrowserHwnd() const;

private:
    static void IgnoreNotify(void* element, const std::vector<std::wstring>& pieces,
                             VARIANT* result);
    void MoveToElement();

    CXIECtrl* m_browser;
    CXWebWnd* m_popup;  // one reference
    std::wstring m_address = L"about:blank";
};
