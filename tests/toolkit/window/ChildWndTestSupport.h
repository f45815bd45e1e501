// A shown host window with a root frame for the child-window tests, and
// helpers to read where a child window sits.
#pragma once
#include <windows.h>

#include "WindowTestSupport.h"
#include "window/LayerdWindow.h"

// A top-level host at a screen rectangle whose root frame fills it. The
// host is layered when asked (the layered fields are meant for those).
struct ChildHost {
    CXWindow* window;
    CXFrame* root;
    HWND hWnd;
    explicit ChildHost(RECT rc = RECT{100, 100, 500, 400}, bool layered = false) {
        window = layered ? new CLayerdWindow : new CXWindow;
        window->AddRef();
        root = new CXFrame;
        window->SetRootFrame(root);
        const DWORD exStyle = WS_EX_TOOLWINDOW | (layered ? WS_EX_LAYERED : 0);
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, exStyle);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
    }
    ~ChildHost() {
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        window->Release();
        Pump();
    }
    // Adds the frame to the root at a rectangle and lays the root out.
    void Add(CXFrame* frame, RECT rc) {
        frame->SetRect(rc.left, rc.top, rc.right, rc.bottom);
        root->AppendFrame(frame);
        root->Layout();
    }
};

// A window's rectangle in the client coordinates of another window.
inline RECT RectIn(HWND child, HWND host) {
    RECT rc;
    GetWindowRect(child, &rc);
    MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

inline RECT ScreenRectOf(HWND hWnd) {
    RECT rc;
    GetWindowRect(hWnd, &rc);
    return rc;
}
