// The strategies' choice, their answers without a taskbar or a button, the
// start-button mode, hiding on a taskbar at no edge, raising a covered
// button and rendering the managed button window again.
#include <gtest/gtest.h>

#include "DockedTaskbar.h"
#include "placement/LauncherStrategyNormal.h"
#include "placement/LauncherStrategyStartBtn.h"
#include "placement/LauncherStrategyWin8.h"
#include "singletons/Singletons.h"
#include "wndmgr/InnerWnd.h"

using namespace launcher;

namespace {

// With mode 0 only code 13 gives the Windows 8 strategy; 12 and 14 on either side of it give the
// normal one. A nonzero mode wins over the code, so mode 1 with code 13 still gives the
// start-button strategy.
TEST(LauncherStrategy, ChosenByStartButtonModeThenWindows8) {
    struct Case {
        int mode, code;
        const char* kind;
    } cases[] = {{0, 9, "normal"},  {0, 12, "normal"}, {0, 13, "win8"},
                 {0, 14, "normal"}, {1, 13, "start"},  {2, 12, "start"}};
    for (const Case& c : cases) {
        ILauncherStrategy* s = CreateLauncherStrategy(c.mode, c.code);
        // The normal strategy is tried last, so an object that also passes as one of the other two
        // is reported as that more specific kind.
        const char* kind = dynamic_cast<CLauncherStrategyWin8*>(s)       ? "win8"
                           : dynamic_cast<CLauncherStrategyStartBtn*>(s) ? "start"
                           : dynamic_cast<CLauncherStrategyNormal*>(s)   ? "normal"
                                                                         : "?";
        EXPECT_STREQ(kind, c.kind) << "mode " << c.mode << " code " << c.code;
        s->Destroy();
    }
}

// Attach refuses null but accepts the handle of a destroyed window, so a successful Attach does
// not promise a usable button. The later calls have to find that out themselves and return false
// in both states.
TEST(LauncherStrategy, NothingWithoutAButtonWindow) {
    HWND gone = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                nullptr);
    DestroyWindow(gone);
    for (int mode : {0, 1}) {
        for (int code : {12, 13}) {
            ILauncherStrategy* s = CreateLauncherStrategy(mode, code);
            EXPECT_FALSE(s->Attach(nullptr));
            EXPECT_FALSE(s->AdjustTaskBar(kReasonCreateOrTimer));
            EXPECT_FALSE(s->Show());
            EXPECT_FALSE(s->Hide());
            EXPECT_TRUE(s->Attach(gone));
            EXPECT_FALSE(s->AdjustTaskBar(kReasonCreateOrTimer));
            EXPECT_FALSE(s->Show());
            EXPECT_FALSE(s->Hide());
            s->Destroy();
        }
    }
}

using Placement = DockedTaskbar;

// AdjustTaskBar with kReasonNone fails and leaves the button visible, while a band move succeeds
// and hides it. Show then reports success without showing anything, so its result says nothing
// about visibility in this mode.
TEST_F(Placement, TheStartButtonModeKeepsTheButtonHidden) {
    StartTaskbar(L"/small=0");
    ShowWindow(button_, SW_SHOWNA);
    // Taken before any call, so that the comparison at the end proves the button was hidden where
    // it stood and not moved.
    const RECT before = WindowRectOf(button_);
    CLauncherStrategyStartBtn* s = new CLauncherStrategyStartBtn();
    ASSERT_TRUE(s->Attach(button_));
    EXPECT_EQ(s->GetTaskBarPos(), kEdgeNone);
    EXPECT_FALSE(s->AdjustTaskBar(kReasonNone));
    EXPECT_TRUE(IsWindowVisible(button_));
    EXPECT_TRUE(s->AdjustTaskBar(kReasonBandMoved));
    EXPECT_FALSE(IsWindowVisible(button_));
    EXPECT_TRUE(s->Show());
    EXPECT_FALSE(IsWindowVisible(button_));
    const RECT after = WindowRectOf(button_);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_TRUE(EntryIndexes().empty()) << "no StartButtonDock entry";
    s->Destroy();
}

TEST_F(Placement, Windows8WritesNoStartButtonDockEntry) {
    CLauncherStrategyWin8* s = new CLauncherStrategyWin8();
    ASSERT_TRUE(s->Attach(button_));
    EXPECT_TRUE(EntryIndexes().empty());
    s->Destroy();
}

TEST_F(Placement, NothingMovesWithoutTheTaskbarsParts) {
    // No stand-in: at most Wine's own hidden taskbar, which has no band.
    ShowWindow(button_, SW_SHOWNA);
    for (int code : {12, 13}) {
        ILauncherStrategy* s = CreateLauncherStrategy(0, code);
        ASSERT_TRUE(s->Attach(button_));
        EXPECT_FALSE(s->AdjustTaskBar(kReasonCreateOrTimer));
        // The button keeps the place and size it had before the call: a failed adjustment must not
        // move it halfway.
        EXPECT_EQ(RectText(WindowRectOf(button_)), "0,0,44,36");
        s->Destroy();
    }
}

