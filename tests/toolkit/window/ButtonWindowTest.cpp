/*
 * Drives a push button and a two-tab control through mouse messages aimed at a shown pop-up
 * window, then checks their state numbers and the events they raise. The fixture builds the frame
 * tree, creates the window, parks the pointer on bare root area and only then attaches the log, so
 * setup leaves no entries in it. Tests move, press and release at client points through MouseAt
 * and read GetState straight after. Events that are posted show up in the log only once Pump has
 * run.
 */
#include <gtest/gtest.h>

#include "../ControlTestSupport.h"
#include "WindowTestSupport.h"
#include "controls/XButton.h"
#include "controls/XTabCtrl.h"

namespace {

// A 300 x 200 window at (100, 100): a button at (20,20)-(100,50) and a tab
// control at (0,100)-(300,130) with two 60 x 30 tabs side by side.
class ButtonWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = new CXWindow();
        window->AddRef();
        root = new CXFrame;
        button = new CXButton;
        button->SetRect(20, 20, 100, 50);
        root->AppendFrame(button);
        tabs = new CXTabCtrl;
        tabs->SetRect(0, 100, 300, 130);
        // Both tabs get the same rectangle because the tab control lays them out itself: the
        // second ends up at x 60 to 120.
        for (CXTabItem*& tab : tab) {
            tab = new CXTabItem;
            tab->SetRect(0, 0, 60, 30);
            tabs->AppendFrame(tab);
        }
        root->AppendFrame(tabs);
        window->SetRootFrame(root);
        RECT rc = {100, 100, 400, 300};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        MouseAt(hWnd, WM_MOUSEMOVE, 250, 60);  // on the root only
        Pump();
        // Event 1000 passes an address, so the log must be told to read the value behind it; the
        // tab test checks that value as `pointee`.
        log.pointerEvents = {1000};
        log.Watch(button, {0, 1, 2, 3});
        log.Watch(tabs, {1000, 1001});
    }
    void TearDown() override {
        // A failed ASSERT in SetUp still leads here, possibly with a null handle, hence the test
        // before destroying.
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        window->Release();
        Pump();
    }

    EventLog log;
    CXWindow* window = nullptr;
    CXFrame* root = nullptr;
    CXButton* button = nullptr;
    CXTabCtrl* tabs = nullptr;
    CXTabItem* tab[2] = {};
    HWND hWnd = nullptr;
};

}  // namespace

TEST_F(ButtonWindow, HoverPressAndReleaseInsideGiveOnDownOnAndAClick) {
    MouseAt(hWnd, WM_MOUSEMOVE, 30, 30);
    EXPECT_EQ(1, button->GetState());
    EXPECT_EQ((std::vector<int>{2}), log.Ids());
    MouseAt(hWnd, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    EXPECT_EQ(2, button->GetState());
    MouseAt(hWnd, WM_LBUTTONUP, 32, 31);
    EXPECT_EQ(1, button->GetState());
    // The press adds no entry; the click, event 0, comes with the release. ASSERT guards the
    // indexing of events[1] below.
    ASSERT_EQ((std::vector<int>{2, 0}), log.Ids());
    EXPECT_EQ(button, log.events[1].sender);
    // The event carries the sender's address narrowed to int, so the expected value is narrowed
    // the same way.
    EXPECT_EQ(static_cast<int>(reinterpret_cast<INT_PTR>(button)), log.events[1].param);
    MouseAt(hWnd, WM_MOUSEMOVE, 250, 60);
    EXPECT_EQ(0, button->GetState());
    EXPECT_EQ((std::vector<int>{2, 0, 1}), log.Ids());
}

TEST_F(ButtonWindow, ReleaseOutsideReturnsToNormalWithoutAClick) {
    MouseAt(hWnd, WM_MOUSEMOVE, 30, 30);
    MouseAt(hWnd, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, 250, 60, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, 250, 60);
    Pump();
    EXPECT_EQ(0, button->GetState());
    // Hover events may be in the log here; just the click is ruled out.
    for (const auto& e : log.events) EXPECT_NE(0, e.id);
}

TEST_F(ButtonWindow, RightClickFiresEventThree) {
    MouseAt(hWnd, WM_MOUSEMOVE, 30, 30);
    MouseAt(hWnd, WM_RBUTTONDOWN, 30, 30, MK_RBUTTON);
    MouseAt(hWnd, WM_RBUTTONUP, 30, 30);
    Pump();
    EXPECT_EQ((std::vector<int>{2, 3}), log.Ids());
    EXPECT_EQ(1, button->GetState());
}

TEST_F(ButtonWindow, DisabledButtonNeitherChangesNorFires) {
    button->SetEnabled(FALSE);
    MouseAt(hWnd, WM_MOUSEMOVE, 30, 30);
    MouseAt(hWnd, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, 30, 30);
    Pump();
    EXPECT_EQ(0, button->GetState());
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ButtonWindow, ClickingATabLatchesItAndReleasesTheOldByTheCursor) {
    // Selecting by code leaves no entry: the log checked after the click holds that click's 1000
    // alone.
    tabs->SelectItem(0);
    MouseAt(hWnd, WM_MOUSEMOVE, 90, 110);
    EXPECT_EQ(1, tab[1]->GetState());
    MouseAt(hWnd, WM_LBUTTONDOWN, 90, 110, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, 90, 110);
    EXPECT_EQ(1, tabs->GetSelectedIndex());
    EXPECT_EQ(3, tab[1]->GetState());
    EXPECT_EQ(0, tab[0]->GetState());  // the cursor is not over it
    ASSERT_EQ((std::vector<int>{1000}), log.Ids());
    EXPECT_EQ(1, log.events[0].pointee);
    // Event 1000 arrives during the click, while 1001 is posted and needs the queue to be drained.
    Pump();
    EXPECT_EQ((std::vector<int>{1000, 1001}), log.Ids());
    // Back to the first with the cursor resting on the second.
    MouseAt(hWnd, WM_MOUSEMOVE, 30, 110);
    MouseAt(hWnd, WM_LBUTTONDOWN, 30, 110, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, 90, 110, MK_LBUTTON);
    // Deselects the second tab while the pointer is on it, so it falls back to hover state 1,
    // where the first tab above went to 0.
    tabs->SelectItem(0);
    EXPECT_EQ(1, tab[1]->GetState());  // unselected under the cursor
    MouseAt(hWnd, WM_LBUTTONUP, 90, 110);
}
