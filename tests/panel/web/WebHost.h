// A shown layered host window with a root frame for the web element and
// page tests. Its class is the panel's ("ZQOrvaneWnd") when asked, so the
// page's hourly check sees it as the panel.
#pragma once
#include <windows.h>

#include "WebTestSupport.h"
#include "frame/XFrame.h"
#include "layout/XDockPanel.h"
#include "window/LayerdWindow.h"

namespace webtest {

class PanelLikeWindow : public CLayerdWindow {
public:
    explicit PanelLikeWindow(bool panelClass) : m_panelClass(panelClass) {}
    const wchar_t* GetWndClassName() override {
        return m_panelClass ? L"ZQOrvaneWnd" : L"QlWebTestHost";
    }

private:
    bool m_panelClass;
};

struct WebHost {
    PanelLikeWindow* window;
    CXDockPanel* root;
    HWND hWnd;
    explicit WebHost(bool panelClass = false, RECT rc = RECT{100, 100, 700, 500}) {
        window = new PanelLikeWindow(panelClass);
        window->AddRef();
        root = new CXDockPanel;
        window->SetRootFrame(root);
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
    }
    ~WebHost() {
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        window->Release();
        Pump();
    }
    void Show(bool show) {
        ShowWindow(hWnd, show ? SW_SHOWNOACTIVATE : SW_HIDE);
        Pump();
    }
};

inline RECT ScreenRectOf(HWND hWnd) {
    RECT rc = {0, 0, 0, 0};
    GetWindowRect(hWnd, &rc);
    return rc;
}

inline bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

}  // namespace webtest