TEST_F(Placement, ATaskbarAtNoEdgeHidesTheButton) {
    StartTaskbar(L"/small=0");
    struct Where {
        const char* name;
        RECT rect;
    } places[] = {
        {"below the screen", {0, 1034, 1280, 1074}},
        {"left of the screen", {-70, 0, -8, 1024}},
        {"too thin", {0, 1020, 1280, 1024}},
    };
    for (const Where& w : places) {
        SCOPED_TRACE(w.name);
        for (int code : {12, 13}) {
            // Each round starts from a taskbar at the bottom edge, 984 to 1024. Otherwise the
            // place left by the round before would make the first adjustment fail.
            SetWindowPos(tray(), nullptr, 0, 984, 1280, 40, SWP_NOZORDER | SWP_NOACTIVATE);
            ILauncherStrategy* s = CreateLauncherStrategy(0, code);
            ASSERT_TRUE(s->Attach(button_));
            ASSERT_TRUE(s->AdjustTaskBar(kReasonCreateOrTimer));
            // The button has to be visible here, or finding it hidden after the move would prove
            // nothing.
            EXPECT_TRUE(IsWindowVisible(button_));
            const RECT& r = w.rect;
            // SetWindowPos takes a size, not corners: the place left of the screen, -70 to -8,
            // becomes a width of 62.
            SetWindowPos(tray(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // No adjustment has run since the move, so the edge must come from the taskbar's
            // present rectangle and not from an earlier answer.
            EXPECT_EQ(s->GetTaskBarPos(), kEdgeNone);
            // False here still has an effect: the same call hides the button.
            EXPECT_FALSE(s->AdjustTaskBar(kReasonTrayMoved));
            EXPECT_FALSE(IsWindowVisible(button_));
            s->Destroy();
        }
    }
}

TEST_F(Placement, ATaskbarMoveRaisesTheButtonItCovers) {
    StartTaskbar(L"/small=0");
    // Not topmost: the topmost taskbar covers it wherever they overlap.
    HWND button = MakeWindow(L"QLPlacementLowButton", RECT{0, 0, 44, 36}, false);
    // Hidden at first, so the adjustment has to show it as well as place it.
    ShowWindow(button, SW_HIDE);
    CLauncherStrategyNormal* s = new CLauncherStrategyNormal();
    ASSERT_TRUE(s->Attach(button));
    // The band follows the button's place before this move, so it still
    // runs under the button's new place.
    ASSERT_TRUE(s->AdjustTaskBar(kReasonCreateOrTimer));
    const RECT r = WindowRectOf(button);
    const POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The task list inside the band lies over the button's centre.
    HWND under = WindowFromPoint(centre);
    // Checks the starting condition: if nothing covered the button yet, the hit test after the
    // taskbar move would pass without any raising.
    ASSERT_NE(under, button);
    EXPECT_TRUE(IsChild(Band(), under)) << ClassOf(under);

    ASSERT_TRUE(s->AdjustTaskBar(kReasonTrayMoved));
    // WindowFromPoint skips hidden windows, so this shows both that the button is visible and that
    // it lies above the task list at the same point.
    EXPECT_EQ(WindowFromPoint(centre), button);
    EXPECT_TRUE(GetWindowLongW(button, GWL_EXSTYLE) & WS_EX_TOPMOST);
    s->Destroy();
}

// The managed button window, counting its renderings.
class CountingButton : public CInnerWnd {
public:
    // Registers under the class name by which the window manager is asked for the button. The
    // strategy is handed only a window handle, so the managed object has to be found from there.
    CountingButton() : CInnerWnd(GetWndMgr(), L"ZQTaskBarBtn") {}
    // Counts instead of drawing, so the test depends on the number of calls and not on pixels.
    HRESULT UpdateLayered() override {
        ++renders;
        return S_OK;
    }
    int renders = 0;
};

TEST_F(Placement, EveryPlacementRendersTheManagedButtonAgain) {
    StartTaskbar(L"/small=0");
    CountingButton* wnd = new CountingButton();
    RECT r = {0, 0, 44, 36};
    HWND hwnd = wnd->Create(nullptr, &r, L"", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    ASSERT_TRUE(hwnd);
    ASSERT_EQ(GetWndMgr()->FindWnd(L"ZQTaskBarBtn"), static_cast<IInnerWnd*>(wnd));
    for (int code : {12, 13}) {
        wnd->renders = 0;
        ILauncherStrategy* s = CreateLauncherStrategy(0, code);
        ASSERT_TRUE(s->Attach(hwnd));
        ASSERT_TRUE(s->AdjustTaskBar(kReasonCreateOrTimer));
        ASSERT_TRUE(s->AdjustTaskBar(kReasonBandMoving));
        // One rendering for each of the two adjustments, the second included although only the
        // band was moving. The count is reset for each strategy, so both must reach 2 on their
        // own.
        EXPECT_EQ(wnd->renders, 2) << "code " << code;
        EXPECT_TRUE(IsWindowVisible(hwnd));
        s->Destroy();
    }
    // Takes the name out of the shared window manager, so that later lookups in this process do
    // not find this test's button.
    GetWndMgr()->UnregisterWnd(L"ZQTaskBarBtn");
}

}  // namespace
