#include <gtest/gtest.h>

#include <vector>

#include "fixtures/Canvas.h"
#include "../ControlTestSupport.h"
#include "../ScrollTestSupport.h"
#include "WindowTestSupport.h"
#include "controls/XButton.h"
#include "paint/PaintTree.h"

namespace {

// Content that counts the keys passed down to it.
class KeyedContent : public TallContent {
public:
    explicit KeyedContent(int height) : TallContent(height) {}
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wp, LPARAM lp, BOOL* handled) override {
        if (msg == WM_KEYDOWN && sender == this) keys.push_back(static_cast<int>(wp));
        return TallContent::OnMessage(sender, msg, wp, lp, handled);
    }
    std::vector<int> keys;
};

// A 300 x 200 window at (100, 100); the scroll frame fills (10, 10)-(210,
// 110) of it: a view of 200 x 100 over a content 400 high, the bar (14
// wide, no buttons unless asked) at x 196-210 of the window.
class ScrollWindow : public ::testing::Test {
protected:
    void SetUp() override { Pump(); }
    void Build(std::initializer_list<std::pair<const char*, const wchar_t*>> flags = {},
               bool buttons = false) {
        window = new CXWindow();
        window->AddRef();
        root = new CXFrame;
        frame = new CXScrollFrame;
        frame->SetParent(root);
        frame->SetRect(10, 10, 210, 110);
        XAttributeMap a;
        for (const auto& f : flags) a.SetText(f.first, f.second);
        if (buttons) {
            XAttrValue top, bottom;
            top.SetObject(new SizedFill(14, 16, RGB(0, 0, 200)));
            bottom.SetObject(new SizedFill(14, 16, RGB(0, 200, 0)));
            a["TopBtnNormal"] = top;
            a["BottomBtnNormal"] = bottom;
        }
        frame->SetAttribute(&a);
        content = new KeyedContent(400);
        frame->AppendFrame(content);
        bar = frame->GetScrollBar();
        window->SetRootFrame(root);
        RECT rc = {100, 100, 400, 300};
        SetCursorPos(50, 50);  // away from the window
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        frame->Layout();
        log.Watch(frame, {800, 801, 1200});
    }
    void TearDown() override {
        if (hWnd && IsWindow(hWnd)) DestroyWindow(hWnd);
        if (window) window->Release();
        hWnd = nullptr;
        window = nullptr;
        Pump();
    }
    void Click(int x, int y) {
        MouseAt(hWnd, WM_MOUSEMOVE, x, y);
        MouseAt(hWnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        MouseAt(hWnd, WM_LBUTTONUP, x, y);
        Pump();
    }
    void Wheel(int x, int y, short delta) {
        MouseAt(hWnd, WM_MOUSEMOVE, x, y);
        POINT pt = {x, y};
        ClientToScreen(hWnd, &pt);
        SendMessageW(hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(pt.x, pt.y));
        Pump();
    }
    void Key(int vk) {
        SendMessageW(hWnd, WM_KEYDOWN, vk, 0);
        Pump();
    }
    int Top() { return content->GetRect().top; }
    int Count(int id) {
        int n = 0;
        for (const auto& e : log.events) n += e.id == id;
        return n;
    }

    EventLog log;
    CXWindow* window = nullptr;
    CXFrame* root = nullptr;
    CXScrollFrame* frame = nullptr;
    CXVScrollBar* bar = nullptr;
    KeyedContent* content = nullptr;
    HWND hWnd = nullptr;
};

}  // namespace

TEST_F(ScrollWindow, WheelStepsThirtyInsideTheFrameOnly) {
    Build();
    ASSERT_TRUE(bar->IsVisible());
    Wheel(50, 50, -120);
    EXPECT_EQ(-30, Top());
    EXPECT_EQ(30, bar->GetPos());
    ASSERT_EQ(1, Count(1200));
    EXPECT_EQ(static_cast<int>(reinterpret_cast<INT_PTR>(frame)), log.events.back().param);
    Wheel(50, 50, -240);  // one step whatever the delta
    EXPECT_EQ(-60, Top());
    Wheel(50, 50, 120);
    EXPECT_EQ(-30, Top());
    Wheel(250, 150, -120);  // outside the frame
    EXPECT_EQ(-30, Top());
    EXPECT_EQ(3, Count(1200));
}

