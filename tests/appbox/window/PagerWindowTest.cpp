/*
 * Runs a strip of four pages in a real window through drags, the wheel, arrow keys and direct
 * calls, and checks where it comes to rest and what it reports. A slide hides the strip and moves
 * a snapshot of it in a separate window, while a thread sends the steps to the strip's sink
 * window. The steps are served on the test's own thread, so a slide goes forward only while
 * messages are served, as FinishSlide does. Tests that count events call Reset first, because
 * building the window and setting a page can leave events in the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppBoxTestSupport.h"
#include "ControlTestSupport.h"
#include "pager/SlideContent.h"
#include "window/WindowTestSupport.h"
#include "window/XWindow.h"

namespace {

// One colour for each page, so that a snapshot's sampled colour tells which page it shows.
const COLORREF kPageColors[4] = {RGB(200, 40, 40), RGB(40, 200, 40), RGB(40, 40, 200),
                                 RGB(200, 200, 40)};

// A 600 x 400 host at (100, 100) whose root holds a 400 x 300 viewport at
// (50, 50) with a strip of four pages: the viewport lies at (150, 150) on
// the screen.
class PagerWindow : public ::testing::Test {
protected:
    void SetUp() override { Build(nullptr); }
    // Stands apart from SetUp so that a test can destroy the pager and build it again with another
    // attribute; null leaves the attribute out. The strip gets the attribute before it joins the
    // viewport.
    void Build(const wchar_t* supportKey) {
        window = new CXWindow();
        window->AddRef();
        root = new CXFrame;
        viewport = new CXFrame;
        viewport->SetRect(50, 50, 450, 350);
        root->AppendFrame(viewport);
        strip = new CSlideContent;
        strip->AddRef();
        if (supportKey) {
            XAttributeMap attributes;
            attributes.SetText("SupportKey", supportKey);
            strip->SetAttribute(&attributes);
        }
        viewport->AppendFrame(strip);
        for (int i = 0; i < 4; ++i) {
            pages[i] = new RecordingFrame(&deliveries, (L"page" + std::to_wstring(i)).c_str(),
                                          kPageColors[i]);
            strip->AppendFrame(pages[i]);
        }
        log.pointerEvents = {3503};
        log.Watch(strip, {3500, 3501, 3502, 3503, 3504, 3505, 3506});
        window->SetRootFrame(root);
        RECT rc = {100, 100, 700, 500};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        root->Layout();
        Pump();
    }
    void TearDown() override { Destroy(); }
    // May run twice, as a test may call it before TearDown does: a null window ends it at once.
    // The strip is null when a test has already released it, and then only the window's reference
    // is left to give back.
    void Destroy() {
        if (!window) return;
        ReleaseCapture();
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        if (strip) strip->Release();
        window->Release();
        window = nullptr;
        strip = nullptr;
        Pump();
    }
    // Serves the slide's steps until it has ended.
    void FinishSlide() {
        Watchdog dog("slide", 10000);
        ASSERT_TRUE(PumpUntil([this] { return !strip->IsSliding(); }));
        Pump();
    }
    // Presses in page `page`'s area, moves by dx in two steps and releases
    // `heldMs` after the press.
    void DragStrip(int dx, DWORD heldMs) {
        const int x = 250, y = 200;  // client point inside the viewport
        // The clock is set by hand, so the press lasts exactly heldMs however slow the machine.
        // For dx = -31 the moves go to -15, as the division drops the fraction, and then to -31.
        FakeNow() = 500000;
        MouseAt(hWnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        if (dx) {
            MouseAt(hWnd, WM_MOUSEMOVE, x + dx / 2, y, MK_LBUTTON);
            MouseAt(hWnd, WM_MOUSEMOVE, x + dx, y, MK_LBUTTON);
        }
        FakeNow() += heldMs;
        MouseAt(hWnd, WM_LBUTTONUP, x + dx, y);
    }
    int Count(int id) {
        int n = 0;
        for (const FiredEvent& e : log.events)
            if (e.id == id) ++n;
        return n;
    }
    // SetPage jumps without a slide but fires 3503, so the records are cleared last.
    void Reset(int page) {
        strip->SetPage(page);
        Pump();
        root->Layout();
        log.events.clear();
        SnapshotCalls().clear();
        deliveries.clear();
    }

    AppBoxSeams seams;
    EventLog log;
    std::vector<Delivery> deliveries;
    CXWindow* window = nullptr;
    CXFrame *root = nullptr, *viewport = nullptr;
    CSlideContent* strip = nullptr;
    RecordingFrame* pages[4] = {};
    HWND hWnd = nullptr;
};

}  // namespace

TEST_F(PagerWindow, LaysPagesSideBySideInTheViewport) {
    EXPECT_EQ(strip->GetPageWidth(), 400);
    EXPECT_EQ(strip->GetPageHeight(), 300);
    // Each page is as wide as the viewport: 4 x 400 = 1600, and page 2 starts at 2 x 400 = 800.
    // With page 1 hidden three are left, so the strip is 1200 wide and page 2 moves up to 400.
    EXPECT_TRUE(SameRect(strip->GetRect(), RECT{0, 0, 1600, 300}));
    EXPECT_TRUE(SameRect(pages[2]->GetRect(), RECT{800, 0, 1200, 300}));
    // A hidden page takes no place.
    pages[1]->SetVisible(FALSE);
    strip->Layout();
    EXPECT_TRUE(SameRect(strip->GetRect(), RECT{0, 0, 1200, 300}));
    EXPECT_TRUE(SameRect(pages[2]->GetRect(), RECT{400, 0, 800, 300}));
}

// In a short press 31 pixels turn the page and 30 do not. In a long one the share of the 400-pixel
// page counts: 240 is 60 % and turns, 160 is 40 % and returns. A strip pulled off its place slides
// even when it ends on the page it started from; one not moved does not slide.
TEST_F(PagerWindow, ReleaseTable) {
    struct Case {
        const char* what;
        int startPage, dx;
        DWORD heldMs;
        int endPage;
        bool slides;
    } cases[] = {
        {"flick of 31 to the left", 0, -31, 300, 1, true},
        {"flick of 30 snaps back", 0, -30, 200, 0, true},
        {"slow drag of 60 %", 0, -240, 800, 1, true},
        {"slow drag of 40 %", 1, -160, 800, 1, true},
        {"right of page 0", 0, 100, 800, 0, true},
        {"past the last page", 3, -100, 800, 3, true},
        {"release at the press point", 2, 0, 800, 2, false},
        {"quick release at the press point", 2, 0, 50, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset(c.startPage);
        DragStrip(c.dx, c.heldMs);
        EXPECT_EQ(Count(3501), 1);
        EXPECT_EQ(Count(3500), c.dx ? 2 : 0);
        EXPECT_EQ(Count(3502), c.slides ? 1 : 0);
        EXPECT_EQ(strip->IsSliding(), c.slides);
        if (c.slides) {
            EXPECT_FALSE(strip->IsOwnVisible());  // the snapshot moves meanwhile
            FinishSlide();
        }
        EXPECT_TRUE(strip->IsOwnVisible());
        EXPECT_EQ(strip->GetCurrentPage(), c.endPage);
        EXPECT_EQ(strip->GetRect().left, -400 * c.endPage);
        EXPECT_EQ(Count(3506), c.slides ? 1 : 0);
    }
}

TEST_F(PagerWindow, SlideFromPage0ToPage1SendsTwentyStepsThenFinishes) {
    MessageCounter sink(strip->GetSinkHwnd());
    Reset(0);
    ASSERT_EQ(strip->GoToPage(1), 1);
    EXPECT_EQ(strip->GetCurrentPage(), 1);  // set when the slide starts
    FinishSlide();
    EXPECT_EQ(sink.Count(2339), 20);
    EXPECT_EQ(sink.Count(2338), 1);
    EXPECT_EQ(log.Ids(), (std::vector<int>{3505, 3503, 3506}));
    ASSERT_EQ(log.events[0].param, static_cast<int>(reinterpret_cast<INT_PTR>(strip)));
    EXPECT_EQ(log.events[1].pointee, 1);
    // The first frame shows the start, then one per step of the ease-out.
    std::vector<int> offsets;
    for (const SnapshotCall& c : SnapshotCalls()) offsets.push_back(c.src.x);
    // Step k of 20 shows offset 40k - k x k: 39 at step 1, 76 at step 2, 399 at step 19 and 400 at
    // step 20. The strides shrink from 39 to 1, and the leading 0 makes 21 entries.
    const std::vector<int> expected = {0,   39,  76,  111, 144, 175, 204, 231, 256, 279, 300,
                                       319, 336, 351, 364, 375, 384, 391, 396, 399, 400};
    EXPECT_EQ(offsets, expected);
    EXPECT_EQ(strip->GetRect().left, -400);
    EXPECT_EQ(strip->GetSnapshotHwnd(), nullptr);
}

TEST_F(PagerWindow, SnapshotWindowAndItsClipping) {
    struct Case {
        const char* what;
        int startPage, dx;
        POINT dest;
        int width;
        POINT src;
    } cases[] = {
        {"strip right of its rest place", 0, 100, {250, 150}, 300, {0, 0}},
        {"past the last page", 3, -100, {150, 150}, 300, {1300, 0}},
        {"inside the strip", 0, -240, {150, 150}, 400, {240, 0}},
    };
    // The snapshot's screen position is the viewport's 150 plus the strip's own, clipped to the
    // viewport. Pulled 100 to the right, the strip starts at 250 and 300 of it fit. At page 3
    // pulled left it stands at -1300, and 1600 - 1300 = 300 are left to show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset(c.startPage);
        DragStrip(c.dx, 800);
        ASSERT_TRUE(strip->IsSliding());
        HWND snapshot = strip->GetSnapshotHwnd();
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(GetWindowLongW(snapshot, GWL_STYLE) & WS_POPUP, static_cast<LONG>(WS_POPUP));
        // 0x80088 is WS_EX_LAYERED, WS_EX_TOOLWINDOW and WS_EX_TOPMOST together.
        EXPECT_EQ(GetWindowLongW(snapshot, GWL_EXSTYLE) & 0x80088, 0x80088);
        EXPECT_EQ(GetWindow(snapshot, GW_OWNER), hWnd);
        ASSERT_FALSE(SnapshotCalls().empty());
        const SnapshotCall& first = SnapshotCalls().front();
        EXPECT_EQ(first.hwnd, snapshot);
        EXPECT_EQ(first.dest.x, c.dest.x);
        EXPECT_EQ(first.dest.y, c.dest.y);
        EXPECT_EQ(first.size.cx, c.width);
        EXPECT_EQ(first.size.cy, 300);
        EXPECT_EQ(first.src.x, c.src.x);
        EXPECT_EQ(first.src.y, c.src.y);
        EXPECT_EQ(first.blend.BlendOp, AC_SRC_OVER);
        EXPECT_EQ(first.blend.SourceConstantAlpha, 255);
        EXPECT_EQ(first.blend.AlphaFormat, AC_SRC_ALPHA);
        EXPECT_EQ(first.flags, static_cast<DWORD>(ULW_ALPHA));
        FinishSlide();
        // The handle was saved earlier because GetSnapshotHwnd gives null once the slide is over.
        EXPECT_FALSE(IsWindow(snapshot));
    }
}

TEST_F(PagerWindow, SnapshotShowsThePaintedStrip) {
    Reset(0);
    ASSERT_EQ(strip->GoToPage(2), 1);
    HWND snapshot = strip->GetSnapshotHwnd();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_TRUE(IsWindowVisible(snapshot));
    FinishSlide();
    // One painting of the strip, moved from page 0 to page 2.
    ASSERT_EQ(SnapshotCalls().size(), 21u);
    // A slide over two pages has the same 21 frames as one over a single page, so its strides are
    // longer.
    EXPECT_EQ(SnapshotCalls().front().sample, kPageColors[0]);
    EXPECT_EQ(SnapshotCalls().back().src.x, 800);
    EXPECT_EQ(SnapshotCalls().back().sample, kPageColors[2]);
}

TEST_F(PagerWindow, WheelTurnsPages) {
    Reset(1);
    POINT pt = {300, 300};
    SetCursorPos(pt.x, pt.y);
    // Wheel messages carry screen coordinates: (300, 300) lies inside the viewport, which begins
    // at (150, 150). A turn of -120 goes to the next page and 120 goes back.
    SendMessageW(hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(strip->IsSliding());
    FinishSlide();
    EXPECT_EQ(strip->GetCurrentPage(), 2);
    SetCursorPos(pt.x, pt.y);
    SendMessageW(hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(pt.x, pt.y));
    FinishSlide();
    EXPECT_EQ(strip->GetCurrentPage(), 1);
}

TEST_F(PagerWindow, PageCallsDuringASlideAndOutOfRange) {
    Reset(0);
    ASSERT_EQ(strip->GoToPage(2), 1);
    // Calls during a slide are refused and not kept for later: page 2 is still current after it
    // ends.
    EXPECT_EQ(strip->GoToPage(3), 0);
    EXPECT_EQ(strip->NextPage(), 0);
    EXPECT_EQ(strip->PrevPage(), 0);
    FinishSlide();
    EXPECT_EQ(strip->GetCurrentPage(), 2);
    log.events.clear();
    EXPECT_EQ(strip->GoToPage(2), 0);  // the current page
    EXPECT_EQ(strip->GoToPage(-1), 0);
    EXPECT_EQ(strip->GoToPage(4), 0);
    EXPECT_EQ(strip->SetPage(-1), 0);
    EXPECT_EQ(strip->SetPage(4), 0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(strip->GetCurrentPage(), 2);
    EXPECT_EQ(strip->GetRect().left, -800);
    // SetPage takes its place at once, 3 x 400 = 1200 to the left, and reports 3503 without the
    // start or finish of a slide.
    EXPECT_EQ(strip->SetPage(3), 1);
    EXPECT_EQ(log.Ids(), std::vector<int>{3503});
    EXPECT_EQ(strip->GetRect().left, -1200);
    EXPECT_FALSE(strip->IsSliding());
    EXPECT_EQ(strip->NextPage(), 0);  // the last page
    strip->SetPage(0);
    EXPECT_EQ(strip->PrevPage(), 0);
}

TEST_F(PagerWindow, RightButtonInsideTheStrip) {
    Reset(0);
    MouseAt(hWnd, WM_RBUTTONDOWN, 250, 200);
    MouseAt(hWnd, WM_RBUTTONUP, 250, 200);
    EXPECT_EQ(Count(3504), 1);
}

// The value is compared exactly: no attribute or "true" turns the keys on, while "True" and "1"
// turn them off.
TEST_F(PagerWindow, ArrowKeysBySupportKey) {
    struct Case {
        const wchar_t* value;  // null: no attribute
        bool pages;
    } cases[] = {{nullptr, true}, {L"true", true}, {L"True", false}, {L"1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? "SupportKey given" : "no SupportKey");
        Destroy();
        Build(c.value);
        EXPECT_EQ(strip->IsKeySupported(), c.pages);
        Reset(1);
        SendMessageW(hWnd, WM_KEYDOWN, VK_RIGHT, 0);
        EXPECT_EQ(strip->IsSliding(), c.pages);
        if (c.pages) FinishSlide();
        EXPECT_EQ(strip->GetCurrentPage(), c.pages ? 2 : 1);
        SendMessageW(hWnd, WM_KEYDOWN, VK_LEFT, 0);
        if (c.pages) FinishSlide();
        EXPECT_EQ(strip->GetCurrentPage(), 1);
        // Other keys go on to the pages where arrows work; a pager without
        // key support passes no key on.
        deliveries.clear();
        SendMessageW(hWnd, WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_EQ(!Only(deliveries, L"page1").empty(), c.pages);
    }
}

TEST_F(PagerWindow, DestroyedMidSlideWhileTheThreadWaitsInItsSend) {
    Reset(0);
    ASSERT_EQ(strip->GoToPage(1), 1);
    HWND sink = strip->GetSinkHwnd();
    HWND snapshot = strip->GetSnapshotHwnd();
    {
        // The wait below returns when the sent message has arrived but does not serve it, so the
        // strip is destroyed while the sender is still blocked. Destruction has to end without a
        // deadlock.
        Watchdog dog("destruction mid-slide");
        // The slide thread's first step arrives and waits for this thread.
        ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_SENDMESSAGE),
                  WAIT_OBJECT_0);
        // Removing the strip and releasing the test's reference lets it go; the null keeps Destroy
        // from releasing it again.
        viewport->RemoveFrame(strip);
        strip->Release();
        strip = nullptr;
    }
    EXPECT_FALSE(IsWindow(sink));
    EXPECT_FALSE(IsWindow(snapshot));
    // Nothing of the slide reaches anything afterwards.
    Pump();
    // GoToPage alone has fired only 3505; 3503 was still to come, although the current page
    // changes when the slide starts.
    EXPECT_EQ(log.Ids(), std::vector<int>{3505});
}

TEST_F(PagerWindow, DestroyedMidSlideWithTheRealStepDelay) {
    SetSlideStepDelayFn(nullptr);  // the thread sleeps between its steps
    Reset(0);
    ASSERT_EQ(strip->GoToPage(3), 1);
    // A few steps served, then the pager goes while the thread goes on.
    ASSERT_TRUE(PumpUntil([] { return SnapshotCalls().size() > 3; }));
    {
        Watchdog dog("destruction between steps");
        viewport->RemoveFrame(strip);
        strip->Release();
        strip = nullptr;
    }
    Pump();
    const std::vector<int> ids = log.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 3506), 0);
}

TEST(PagerWithoutWidth, PageCallsSetThePageAndReleasesSlideNothing) {
    AppBoxSeams seams;
    // Before its first layout, and in a viewport with no width.
    for (bool layout : {false, true}) {
        SCOPED_TRACE(layout ? "zero-width viewport" : "before the first layout");
        CXFrame* viewport = new CXFrame;
        viewport->AddRef();
        viewport->SetRect(0, 0, 0, 300);
        CSlideContent* strip = new CSlideContent;
        strip->AddRef();
        viewport->AppendFrame(strip);
        for (int i = 0; i < 3; ++i) strip->AppendFrame(new CXFrame);
        if (layout) viewport->Layout();
        EventLog log;
        log.pointerEvents = {3503};
        log.Watch(strip, {3502, 3503, 3505, 3506});
        EXPECT_EQ(strip->GetPageWidth(), 0);
        // 0 here means that no slide began, not that the call was refused: the page is set and
        // 3503 fired.
        EXPECT_EQ(strip->GoToPage(2), 0);
        EXPECT_EQ(strip->GetCurrentPage(), 2);
        EXPECT_FALSE(strip->IsSliding());
        EXPECT_EQ(strip->PrevPage(), 0);
        EXPECT_EQ(strip->GetCurrentPage(), 1);
        EXPECT_EQ(log.Ids(), (std::vector<int>{3503, 3503}));
        // A release after a drag of the strip starts nothing.
        strip->MoveTo(-50, 0);
        BOOL handled = FALSE;
        // The handler is called directly as there is no window. The strip stands at -50 as if
        // dragged, and the release puts it back to 0 at once, with no slide events.
        strip->OnMessage(strip, WM_LBUTTONUP, 0, 0, &handled);
        EXPECT_TRUE(handled);
        EXPECT_FALSE(strip->IsSliding());
        EXPECT_EQ(strip->GetRect().left, 0);
        EXPECT_EQ(log.Ids(), (std::vector<int>{3503, 3503}));
        viewport->RemoveFrame(strip);
        strip->Release();
        viewport->Release();
    }
}
