// The guide pop-up of the test package beside a stand-in panel that the
// test shows and hides.
#include <windows.h>

#include "FakeInnerWnd.h"
#include "PopupTestSupport.h"
#include "popups/InstructionWnd.h"

using namespace popuptest;

namespace {

class GuideWindow : public ::testing::Test {
protected:
    void SetUp() override {
        OpenPackages();
        SetCursorPos(5, 5);
        guide = BuildWindow<CInstructionWnd>(L"\\Guide\\InstructionWnd.xml", "InstructionWnd",
                                             kTestPackage);
        ASSERT_NE(nullptr, guide);
        hwnd = CreatePopup(guide, nullptr);
        ASSERT_NE(nullptr, hwnd);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }
    void TearDown() override {
        if (guide) {
            if (guide->m_hWnd) DestroyWindow(guide->m_hWnd);
            guide->Release();
        }
        paneltest::Pump();
    }
    void ExpectClosed() {
        EXPECT_TRUE(IsWindow(hwnd));  // hidden, not destroyed
        EXPECT_FALSE(IsWindowVisible(hwnd));
        EXPECT_EQ(2, guide->GetModalResult());
        EXPECT_TRUE(guide->IsModalEnded());
    }
    CInstructionWnd* guide = nullptr;
    HWND hwnd = nullptr;
};

// Each tick looks at the panel: the first tick after it hid, or after it
// went, closes the guide.
TEST_F(GuideWindow, ClosesAtTheFirstTickAfterThePanelHides) {
    EXPECT_EQ(L"ZQInstructionWnd", ClassOf(hwnd));
    EXPECT_NE(nullptr, guide->GetBtnClose());
    FakeInnerWnd panel(L"ZQOrvaneWnd");
    SendMessageW(hwnd, WM_TIMER, CInstructionWnd::kPanelWatchTimer, 0);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    SendMessageW(hwnd, WM_TIMER, 5, 0);  // another timer: nothing
    EXPECT_TRUE(IsWindowVisible(hwnd));
    panel.visible = false;
    SendMessageW(hwnd, WM_TIMER, CInstructionWnd::kPanelWatchTimer, 0);
    ExpectClosed();
}

TEST_F(GuideWindow, ClosesWhenThereIsNoPanel) {
    SendMessageW(hwnd, WM_TIMER, CInstructionWnd::kPanelWatchTimer, 0);
    ExpectClosed();
}

TEST_F(GuideWindow, AltF4AndItsButtonCloseIt) {
    FakeInnerWnd panel(L"ZQOrvaneWnd");
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectClosed();

    CInstructionWnd* second = BuildWindow<CInstructionWnd>(L"\\Guide\\InstructionWnd.xml",
                                                           "InstructionWnd", kTestPackage);
    ASSERT_NE(nullptr, second);
    HWND other = CreatePopup(second, nullptr);
    ShowWindow(other, SW_SHOWNOACTIVATE);
    ClickFrame(second->GetBtnClose());
    EXPECT_FALSE(IsWindowVisible(other));
    EXPECT_EQ(2, second->GetModalResult());
    DestroyWindow(other);
    second->Release();
}

// Run modally, the guide's own 100 ms watch ends the run with 2 once the
// panel has hidden.
TEST_F(GuideWindow, ItsOwnWatchEndsAModalRunOnceThePanelHides) {
    FakeInnerWnd panel(L"ZQOrvaneWnd");
    bool shownWhileThePanelWas = false;
    ModalRun run(guide, L"ZQInstructionWnd",
                 {[&] { shownWhileThePanelWas = IsWindowVisible(hwnd) != 0; },
                  [&] { panel.visible = false; }});
    EXPECT_EQ(2, run.Run());
    EXPECT_FALSE(run.watchdogFired);
    EXPECT_TRUE(shownWhileThePanelWas);
}

}  // namespace