TEST_F(ScrollWindow, WheelWithNeedFocusScrollsOnlyTheFocusedFrame) {
    Build({{"NeedFocus", L"true"}});
    Wheel(50, 50, -120);
    EXPECT_EQ(0, Top());
    frame->SetFocusElement();
    Wheel(50, 50, -120);
    EXPECT_EQ(-30, Top());
    root->SetFocusElement();  // the holder lets go of the frame
}

TEST_F(ScrollWindow, ArrowKeysScrollUnderTheCursorAndAreSwallowedAway) {
    Build();
    MouseAt(hWnd, WM_MOUSEMOVE, 50, 50);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_UP);
    EXPECT_EQ(-30, Top());
    Key(VK_RIGHT);  // other keys go on to the content
    EXPECT_EQ((std::vector<int>{VK_RIGHT}), content->keys);
    // "NeedMouseOn": with the cursor outside the frame the arrow is eaten.
    MouseAt(hWnd, WM_MOUSEMOVE, 250, 150);
    Key(VK_DOWN);
    EXPECT_EQ(-30, Top());
    EXPECT_EQ((std::vector<int>{VK_RIGHT}), content->keys);
}

TEST_F(ScrollWindow, KeysWithoutNeedMouseOnOrWithoutSupportKey) {
    Build({{"NeedMouseOn", L"false"}});
    MouseAt(hWnd, WM_MOUSEMOVE, 250, 150);
    Key(VK_DOWN);
    EXPECT_EQ(-30, Top());
    TearDown();
    log.events.clear();
    Build({{"SupportKey", L"false"}});
    MouseAt(hWnd, WM_MOUSEMOVE, 50, 50);
    Key(VK_DOWN);
    EXPECT_EQ(0, Top());
    EXPECT_EQ((std::vector<int>{VK_DOWN}), content->keys);
}

TEST_F(ScrollWindow, AutoHideShowsTheBarUnderTheMouseAndKeepsAPressedOne) {
    Build({{"AutoHide", L"true"}});
    EXPECT_FALSE(bar->IsOwnVisible());
    MouseAt(hWnd, WM_MOUSEMOVE, 50, 50);
    Pump();
    EXPECT_TRUE(bar->IsOwnVisible());
    MouseAt(hWnd, WM_MOUSEMOVE, 250, 150);
    Pump();
    EXPECT_FALSE(bar->IsOwnVisible());

    // Pressed on the thumb and dragged out of the frame: it stays.
    MouseAt(hWnd, WM_MOUSEMOVE, 203, 20);
    Pump();
    ASSERT_TRUE(bar->IsOwnVisible());
    MouseAt(hWnd, WM_LBUTTONDOWN, 203, 20, MK_LBUTTON);
    EXPECT_EQ(CXVScrollBar::kDown, bar->GetState());
    MouseAt(hWnd, WM_MOUSEMOVE, 250, 150, MK_LBUTTON);
    frame->Layout();
    EXPECT_TRUE(bar->IsOwnVisible());
    MouseAt(hWnd, WM_LBUTTONUP, 250, 150);
    MouseAt(hWnd, WM_MOUSEMOVE, 251, 150);
    Pump();
    EXPECT_FALSE(bar->IsOwnVisible());
}

TEST_F(ScrollWindow, RightPressAndClickOnTheContentFireEightHundredAndOne) {
    Build();
    MouseAt(hWnd, WM_MOUSEMOVE, 60, 60);
    MouseAt(hWnd, WM_RBUTTONDOWN, 60, 60, MK_RBUTTON);
    MouseAt(hWnd, WM_RBUTTONUP, 60, 60);
    Click(60, 60);
    EXPECT_EQ(1, Count(800));
    EXPECT_EQ(1, Count(801));
    // A right press on the bar counts too; its clicks scroll instead.
    MouseAt(hWnd, WM_MOUSEMOVE, 203, 100);
    MouseAt(hWnd, WM_RBUTTONDOWN, 203, 100, MK_RBUTTON);
    MouseAt(hWnd, WM_RBUTTONUP, 203, 100);
    EXPECT_EQ(2, Count(800));
    Click(203, 100);
    EXPECT_EQ(30, bar->GetPos());
    EXPECT_EQ(1, Count(801));
}

