// A grid page of six tiles A-F in a shown window, with the box's geometry:
// cells of 86 x 90, gaps 6 and 16, edges 5, 15, 5, 15. The 600 x 400 host
// lies at (100, 100) and the page at (10, 10) in it, 480 x 340: five
// columns, cell (c, r) at (5 + 92c, 15 + 106r) in the page.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppBoxTestSupport.h"
#include "ControlTestSupport.h"
#include "TileFixtures.h"
#include "grid/XNBPage.h"
#include "window/WindowTestSupport.h"
#include "window/XWindow.h"

class PageWindow : public ::testing::Test {
protected:
    static const int kPageX = 10, kPageY = 10;

    void SetUp() override {
        window = new CXWindow();
        window->AddRef();
        root = new CXFrame;
        page = new CXNBPage;
        page->AddRef();
        page->SetItemSize(86, 90);
        page->SetItemGaps(6, 16);
        page->SetEdgeGaps(5, 15, 5, 15);
        page->SetRect(kPageX, kPageY, kPageX + 480, kPageY + 340);
        page->SetParent(root);
        const COLORREF colors[6] = {RGB(200, 40, 40),  RGB(40, 200, 40),  RGB(40, 40, 200),
                                    RGB(200, 200, 40), RGB(40, 200, 200), RGB(200, 40, 200)};
        for (int i = 0; i < 6; ++i) {
            tiles[i] = NewTile(std::wstring(1, wchar_t(L'A' + i)), i + 1, colors[i]);
            page->AppendFrame(tiles[i]);
        }
        log.Watch(page, {0, 200, 204, 1300, 1301, 1302, 3600, 3601, 3602, 3604, 3803});
        window->SetRootFrame(root);
        RECT rc = {100, 100, 700, 500};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        root->Layout();
        Pump();
        MouseAt(hWnd, WM_MOUSEMOVE, 590, 390);  // off the tiles
        TimerCalls().clear();
        log.events.clear();
    }
    void TearDown() override {
        ReleaseCapture();
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        for (CXNBItem* t : tiles) t->Release();
        page->Release();
        window->Release();
        Pump();
    }
    // The client point of a cell's centre (index in the page).
    static POINT CellCentre(int index) {
        return POINT{kPageX + 5 + 92 * (index % 5) + 43, kPageY + 15 + 106 * (index / 5) + 45};
    }
    // Presses on the tile at `from` (a cell) and starts its drag, leaving
    // the cursor 8 pixels to the right of the press.
    void BeginDrag(int from) {
        const POINT p = CellCentre(from);
        MouseAt(hWnd, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
        MouseAt(hWnd, WM_MOUSEMOVE, p.x + 8, p.y, MK_LBUTTON);
    }
    // Moves the dragged tile so that its centre lies at a client point (the
    // drag began 8 pixels right of the centre).
    void MoveCentreTo(POINT centre) {
        MouseAt(hWnd, WM_MOUSEMOVE, centre.x + 8, centre.y, MK_LBUTTON);
    }
    void Drop(POINT at) { MouseAt(hWnd, WM_LBUTTONUP, at.x, at.y); }
    void Timer(CXNBItem* tile, UINT id) { SendMessageW(tile->GetSinkHwnd(), WM_TIMER, id, 0); }
    std::vector<std::wstring> Order() {
        std::vector<std::wstring> out;
        for (int i = 0; i < page->GetFrameCount(); ++i) out.push_back(page->GetFrame(i)->GetName());
        return out;
    }
    std::vector<FiredEvent> Events(int id) {
        std::vector<FiredEvent> out;
        for (const FiredEvent& e : log.events)
            if (e.id == id) out.push_back(e);
        return out;
    }

    AppBoxSeams seams;
    EventLog log;
    CXWindow* window = nullptr;
    CXFrame* root = nullptr;
    CXNBPage* page = nullptr;
    CXNBItem* tiles[6] = {};
    HWND hWnd = nullptr;
};
