/*
 * Runs CSlidelipWnd against a real panel window and checks where it appears, how it slides and
 * what hides it. TestSlide records timers instead of starting them, so a test moves the slide by
 * sending WM_TIMER through Tick, 12 pixels a time, with no waiting. The SlideWindows fixture owns
 * the panel, the list the windows register in and the windows themselves. A test that cares about
 * the side calls MovePanel before NewSlide. The last tests cover closing, hiding in mid-slide, the
 * functions that act on a whole list, and leaving the lists when freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "PumpMessages.h"
#include "draw/ZenpaImage.h"
#include "layout/XDockPanel.h"
#include "skin/SkinMgr.h"
#include "slide/SlidelipWnd.h"

namespace {

// At 12 pixels a tick, a width of 300 takes exactly 25 ticks to slide out or back.
const int kWidth = 300, kHeight = 400;

// A sliding window of the test's own: a root dock panel with the content
// frame, and the background and mask frames inside the content. Timers
// are recorded instead of started; the test sends WM_TIMER itself.
class TestSlide : public CSlidelipWnd {
public:
    // The base constructor enters the window in the list, before any HWND exists. The Rect
    // attribute supplies the size that NewSlide later reads back with GetCreateRect, so it has to
    // agree with kWidth and kHeight. The frame tree is complete before SetSlideFrames names the
    // three frames the slide works on.
    explicit TestSlide(SlideWndList* list) : CSlidelipWnd(nullptr, list, L"TestSlideWnd") {
        XAttributeMap rect;
        rect["Rect"] = XAttrValue(L"0,0,300,400");
        SetAttribute(&rect);
        CXDockPanel* root = new CXDockPanel;
        content = new CXDockPanel;
        content->SetRect(0, 0, kWidth, kHeight);
        background = new CXFrame;
        background->SetDockType(XDOCK_FILL);
        mask = new CXFrame;
        mask->SetDockType(XDOCK_FILL);
        root->AppendFrame(content);
        content->AppendFrame(background);
        content->AppendFrame(mask);
        SetRootFrame(root);
        SetSlideFrames(content, background, mask);
    }
    void OnBeforeShow() override { ++beforeShow; }
    void OnBeforeHide() override { ++beforeHide; }
    bool Runs(UINT_PTR id) const { return running.count(id) != 0; }
    // SendMessage returns only after the window has handled the tick, so its effect can be checked
    // on the next line.
    void Tick(UINT_PTR id) { ::SendMessageW(m_hWnd, WM_TIMER, id, 0); }
    // The content's margin on the panel's side.
    int HiddenPart() {
        const RECT m = content->GetMargin();
        return content->GetDockType() == 0 ? m.left : m.right;
    }

    CXFrame* content;
    CXFrame* background;
    CXFrame* mask;
    std::map<UINT_PTR, UINT> running;
    // Counts every start, which the map can't show: starting a timer that already runs leaves the
    // same entry there.
    int starts = 0;
    int beforeShow = 0, beforeHide = 0;

protected:
    void StartTimer(UINT_PTR id, UINT elapse) override {
        // Nothing is passed to the base class, so no system timer runs and PumpMessages can't
        // advance a slide by itself.
        running[id] = elapse;
        ++starts;
    }
    void StopTimer(UINT_PTR id) override { running.erase(id); }
};

// A stand-in panel of the shadow picture's size, and sliding windows
// created beside it as the window factory creates managed windows.
class SlideWindows : public ::testing::Test {
protected:
    void SetUp() override {
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        workLeft = work.left;
        panel = new CXWindow;
        panel->AddRef();
        // 678 by 460, the size of the shadow picture. The expected positions and the shadow halves
        // of 339 pixels below follow from this width.
        RECT rc = {100, 50, 778, 510};
        panelWnd = panel->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ShowWindow(panelWnd, SW_SHOWNOACTIVATE);
        PumpMessages();
    }
    void TearDown() override {
        // The sliding windows are popups owned by the panel's window, and Windows destroys owned
        // windows along with their owner. Releasing them first means none loses its HWND behind
        // its back.
        for (TestSlide* w : windows) w->Release();
        DestroyWindow(panelWnd);
        panel->Release();
        PumpMessages();
    }
    // The fixture keeps the reference taken here and gives it up in TearDown, so tests don't
    // release the result.
    TestSlide* NewSlide(SlideWndList* in = nullptr) {
        TestSlide* w = new TestSlide(in ? in : &list);
        w->AddRef();
        const RECT rc = w->GetCreateRect();
        w->Create(panelWnd, &rc, L"", WS_POPUP, 0x80088);
        windows.push_back(w);
        return w;
    }
    // x counts from the left edge of the work area, so a taskbar docked on the left doesn't change
    // which side has room. The top stays at 50.
    void MovePanel(int x) {
        SetWindowPos(panelWnd, nullptr, workLeft + x, 50, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    static RECT WindowRect(HWND hWnd) {
        RECT rc;
        GetWindowRect(hWnd, &rc);
        return rc;
    }
    // Ends when the window stops its own timer; if the timer isn't running, it does nothing.
    void SlideOut(TestSlide* w) {
        while (w->Runs(CSlidelipWnd::kSlideOutTimer)) w->Tick(CSlidelipWnd::kSlideOutTimer);
    }

    int workLeft = 0;
    CXWindow* panel = nullptr;
    HWND panelWnd = nullptr;
    SlideWndList list;
    std::vector<TestSlide*> windows;
};

}  // namespace

TEST_F(SlideWindows, NoRoomOnTheLeftSlidesOutOnTheRight) {
    // On the left the window would start at 100 + 7 - 300 = -193, outside the work area.
    MovePanel(100);  // 100 - 300 lies left of the work area
    TestSlide* w = NewSlide();
    EXPECT_EQ(w->IsLeftSide(), 0);
    EXPECT_TRUE(w->Show());
    EXPECT_EQ(w->beforeShow, 1);
    const RECT rc = WindowRect(w->m_hWnd);
    // The panel is 678 wide, so 671 puts the window 7 pixels under the panel's right edge.
    EXPECT_EQ(rc.left, workLeft + 100 + 671);
    EXPECT_EQ(rc.top, 50 + 14);
    EXPECT_EQ(rc.right - rc.left, kWidth);
    EXPECT_EQ(rc.bottom - rc.top, kHeight);
    EXPECT_TRUE(IsWindowVisible(w->m_hWnd));
    EXPECT_TRUE(GetWindowLongPtrW(w->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(w->content->GetDockType(), 2);
    EXPECT_EQ(w->content->GetBackground(), static_cast<CXDraw*>(w->GetShadowImage()));
    EXPECT_EQ(w->HiddenPart(), kWidth);  // fully inside the panel at first
    ASSERT_TRUE(w->Runs(CSlidelipWnd::kSlideOutTimer));
    EXPECT_EQ(w->running[CSlidelipWnd::kSlideOutTimer], 10u);
    EXPECT_TRUE(w->IsSliding());

    for (int tick = 1; tick <= 25; ++tick) {
        SCOPED_TRACE(tick);
        w->Tick(CSlidelipWnd::kSlideOutTimer);
        // After tick 24 the margin is 300 - 288 = 12; tick 25 brings it to 0, and that same tick
        // stops the timer.
        EXPECT_EQ(w->HiddenPart(), tick < 25 ? kWidth - 12 * tick : 0);
        EXPECT_EQ(w->GetSlideOffset(), std::min(12 * tick, kWidth));
    }
    EXPECT_FALSE(w->Runs(CSlidelipWnd::kSlideOutTimer));
    EXPECT_FALSE(w->IsSliding());
    EXPECT_TRUE(w->IsShown());
}

TEST_F(SlideWindows, RoomOnTheLeftSlidesOutOnTheLeft) {
    MovePanel(500);
    TestSlide* w = NewSlide();
    EXPECT_EQ(w->IsLeftSide(), 1);
    w->Show();
    // 500 + 7 - 300 = 207 is inside the work area. Here too the window reaches 7 pixels under the
    // panel, this time at its left edge.
    EXPECT_EQ(WindowRect(w->m_hWnd).left, workLeft + 500 + 7 - kWidth);
    EXPECT_EQ(w->content->GetDockType(), 0);
    EXPECT_EQ(w->content->GetMargin().left, kWidth);
    w->Tick(CSlidelipWnd::kSlideOutTimer);
    EXPECT_EQ(w->content->GetMargin().left, kWidth - 12);
}

TEST_F(SlideWindows, ShadowAndSkinHalvesFollowTheSide) {
    // The skin manager's picture, 200 x 100; the window shares its bitmap.
    CZenpaImage* skin = GetSkinMgr()->GetDefaultBackground();
    // The pixels are left undefined; only the handle and the size matter here.
    HBITMAP picture = CreateBitmap(200, 100, 1, 32, nullptr);
    skin->SetBitmap(picture);
    for (int x : {100, 500}) {
        SCOPED_TRACE(x);
        MovePanel(x);
        TestSlide* w = NewSlide();
        const bool left = x == 500;
        w->OnSkinChanged();
        EXPECT_EQ(w->GetSkinBackgroundSize().cx, 200);
        EXPECT_EQ(w->GetSkinBackgroundSize().cy, 100);
        // QueryElement hands out a reference, which is given back at the end of the loop body.
        CZenpaImage* image = QueryElement<CZenpaImage>(w->background->GetBackground());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetBitmap(), picture);
        EXPECT_EQ(image->GetDrawType(), CZenpaImage::kStretch);
        const RECT skinCut = image->GetCutRect();
        // The window shows the half of the skin picture on its own side: columns 0 to 100 on the
        // left, 100 to 200 on the right.
        EXPECT_EQ(skinCut.left, left ? 0 : 100);
        EXPECT_EQ(skinCut.right, left ? 100 : 200);
        // The 7-pixel left margin applies only on the left side; the top margin is the same on
        // both.
        const RECT margin = left ? RECT{7, 7, 0, 0} : RECT{0, 7, 0, 0};
        const RECT backgroundMargin = w->background->GetMargin(), maskMargin = w->mask->GetMargin();
        EXPECT_TRUE(EqualRect(&margin, &backgroundMargin));
        EXPECT_TRUE(EqualRect(&margin, &maskMargin));

        w->Show();
        const RECT shadowCut = w->GetShadowImage()->GetCutRect();
        const RECT expected = left ? RECT{0, 0, 339, 460} : RECT{339, 0, 678, 460};
        EXPECT_TRUE(EqualRect(&shadowCut, &expected));
        EXPECT_EQ(w->GetShadowImage()->GetDrawType(), CZenpaImage::kStretch);

        // The shared bitmap stays the skin manager's: a new bitmap for the
        // window's image does not delete it.
        image->SetBitmap(CreateBitmap(4, 4, 1, 32, nullptr));
        BITMAP bm = {};
        // GetObject returns the structure's size only for a live bitmap, so this shows that the
        // picture wasn't deleted.
        EXPECT_EQ(GetObjectW(picture, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
        image->Release();
    }
    // The manager is shared by the whole process, so its picture has to go before other tests run.
    // By now the images of both windows hold bitmaps of their own, and none still points at this
    // one.
    skin->SetBitmap(nullptr);  // the skin manager's image deletes its own bitmap
}

TEST_F(SlideWindows, ShowingAShownWindowOnlyFocusesTheParent) {
    TestSlide* w = NewSlide();
    w->Show();
    w->Tick(CSlidelipWnd::kSlideOutTimer);
    const int starts = w->starts;
    // Puts the focus on the sliding window first, so that the final check shows Show really moved
    // it to the panel.
    SetFocus(w->m_hWnd);
    EXPECT_TRUE(w->Show());
    EXPECT_EQ(w->beforeShow, 1);
    EXPECT_EQ(w->starts, starts);
    // The slide under way isn't restarted: the offset stays at the 12 pixels of its single tick.
    EXPECT_EQ(w->GetSlideOffset(), 12);
    EXPECT_EQ(GetFocus(), panelWnd);
}

TEST_F(SlideWindows, ShowOnlyOneHidesTheOthers) {
    TestSlide* a = NewSlide();
    TestSlide* b = NewSlide();
    ASSERT_EQ(list.size(), 2u);
    a->Show();
    SlideOut(a);
    // The other window is hidden at once, with no slide back, which is why no tick is needed
    // before the checks.
    ShowOnlySlideWnd(&list, b);
    EXPECT_FALSE(a->IsShown());
    EXPECT_FALSE(IsWindowVisible(a->m_hWnd));
    EXPECT_EQ(a->beforeHide, 1);
    EXPECT_EQ(a->HiddenPart(), kWidth);  // back inside for the next show
    EXPECT_TRUE(b->IsShown());
    ShowOnlySlideWnd(&list, b);  // already shown: stays shown
    EXPECT_TRUE(b->IsShown());
    EXPECT_TRUE(IsWindowVisible(b->m_hWnd));
    EXPECT_EQ(b->beforeShow, 1);
    EXPECT_FALSE(a->IsShown());
}

TEST_F(SlideWindows, SystemCloseSlidesBackThenHides) {
    TestSlide* w = NewSlide();
    w->Show();
    SlideOut(w);
    SendMessageW(w->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(w->Runs(CSlidelipWnd::kSlideBackTimer));
    EXPECT_TRUE(w->IsSliding());
    for (int tick = 1; tick <= 25; ++tick) {
        SCOPED_TRACE(tick);
        // Checked before the tick: the window stays shown through all 25 steps and is hidden only
        // by the last, when the offset reaches 0.
        EXPECT_TRUE(w->IsShown());
        w->Tick(CSlidelipWnd::kSlideBackTimer);
        EXPECT_EQ(w->GetSlideOffset(), std::max(kWidth - 12 * tick, 0));
    }
    EXPECT_EQ(w->HiddenPart(), kWidth);
    EXPECT_FALSE(w->Runs(CSlidelipWnd::kSlideBackTimer));
    EXPECT_FALSE(w->IsShown());
    EXPECT_FALSE(IsWindowVisible(w->m_hWnd));
    EXPECT_EQ(w->beforeHide, 1);

    // Hidden: a close does nothing.
    SendMessageW(w->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(w->Runs(CSlidelipWnd::kSlideBackTimer));
    EXPECT_FALSE(IsWindowVisible(w->m_hWnd));
}

// The window manager holds a sliding window for the life of the process:
// no way of closing it may destroy it.
TEST_F(SlideWindows, NoCloseDestroysAManagedWindow) {
    struct Close {
        const char* name;
        std::function<void(HWND)> send;
    } closes[] = {
        {"WM_CLOSE", [](HWND h) { SendMessageW(h, WM_CLOSE, 0, 0); }},
        {"SC_CLOSE from the system menu",
         [](HWND h) { SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(120, 80)); }},
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.name);
        TestSlide* w = NewSlide();
        w->Show();
        SlideOut(w);
        close.send(w->m_hWnd);
        // Handles whatever the close may have posted, so that a delayed destruction would show
        // before IsWindow is asked.
        PumpMessages();
        ASSERT_TRUE(IsWindow(w->m_hWnd));
        EXPECT_TRUE(w->Runs(CSlidelipWnd::kSlideBackTimer));  // out: it slides back
        while (w->Runs(CSlidelipWnd::kSlideBackTimer)) w->Tick(CSlidelipWnd::kSlideBackTimer);
        EXPECT_FALSE(IsWindowVisible(w->m_hWnd));
        close.send(w->m_hWnd);  // hidden: it stays hidden and alive
        PumpMessages();
        EXPECT_TRUE(IsWindow(w->m_hWnd));
        EXPECT_FALSE(IsWindowVisible(w->m_hWnd));
        EXPECT_FALSE(w->Runs(CSlidelipWnd::kSlideBackTimer));
        EXPECT_TRUE(w->Show());  // and can show again
        EXPECT_TRUE(IsWindowVisible(w->m_hWnd));
    }
}

TEST_F(SlideWindows, HidingMidSlideStopsIt) {
    TestSlide* w = NewSlide();
    w->Show();
    w->Hide();  // before the first tick
    EXPECT_FALSE(w->Runs(CSlidelipWnd::kSlideOutTimer));
    EXPECT_FALSE(w->IsSliding());
    w->Show();
    // Five ticks bring the offset to 60 and leave a margin of 240; Hide has to undo both, or the
    // next slide would start part of the way out.
    for (int i = 0; i < 5; ++i) w->Tick(CSlidelipWnd::kSlideOutTimer);
    w->Hide();
    EXPECT_FALSE(w->Runs(CSlidelipWnd::kSlideOutTimer));
    EXPECT_EQ(w->GetSlideOffset(), 0);
    EXPECT_EQ(w->HiddenPart(), kWidth);
    w->Show();  // slides out from the panel's edge again
    w->Tick(CSlidelipWnd::kSlideOutTimer);
    EXPECT_EQ(w->HiddenPart(), kWidth - 12);
}

TEST_F(SlideWindows, SlideAllBackTakesTheShownOnesIn) {
    TestSlide* a = NewSlide();
    TestSlide* b = NewSlide();
    a->Show();
    SlideOut(a);
    SlideAllBack(&list);
    EXPECT_TRUE(a->Runs(CSlidelipWnd::kSlideBackTimer));
    // b was never shown, so it gets no timer.
    EXPECT_FALSE(b->Runs(CSlidelipWnd::kSlideBackTimer));
    EXPECT_FALSE(b->IsShown());
}

TEST_F(SlideWindows, AWindowLeavesBothListsWhenFreed) {
    SlideWndList* registry = GetSlideWndRegistry();
    // Built without NewSlide, because it has to join the process-wide registry and be freed within
    // the test. No HWND is created: the constructor alone enters it in both lists.
    TestSlide* w = new TestSlide(registry);
    w->AddRef();
    // Converted while the object is alive, since the CSkinWnd part may lie at another address than
    // w. After Release both pointers are only compared, never followed.
    CSkinWnd* asSkinWnd = w;
    // A reference, not a copy, so the search after Release sees the list as it is then.
    const auto& skinWnds = GetSkinMgr()->GetSkinWnds();
    EXPECT_NE(std::find(registry->begin(), registry->end(), w), registry->end());
    EXPECT_NE(std::find(skinWnds.begin(), skinWnds.end(), asSkinWnd), skinWnds.end());
    w->Release();
    EXPECT_EQ(std::find(registry->begin(), registry->end(), w), registry->end());
    EXPECT_EQ(std::find(skinWnds.begin(), skinWnds.end(), asSkinWnd), skinWnds.end());
}
