/*
 * Tests the vertical scroll bar by itself and then the scroll frame that joins a bar, a clip frame
 * and one content frame. The bar tests set range and position and compare the thumb, the events
 * and the painted pixels with worked numbers. In the frame tests data runs both ways: layout gives
 * the bar its range from the content's height, and a new bar position moves the content to a
 * negative top. Layout has to run before those rectangles mean anything, so the tests call it
 * after changing a size.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <vector>

#include "fixtures/Canvas.h"
#include "ControlTestSupport.h"
#include "ScrollTestSupport.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "controls/XButton.h"

namespace {

// A bar of 14 x height on its own, with the test's reference.
struct BarFixture {
    // The fixture holds a reference of its own, so the bar lives until the destructor, which
    // detaches it before letting go.
    explicit BarFixture(int height) {
        bar = new CXVScrollBar;
        bar->AddRef();
        bar->SetParent(nullptr);
        bar->SetRect(0, 0, 14, height);
        bar->SetParentVisible(TRUE);
    }
    ~BarFixture() {
        bar->Detach();
        bar->Release();
    }
    CXVScrollBar* bar;
};

// Returns an element with a reference that the caller must release, or null if nothing was
// created. The XML document is destroyed on return, so what the tests read later has to be in the
// element itself.
CXElement* Build(const char* xml) {
    TiXmlDocument doc;
    doc.Parse(xml, nullptr, TIXML_ENCODING_UTF8);
    EXPECT_FALSE(doc.Error()) << xml;
    CXElement* out = nullptr;
    CreateElementFromXml(doc.RootElement(), &out, nullptr, L"");
    return out;
}

// An event carries its parameter as an int, so on 64-bit Windows a pointer is compared by its low
// 32 bits.
int AsParamOf(void* p) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(p));
}

XAttrValue DrawableValue(CXDraw* drawable) {
    XAttrValue value;
    value.SetObject(drawable);
    return value;
}

}  // namespace

// The thumb's length is track * track / range, at least 20 and at most the track. Its place is
// scaled over the room left: at 799 of 800, with 200 - 40 = 160 to travel, 799 * 160 / 800 is cut
// to 159. The largest position is the range less the bar's whole height, with or without buttons.
TEST(ScrollBarTest, ThumbFollowsPositionRangeAndButtons) {
    struct Case {
        int height, range, pos;
        int topW, topH, bottomW, bottomH;
        RECT thumb;
        bool buttons;
    } cases[] = {
        // 200 high, no buttons, range 1000: a thumb of 200 * 200 / 1000.
        {200, 1000, 0, 0, 0, 0, 0, {0, 0, 14, 40}, false},
        {200, 1000, 400, 0, 0, 0, 0, {0, 80, 14, 120}, false},
        {200, 1000, 799, 0, 0, 0, 0, {0, 159, 14, 199}, false},
        {200, 1000, 800, 0, 0, 0, 0, {0, 160, 14, 200}, false},
        {200, 1000, 5000, 0, 0, 0, 0, {0, 160, 14, 200}, false},  // clamped to 800
        // A very long range: the minimum length 20.
        {200, 100000, 0, 0, 0, 0, 0, {0, 0, 14, 20}, false},
        {200, 100000, 99800, 0, 0, 0, 0, {0, 180, 14, 200}, false},
        // Everything in view: the thumb fills the track.
        {200, 150, 0, 0, 0, 0, 0, {0, 0, 14, 200}, false},
        // Buttons of 16: a track of 168 from 16 to 184; 168 * 168 / 1000.
        {200, 1000, 0, 14, 16, 14, 16, {0, 16, 14, 44}, true},
        {200, 1000, 800, 14, 16, 14, 16, {0, 156, 14, 184}, true},
        // One button size missing: no buttons at all.
        {200, 1000, 0, 14, 16, 0, 0, {0, 0, 14, 40}, false},
        {200, 1000, 0, 14, 16, 14, 0, {0, 0, 14, 40}, false},
    };
    for (const Case& c : cases) {
        // A new bar for each row, so no position or button size carries over from the row before.
        BarFixture f(c.height);
        f.bar->SetTopButtonSize(c.topW, c.topH);
        f.bar->SetBottomButtonSize(c.bottomW, c.bottomH);
        // The range goes first because SetPos clamps against it: 5000 becomes 1000 - 200 = 800.
        f.bar->SetRange(c.range);
        f.bar->SetPos(c.pos);
        EXPECT_EQ(S_OK, f.bar->Layout());
        const RECT t = f.bar->GetThumbRect();
        EXPECT_TRUE(SameRect(c.thumb, t))
            << c.range << " at " << c.pos << ": " << t.top << "-" << t.bottom;
        EXPECT_EQ(c.buttons, f.bar->GetTopButton()->IsOwnVisible() != FALSE) << c.topH;
        EXPECT_EQ(c.buttons, f.bar->GetBottomButton()->IsOwnVisible() != FALSE) << c.bottomH;
        if (c.buttons) {
            EXPECT_TRUE(SameRect(RECT{0, 0, 14, 16}, f.bar->GetTopButton()->GetRect()));
            EXPECT_TRUE(SameRect(RECT{0, 184, 14, 200}, f.bar->GetBottomButton()->GetRect()));
        }
    }
}

// Before a range is set, Layout fails and leaves the thumb rectangle empty.
TEST(ScrollBarTest, LayoutWaitsForARange) {
    BarFixture f(200);
    EXPECT_EQ(E_FAIL, f.bar->Layout());
    EXPECT_TRUE(SameRect(RECT{0, 0, 0, 0}, f.bar->GetThumbRect()));
}

// While there is something to scroll, each ScrollBy call fires the event, even at an end where the
// position cannot change. With nothing to scroll it does nothing at all.
TEST(ScrollBarTest, ScrollByStepsAndClampsAndFiresEvenWhenStopped) {
    BarFixture f(200);
    EventLog log;
    log.Watch(f.bar, {1200});
    f.bar->SetRange(200);  // the bar is as tall as the range: nothing moves
    f.bar->ScrollBy(1);
    EXPECT_EQ(0, f.bar->GetPos());
    EXPECT_TRUE(log.events.empty());

    f.bar->SetRange(290);
    f.bar->ScrollBy(1);
    EXPECT_EQ(30, f.bar->GetPos());
    // 30 + 5 * 30 = 180 is clamped to the end at 90.
    f.bar->ScrollBy(5);
    EXPECT_EQ(90, f.bar->GetPos());  // 290 - 200
    f.bar->ScrollBy(1);
    EXPECT_EQ(90, f.bar->GetPos());
    f.bar->ScrollBy(-10);
    EXPECT_EQ(0, f.bar->GetPos());
    // Four events for four calls since the range became 290, including the one that stayed at 90.
    EXPECT_EQ((std::vector<int>{1200, 1200, 1200, 1200}), log.Ids());

    f.bar->SetStep(7);
    f.bar->ScrollBy(2);
    EXPECT_EQ(14, f.bar->GetPos());
}

TEST(ScrollBarTest, SetPosFiresOnlyOnChangeAndDesiredSizeComesFromTheTrack) {
    BarFixture f(100);
    EventLog log;
    log.Watch(f.bar, {1200});
    f.bar->SetRange(300);
    // Clamped to 0, where the bar already is, so no event. Of the four calls here, the moves to 50
    // and to 200 are the ones that fire.
    f.bar->SetPos(-5);
    f.bar->SetPos(50);
    f.bar->SetPos(50);
    f.bar->SetPos(999);
    EXPECT_EQ(200, f.bar->GetPos());
    EXPECT_EQ((std::vector<int>{1200, 1200}), log.Ids());

    // With no background the bar asks for a width of 14 and no height; with one it takes over the
    // size of the drawable.
    EXPECT_EQ(14, f.bar->GetDesiredSize().cx);
    EXPECT_EQ(0, f.bar->GetDesiredSize().cy);
    SizedFill* track = new SizedFill(9, 33, RGB(1, 2, 3));
    f.bar->SetBackground(track);
    EXPECT_EQ(9, f.bar->GetDesiredSize().cx);
    EXPECT_EQ(33, f.bar->GetDesiredSize().cy);
}

TEST(ScrollBarTest, PaintsTrackThenStateBodyThenCentredGrip) {
    BarFixture f(100);
    // 100 * 100 / 400 = 25 for the thumb leaves 75 to travel; position 100 of 300 puts it at 25.
    f.bar->SetRange(400);  // thumb 25 long
    f.bar->SetPos(100);    // from 25 to 50
    f.bar->Layout();
    SizedFill* track = new SizedFill(14, 0, RGB(10, 10, 10));
    SizedFill* body = new SizedFill(0, 0, RGB(200, 0, 0));
    SizedFill* grip = new SizedFill(6, 5, RGB(0, 200, 0));
    f.bar->SetBackground(track);
    f.bar->SetThumbBody(CXVScrollBar::kNormal, body);
    f.bar->SetThumbGrip(CXVScrollBar::kNormal, grip);
    fixtures::Canvas canvas(40, 140, 0);
    f.bar->Paint(canvas.Dc(), 10, 20, 24, 120);
    ASSERT_EQ(1u, body->draws.size());
    // The thumb's 25 to 50, moved by the paint origin (10, 20).
    EXPECT_TRUE(SameRect(RECT{10, 45, 24, 70}, body->draws[0]));
    // The grip at its own size in the middle of the thumb; the "on" state
    // has no grip of its own and falls back to the normal one.
    ASSERT_EQ(1u, grip->draws.size());
    // Centred in 14 x 25: (14 - 6) / 2 = 4 from the left and (25 - 5) / 2 = 10 from the top.
    EXPECT_TRUE(SameRect(RECT{14, 55, 20, 60}, grip->draws[0]));
    // Three points, one per layer: above the thumb, on the thumb beside the grip, and on the grip.
    // They would show a wrong order of painting.
    EXPECT_EQ(RGB(10, 10, 10), canvas.Color(12, 30));
    EXPECT_EQ(RGB(200, 0, 0), canvas.Color(11, 46));
    EXPECT_EQ(RGB(0, 200, 0), canvas.Color(16, 57));
}

// Content exactly as tall as the view needs no bar; one pixel more does. The bar then takes its 14
// from the clip frame, 200 to 186, unless it lies over the content, which keeps the full width.
TEST(ScrollFrameTest, BarOnlyForContentTallerThanTheView) {
    struct Case {
        int contentHeight;
        bool overContent;
        bool bar;
        int clipWidth;
    } cases[] = {{100, false, false, 200}, {101, false, true, 186}, {101, true, true, 200}};
    for (const Case& c : cases) {
        ScrollFixture f(200, 100, c.contentHeight);
        if (c.overContent) {
            XAttributeMap a;
            a.SetText("ScrollBarOverContent", L"true");
            f.frame->SetAttribute(&a);
        }
        f.Layout();
        EXPECT_EQ(c.bar, f.bar->IsOwnVisible() != FALSE) << c.contentHeight;
        EXPECT_EQ(c.clipWidth, f.frame->GetClipFrame()->GetWidth()) << c.contentHeight;
        EXPECT_EQ(c.clipWidth, f.content->GetWidth());
        EXPECT_EQ(c.contentHeight, f.content->GetHeight());
        if (c.bar) {
            EXPECT_TRUE(SameRect(RECT{186, 0, 200, 100}, f.bar->GetRect()));
            EXPECT_EQ(c.contentHeight, f.bar->GetRange());
        }
    }
}

// A layout keeps the scroll position as long as it is still in range. When the content shrinks to
// 150, the position drops from 120 to 150 - 100 = 50.
TEST(ScrollFrameTest, ContentKeepsItsPlaceAcrossLayoutsAndShrinking) {
    ScrollFixture f(200, 100, 400);
    f.Layout();
    f.frame->SetScrollPos(120);
    EXPECT_EQ(-120, f.ContentTop());
    f.Layout();
    EXPECT_EQ(-120, f.ContentTop());
    EXPECT_EQ(120, f.bar->GetPos());
    // Shorter content: its bottom stays at the view's bottom.
    f.content->SetDesiredHeight(150);
    f.Layout();
    EXPECT_EQ(-50, f.ContentTop());
    EXPECT_EQ(50, f.bar->GetPos());
    // Short enough to fit: back to the top, no bar.
    f.content->SetDesiredHeight(80);
    f.Layout();
    EXPECT_EQ(0, f.ContentTop());
    EXPECT_EQ(0, f.bar->GetPos());
    EXPECT_FALSE(f.bar->IsOwnVisible());
}

TEST(ScrollFrameTest, ScrollingStopsWhereTheContentBottomMeetsTheViewWithMargins) {
    // A view of 90 (margins 5 and 5) over a content of 150: 60 to scroll,
    // not the 50 that the bar's own height of 100 would give.
    ScrollFixture f(200, 100, 150);
    f.content->SetMargin(0, 5, 0, 5);
    f.Layout();
    EXPECT_EQ(90, f.frame->GetClipFrame()->GetHeight());
    EventLog log;
    log.Watch(f.frame, {1200});
    for (int i = 0; i < 5; ++i) f.bar->ScrollBy(1);
    EXPECT_EQ(60, f.bar->GetPos());
    EXPECT_EQ(-60, f.ContentTop());
    // The content ends at -60 + 150 = 90, exactly the height of the clip frame.
    EXPECT_EQ(f.frame->GetClipFrame()->GetHeight(), f.content->GetRect().bottom);
    // Two steps reach the end, and the three that cannot move are reported as well.
    EXPECT_EQ(5u, log.events.size());
    // The frame passes the event on under its own name: the parameter is the frame, not the bar.
    EXPECT_EQ(AsParamOf(f.frame), log.events[0].param);

    // Moved to the end by position: the first step up moves the content.
    f.frame->SetScrollPos(0);
    // The range of the bar is more than it can scroll, so this relies on the clamp. If the larger
    // value were kept, the step up below would be lost in the excess.
    f.frame->SetScrollPos(f.bar->GetRange());
    EXPECT_EQ(60, f.bar->GetPos());
    EXPECT_EQ(-60, f.ContentTop());
    f.bar->ScrollBy(-1);
    EXPECT_EQ(30, f.bar->GetPos());
    EXPECT_EQ(-30, f.ContentTop());
}

TEST(ScrollFrameTest, ContentIsTheLastChildAndLeavesWithoutResettingThePosition) {
    ScrollFixture f(200, 100, 0);
    TallContent* first = new TallContent(300);
    TallContent* second = new TallContent(500);
    // Appending the second child pushes the first one out of the frame. The test's own reference
    // keeps it alive for use as content again at the end.
    first->AddRef();
    f.frame->AppendFrame(first);
    f.frame->AppendFrame(second);
    EXPECT_EQ(static_cast<CXFrame*>(second), f.frame->GetContent());
    EXPECT_EQ(nullptr, first->GetParentFrame());
    // The content is a child of the clip frame and not of the scroll frame, which is why the count
    // below stays at 2.
    EXPECT_EQ(f.frame->GetClipFrame(), second->GetParentFrame());
    EXPECT_EQ(2, f.frame->GetFrameCount());  // clip frame and bar
    // Setting the frame that is already the content is refused.
    EXPECT_EQ(E_FAIL, f.frame->SetContent(second));

    f.Layout();
    f.frame->SetScrollPos(200);
    EXPECT_EQ(200, f.bar->GetPos());
    EXPECT_EQ(S_OK, f.frame->RemoveFrame(second));
    EXPECT_EQ(nullptr, f.frame->GetContent());
    EXPECT_EQ(200, f.bar->GetPos());
    f.Layout();
    EXPECT_FALSE(f.bar->IsOwnVisible());
    // Removing the content hides the bar but leaves the position, even across a layout. Setting
    // new content is what returns it to 0.
    EXPECT_EQ(200, f.bar->GetPos());

    f.frame->SetContent(first);
    EXPECT_EQ(0, f.bar->GetPos());
    EXPECT_EQ(0, first->GetRect().top);
    first->Release();
}

TEST(ScrollFrameTest, BarKeysNeedTheBarFlagsDoNot) {
    SizedFill* track = new SizedFill(11, 0, RGB(1, 1, 1));
    SizedFill* top = new SizedFill(11, 12, RGB(2, 2, 2));
    SizedFill* bottom = new SizedFill(11, 13, RGB(3, 3, 3));
    SizedFill* body = new SizedFill(0, 0, RGB(4, 4, 4));
    // A reference for the test, so that the pointer stays valid for the comparisons whoever else
    // lets go of it; released at the end.
    track->AddRef();
    XAttributeMap a;
    a["VBkg"] = DrawableValue(track);
    a["TopBtnNormal"] = DrawableValue(top);
    a["BottomBtnNormal"] = DrawableValue(bottom);
    a["VDrawOn"] = DrawableValue(body);
    a.SetText("Step", L"45");
    a.SetText("AutoHide", L"true");
    a.SetText("NeedFocus", L"true");
    a.SetText("NeedMouseOn", L"false");
    a.SetText("SupportKey", L"TRUE");  // only "true" is true

    CXScrollFrame* early = new CXScrollFrame;
    early->AddRef();
    early->SetAttribute(&a);  // before it is attached: no bar yet
    EXPECT_EQ(nullptr, early->GetScrollBar());
    EXPECT_TRUE(early->IsAutoHide());
    EXPECT_TRUE(early->IsNeedFocus());
    EXPECT_FALSE(early->IsNeedMouseOn());
    EXPECT_FALSE(early->IsSupportKey());
    // Attaching creates the bar, even with a null parent. The keys meant for the bar were not
    // saved up: it starts with no background and the default step of 30, while the frame's own
    // flags were kept.
    early->SetParent(nullptr);
    EXPECT_EQ(nullptr, early->GetScrollBar()->GetBackground());
    EXPECT_EQ(30, early->GetScrollBar()->GetStep());
    early->Release();

    ScrollFixture f(200, 100, 300);
    f.frame->SetAttribute(&a);
    EXPECT_EQ(static_cast<CXDraw*>(track), f.bar->GetBackground());
    EXPECT_EQ(45, f.bar->GetStep());
    EXPECT_EQ(static_cast<CXDraw*>(body), f.bar->GetThumbBody(CXVScrollBar::kOn));
    EXPECT_EQ(static_cast<CXDraw*>(top), f.bar->GetTopButton()->GetStateBackground(0));
    f.Layout();
    // The frame leaves a hidden bar alone, so the buttons are placed by a direct call.
    f.bar->Layout();  // hidden by "AutoHide" while the cursor is elsewhere
    EXPECT_EQ(11, f.bar->GetWidth());
    EXPECT_TRUE(SameRect(RECT{0, 0, 11, 12}, f.bar->GetTopButton()->GetRect()));
    // The bottom button starts at 100 - 13 = 87; the bar is 11 wide because its track drawable is.
    EXPECT_TRUE(SameRect(RECT{0, 87, 11, 100}, f.bar->GetBottomButton()->GetRect()));
    track->Release();
}

// Both children are appended in turn, and the second replaces the first as content, so "B" is what
// remains.
TEST(ScrollFrameTest, BuiltFromXmlWithItsPartsAndTheLastChildAsContent) {
    CXElement* built = Build(
        "<CXScrollFrame Name=\"S\" AutoHide=\"true\" Step=\"12\">"
        "<Children><CXFrame Name=\"A\"/><CXFrame Name=\"B\"/></Children></CXScrollFrame>");
    ASSERT_NE(nullptr, built);
    CXScrollFrame* frame = QueryElement<CXScrollFrame>(built);
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(frame->IsAutoHide());
    ASSERT_NE(nullptr, frame->GetScrollBar());
    EXPECT_EQ(12, frame->GetScrollBar()->GetStep());
    ASSERT_NE(nullptr, frame->GetContent());
    EXPECT_EQ(L"B", frame->GetContent()->GetName());
    EXPECT_TRUE(frame->IsSensitiveChildSize());
    EXPECT_TRUE(frame->GetClipFrame()->IsSensitiveChildSize());
    CXFrame* found = nullptr;
    EXPECT_EQ(S_OK, frame->FindFrameByName(L"B", &found));
    EXPECT_EQ(frame->GetContent(), found);
    // The search hands out a reference. The frame and the built element are two more references to
    // the same object, and both are released.
    if (found) found->Release();
    frame->Release();
    built->Release();
    EXPECT_TRUE(IsElementClassRegistered("CXVScrollBar"));
}
