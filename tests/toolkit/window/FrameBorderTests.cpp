// Border zones and resize drags follow the real cursor, so these move it.
#include <gtest/gtest.h>

#include "frame/XFrame.h"

namespace {

struct Counter : IEventObserver {
    int OnFrameEvent(int, CXFrame*, int) override { return ++count; }
    int OnElementEvent(int, CXElement*, int) override { return 0; }
    int count = 0;
};

// A frame without a host measures the cursor in screen coordinates from its
// absolute rect; placed at (100, 100) the zones are easy to reach.
struct BorderFrame {
    BorderFrame(int l, int t, int r, int b) : f(new CXFrame) {
        f->AddRef();
        f->SetRect(100, 100, 200, 150);
        f->UpdateAbsRect();
        f->SetBorderWidths(l, t, r, b);
    }
    ~BorderFrame() { f->Release(); }
    int ZoneAt(int x, int y) {
        SetCursorPos(100 + x, 100 + y);
        return f->HitBorderZone();
    }
    CXFrame* f;
};

TEST(FrameBorderTest, ZonesOfA100By50Frame) {
    BorderFrame all(4, 4, 4, 4);
    struct {
        int x, y, zone;
    } cases[] = {{2, 2, 5},  {50, 2, 2},  {98, 25, 3}, {98, 48, 7}, {50, 25, 0},
                 {2, 25, 1}, {50, 48, 4}, {98, 2, 6},  {2, 48, 8}};
    for (auto& c : cases) EXPECT_EQ(c.zone, all.ZoneAt(c.x, c.y)) << c.x << "," << c.y;

    BorderFrame topOnly(0, 4, 0, 0);
    EXPECT_EQ(2, topOnly.ZoneAt(0, 1));
    EXPECT_EQ(2, topOnly.ZoneAt(99, 1));
    EXPECT_EQ(0, topOnly.ZoneAt(50, 25));
}

TEST(FrameBorderTest, RightEdgeDragStopsAtTheMinimumWidthAndEndFiresOnce) {
    CXFrame* parent = new CXFrame;
    parent->AddRef();
    BorderFrame bf(4, 4, 4, 4);
    parent->AppendFrame(bf.f);
    parent->Layout();
    Counter counter;
    bf.f->AddEventObserver(600, &counter);

    SetCursorPos(100 + 98, 100 + 25);
    BOOL handled = FALSE;
    bf.f->OnMessage(bf.f, WM_SETCURSOR, 0, 0, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(3, bf.f->GetBorderZone());
    SetCursorPos(20, 125);  // far left of the left edge
    bf.f->OnMessage(bf.f, 0x5FA, 0, 0, &handled);
    EXPECT_EQ(80, bf.f->GetWidth());

    bf.f->SetMinSize(120, 40);
    bf.f->OnMessage(bf.f, 0x5FA, 0, 0, &handled);
    EXPECT_EQ(120, bf.f->GetWidth());
    bf.f->OnMessage(bf.f, 0x5FB, 0, 0, &handled);
    EXPECT_EQ(1, counter.count);
    bf.f->RemoveEventObserver(600, &counter);
    parent->RemoveFrame(bf.f);
    parent->Release();
}

// Moved beside the other border tests: it needs the real cursor.
TEST(FrameTest, EndOfAResizeDragFiresOnceOnlyWithABorderZone) {
    Counter counter;
    BOOL handled = FALSE;
    {
        BorderFrame plain(0, 0, 0, 0);  // no border at all
        plain.f->AddEventObserver(600, &counter);
        SetCursorPos(100, 100);
        plain.f->OnMessage(plain.f, WM_SETCURSOR, 0, 0, &handled);
        plain.f->OnMessage(plain.f, 0x5FB, 0, 0, &handled);
        EXPECT_EQ(0, counter.count);
        plain.f->RemoveEventObserver(600, &counter);
    }
    BorderFrame bf(4, 4, 4, 4);
    bf.f->AddEventObserver(600, &counter);
    // A border, but the drag began inside it: no resize, nothing fired.
    SetCursorPos(100 + 50, 100 + 25);
    bf.f->OnMessage(bf.f, WM_SETCURSOR, 0, 0, &handled);
    ASSERT_EQ(0, bf.f->GetBorderZone());
    bf.f->OnMessage(bf.f, 0x5FB, 0, 0, &handled);
    EXPECT_EQ(0, counter.count);
    // On the bottom edge: one end of the drag, one event.
    SetCursorPos(100 + 50, 100 + 48);
    bf.f->OnMessage(bf.f, WM_SETCURSOR, 0, 0, &handled);
    ASSERT_EQ(4, bf.f->GetBorderZone());
    bf.f->OnMessage(bf.f, 0x5FA, 0, 0, &handled);
    bf.f->OnMessage(bf.f, 0x5FB, 0, 0, &handled);
    EXPECT_EQ(1, counter.count);
    bf.f->RemoveEventObserver(600, &counter);
}

}  // namespace