TEST_F(ScrollWindow, TrackClicksStepTowardTheClick) {
    Build();
    // Thumb 25 long at the top (window y 10-35).
    EXPECT_TRUE(SameRect(RECT{0, 0, 14, 25}, bar->GetThumbRect()));
    Click(203, 100);
    EXPECT_EQ(-30, Top());
    EXPECT_EQ(7, bar->GetThumbRect().top);  // 30 * 100 / 400
    Click(203, 100);
    EXPECT_EQ(-60, Top());
    Click(203, 12);
    EXPECT_EQ(-30, Top());
    Click(203, 25);  // on the thumb: nothing
    EXPECT_EQ(-30, Top());
}

TEST_F(ScrollWindow, ButtonsStepOnlyWhenBothHaveASize) {
    Build({}, true);
    const CXButton* top = bar->GetTopButton();
    ASSERT_TRUE(top->IsOwnVisible());
    EXPECT_TRUE(SameRect(RECT{0, 84, 14, 100}, bar->GetBottomButton()->GetRect()));
    Click(203, 105);  // the bottom button
    EXPECT_EQ(-30, Top());
    Click(203, 105);
    Click(203, 15);  // the top button
    EXPECT_EQ(-30, Top());
    EXPECT_EQ(0, Count(801));
}

TEST_F(ScrollWindow, ThumbDragMapsTheTrackBetweenTheButtons) {
    // Track 16-84 (68 long); thumb 68 * 68 / 400 = 11, at least 20.
    Build({}, true);
    const RECT thumb = bar->GetThumbRect();
    ASSERT_TRUE(SameRect(RECT{0, 16, 14, 36}, thumb));
    const int grabY = 10 + 26;  // window y of the thumb's middle
    MouseAt(hWnd, WM_MOUSEMOVE, 203, grabY);
    MouseAt(hWnd, WM_LBUTTONDOWN, 203, grabY, MK_LBUTTON);
    ASSERT_TRUE(bar->IsDragging());
    MouseAt(hWnd, WM_MOUSEMOVE, 203, grabY + 24, MK_LBUTTON);
    EXPECT_EQ(24 * 400 / 68, bar->GetPos());
    EXPECT_EQ(-(24 * 400 / 68), Top());
    MouseAt(hWnd, WM_MOUSEMOVE, 203, grabY + 300, MK_LBUTTON);
    // The end of the track is the end of the content: its bottom at the
    // view's bottom, the thumb against the bottom button.
    EXPECT_EQ(300, bar->GetPos());
    EXPECT_EQ(-300, Top());
    EXPECT_TRUE(SameRect(RECT{0, 64, 14, 84}, bar->GetThumbRect()));
    MouseAt(hWnd, WM_MOUSEMOVE, 203, grabY - 300, MK_LBUTTON);
    EXPECT_EQ(0, bar->GetPos());
    EXPECT_EQ(0, Top());
    MouseAt(hWnd, WM_LBUTTONUP, 203, grabY - 300);
    EXPECT_FALSE(bar->IsDragging());
    // Released over the thumb: a click on the bar, which is none on the
    // content.
    MouseAt(hWnd, WM_MOUSEMOVE, 203, grabY);
    MouseAt(hWnd, WM_LBUTTONDOWN, 203, grabY, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, 203, grabY);
    EXPECT_EQ(0, Count(801));
}

TEST_F(ScrollWindow, PaintedContentFollowsTheScroll) {
    Build();
    Wheel(50, 50, -120);
    Pump();
    fixtures::Canvas canvas(300, 200, 0);
    RECT all = {0, 0, 300, 200};
    PaintElementTree(canvas.Dc(), root, 0, 0, &all);
    // Row 30 of the content shows at the view's top; nothing above the view.
    EXPECT_EQ(TallContent::StripeColor(30), canvas.Color(50, 10));
    EXPECT_EQ(TallContent::StripeColor(129), canvas.Color(50, 109));
    EXPECT_NE(TallContent::StripeColor(29), canvas.Color(50, 9));
}

TEST_F(ScrollWindow, AfterMovingToTheEndTheFirstWheelStepUpMoves) {
    Build();
    frame->SetScrollPos(bar->GetRange());
    EXPECT_EQ(-300, Top());
    EXPECT_EQ(300, bar->GetPos());
    Wheel(50, 50, 120);
    EXPECT_EQ(-270, Top());
}
