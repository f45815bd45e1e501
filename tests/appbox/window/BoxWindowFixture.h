// An app box in a shown window: the 700 x 500 host at (100, 100) holds the
// box at (20, 20), 464 x 350 (five columns, three rows and the dots below),
// with 12-pixel dots and 16-pixel badge images from its skin keys. Tiles
// come from NewTile; tile k of page p has the cell (k % 5, k / 5).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppBoxTestSupport.h"
#include "ControlTestSupport.h"
#include "TileFixtures.h"
#include "box/XAppBox.h"
#include "box/XNBBox.h"
#include "dots/XNBNavBar.h"
#include "grid/XNBPage.h"
#include "window/WindowTestSupport.h"
#include "window/XWindow.h"

class BoxWindow : public ::testing::Test {
protected:
    static const int kBoxX = 20, kBoxY = 20, kBoxW = 464, kBoxH = 350;

    void SetUp() override {
        window = new CXWindow();
        window->AddRef();
        root = new CXFrame;
        box = new CXAppBox;
        box->AddRef();
        box->SetRect(kBoxX, kBoxY, kBoxX + kBoxW, kBoxY + kBoxH);
        box->SetParent(root);
        XAttributeMap skin;
        const char* keys[] = {"NavNormal", "NavOn", "NavSelected", "BtnNormal", "BtnOn", "BtnDown"};
        for (const char* key : keys) {
            // The first letter picks the size: the three Nav keys get 12-pixel dots, the three Btn
            // keys 16-pixel badge images.
            const int size = key[0] == 'N' ? 12 : 16;
            SizedFill* fill = NewFill(size, size, RGB(90, 90, 90));
            skin[key].SetObject(fill);
            fill->Release();
        }
        skin.SetText("Gaps", L"5,15,5,15");
        skin.SetText("ItemSize", L"86,90");
        // With these values a column starts every 86 + 6 = 92 pixels and a row every 90 + 16 =
        // 106. Five columns fill the width exactly: 5 + 5 * 86 + 4 * 6 + 5 = 464. Cell() and the
        // expected rectangles in the tests repeat these numbers, so they change together.
        skin.SetText("ItemGaps", L"6,16");
        box->SetAttribute(&skin);
        grid = box->GetGrid();
        log.pointerEvents = {3503};
        log.Watch(grid,
                  {1300, 3503, 3505, 3506, 3600, 3601, 3602, 3604, 3800, 3801, 3802, 3804, 3805});
        // Two logs, so that a test can tell what the grid fires from what the app box passes on.
        boxLog.Watch(box, {1300, 3600, 3601, 3602, 3800, 3801, 3802});
        window->SetRootFrame(root);
        RECT rc = {100, 100, 800, 600};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        MouseAt(hWnd, WM_MOUSEMOVE, 690, 490);  // off the box
    }
    void TearDown() override {
        // A test that stopped at a failed assert between press and release may still hold the
        // mouse capture.
        ReleaseCapture();
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        box->Release();
        // The fixture keeps one reference per tile in `made`, so a tile a test took out of the box
        // can still be inspected until here.
        for (CXNBItem* t : made) t->Release();
        window->Release();
        Pump();
    }
    // Adds `count` tiles T0, T1 ... through the app box.
    void AddTiles(int count) {
        for (int i = 0; i < count; ++i) {
            // Numbering goes on from made.size(): AddTiles(15) and then AddTiles(1) makes T0 to
            // T14 and then T15 with data 1015. Other tiles a test pushes into `made` use up
            // numbers too.
            CXNBItem* t = NewTile(L"T" + std::to_wstring(made.size()), 1000 + int(made.size()),
                                  RGB(40 + int(made.size()) * 5 % 200, 80, 160));
            made.push_back(t);
            ASSERT_EQ(box->AddItem(t), S_OK);
        }
        Relayout();
    }
    void Relayout() {
        Pump();
        root->Layout();
        Pump();
    }
    // Names on each page, and in the list.
    std::vector<std::wstring> PageNames(int page) {
        std::vector<std::wstring> out;
        CXNBPage* p = grid->GetPage(page);
        // A page that does not exist gives an empty list.
        for (int i = 0; p && i < p->GetFrameCount(); ++i) out.push_back(p->GetFrame(i)->GetName());
        return out;
    }
    std::vector<std::wstring> ListNames() {
        std::vector<std::wstring> out;
        for (int i = 0; i < grid->GetItemCount(); ++i) out.push_back(grid->GetItem(i)->GetName());
        return out;
    }
    // Every page but the last holds 15, pages and list agree.
    void ExpectConsistent() {
        std::vector<std::wstring> pages;
        for (int p = 0; p < grid->GetFrameCount(); ++p) {
            const std::vector<std::wstring> names = PageNames(p);
            // The last page may hold fewer than 15 but not be empty. The pages joined in order
            // must equal the list, which catches a tile that is lost, doubled or out of place.
            if (p + 1 < grid->GetFrameCount()) {
                EXPECT_EQ(names.size(), 15u) << "page " << p;
            }
            EXPECT_FALSE(names.empty()) << "page " << p;
            pages.insert(pages.end(), names.begin(), names.end());
        }
        EXPECT_EQ(pages, ListNames());
    }
    static std::vector<std::wstring> Names(int from, int to) {
        std::vector<std::wstring> out;
        for (int i = from; i < to; ++i) out.push_back(L"T" + std::to_wstring(i));
        return out;
    }
    // The client centre of cell k of the shown page.
    static POINT Cell(int k) {
        // k counts within the page, 0 to 14. Cell 7 is column 2, row 1: x = 20 + 5 + 184 + 43 =
        // 252, y = 20 + 15 + 106 + 45 = 186.
        return POINT{kBoxX + 5 + 92 * (k % 5) + 43, kBoxY + 15 + 106 * (k / 5) + 45};
    }
    void FinishSlide() {
        // Two limits are at work: PumpUntil gives up after 5 seconds and fails the test, while the
        // watchdog ends the process when a dispatched message never returns.
        Watchdog dog("box slide", 10000);
        ASSERT_TRUE(PumpUntil([this] { return !grid->IsSliding(); }));
        Pump();
    }
    void ShowPage(int page) {
        grid->SetPage(page);
        Relayout();
        // Clears what the setup and the page change fired, so later counts cover the test's own
        // steps.
        log.events.clear();
        boxLog.events.clear();
    }
    std::vector<int> Ids(int id) {
        std::vector<int> out;
        for (const FiredEvent& e : log.events)
            if (e.id == id) out.push_back(e.param);
        return out;
    }
    int Count(int id) { return static_cast<int>(Ids(id).size()); }
    CXNBItem* Tile(int i) { return made[i]; }

    // Built before SetUp creates the box and destroyed after TearDown, so the seams are in place
    // for the box's whole life.
    AppBoxSeams seams;
    EventLog log, boxLog;
    CXWindow* window = nullptr;
    CXFrame* root = nullptr;
    CXAppBox* box = nullptr;
    CXNBBox* grid = nullptr;
    std::vector<CXNBItem*> made;
    HWND hWnd = nullptr;
};
