/*
 * Clicks a check box in a shown window and checks its mark, its icon's state and event 400. The
 * fixture moves the pointer off the box before it starts logging, and Click then replays a whole
 * move, press and release at one client point. The mark changes within the click, but event 400 is
 * posted, so tests call Pump before they read the log.
 */
#include <gtest/gtest.h>

#include "../ControlTestSupport.h"
#include "WindowTestSupport.h"
#include "controls/XButton.h"
#include "controls/XCheckBox.h"
#include "statictext/XStatic.h"

namespace {

// A 300 x 200 window at (100, 100) with a check box at (20,20)-(140,38):
// its 18 x 18 icon on the left, the label filling the rest.
class CheckBoxWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Drains messages left in the thread's queue before the new window is built.
        Pump();
        window = new CXWindow();
        window->AddRef();
        root = new CXFrame;
        box = new CXCheckBox;
        box->SetParent(nullptr);
        box->SetRect(20, 20, 140, 38);
        box->SetText(L"Option");
        root->AppendFrame(box);
        window->SetRootFrame(root);
        RECT rc = {100, 100, 400, 300};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        MouseAt(hWnd, WM_MOUSEMOVE, 250, 150);
        Pump();
        log.Watch(box, {400});
    }
    void TearDown() override {
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        window->Release();
        Pump();
    }
    void Click(int x, int y) {
        MouseAt(hWnd, WM_MOUSEMOVE, x, y);
        MouseAt(hWnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        MouseAt(hWnd, WM_LBUTTONUP, x, y);
    }

    EventLog log;
    CXWindow* window = nullptr;
    CXFrame* root = nullptr;
    CXCheckBox* box = nullptr;
    HWND hWnd = nullptr;
};

}  // namespace

TEST_F(CheckBoxWindow, ClickOnTheIconOrTheLabelToggles) {
    const RECT label = box->GetLabel()->GetRect();
    // An empty label would make the midpoint click below prove nothing.
    ASSERT_GT(label.right, label.left);
    Click(25, 25);  // the icon
    EXPECT_EQ(1, box->GetCheck());
    EXPECT_EQ(1, box->GetIcon()->GetState());
    Pump();
    EXPECT_EQ((std::vector<int>{400}), log.Ids());
    // The label's rectangle is relative to the box, so the box's left edge, 20, is added: a label
    // from 18 to 120 is clicked at 20 + 69 = 89.
    Click(20 + (label.left + label.right) / 2, 28);  // the label
    EXPECT_EQ(0, box->GetCheck());
    Pump();
    EXPECT_EQ((std::vector<int>{400, 400}), log.Ids());
}

TEST_F(CheckBoxWindow, PressThenReleaseOutsideDoesNotToggle) {
    MouseAt(hWnd, WM_MOUSEMOVE, 25, 25);
    MouseAt(hWnd, WM_LBUTTONDOWN, 25, 25, MK_LBUTTON);
    // The press shows on the icon at once, but the mark waits for a release inside.
    EXPECT_EQ(2, box->GetIcon()->GetState());
    MouseAt(hWnd, WM_MOUSEMOVE, 250, 150, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, 250, 150);
    Pump();
    EXPECT_EQ(0, box->GetCheck());
    EXPECT_EQ(0, box->GetIcon()->GetState());
    EXPECT_TRUE(log.events.empty());
}

// In radio mode a click can set the mark but not clear it, and a click that changes nothing raises
// no event.
TEST_F(CheckBoxWindow, CheckedRadioBoxStaysCheckedAndPostsNothing) {
    XAttributeMap map;
    map.SetText("Radio", L"true");
    box->SetAttribute(&map);
    Click(25, 25);
    Pump();
    EXPECT_EQ(1, box->GetCheck());
    // Drops whatever the first click logged, so the final check covers the second click alone.
    log.events.clear();
    Click(25, 25);
    Pump();
    EXPECT_EQ(1, box->GetCheck());
    EXPECT_TRUE(log.events.empty());
}
