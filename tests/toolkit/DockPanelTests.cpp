/*
 * Checks how a dock panel divides its area among its children, which events the extended panel
 * fires, and which class ids the panel classes answer to. The layout cases are a table: LayOut
 * builds a fresh panel from one case, runs a single layout and returns the child rects, which are
 * compared as text. Children are placed in the order they were appended, each taking its share
 * from the space the earlier ones left, so reordering a case changes its expected numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "layout/XDockPanel.h"
#include "paint/QuickPaintFrame.h"

namespace {

struct ChildSpec {
    int dock;
    RECT rect;  // initial rect: gives width and height
    RECT margin;
    int marginType;
    bool autoW, autoH, visible;
};

// The expected list holds one rect per child in append order, hidden children included.
struct Case {
    const char* what;
    int width, height;
    std::vector<ChildSpec> children;
    std::vector<RECT> expected;
};

// Puts the size into a rect at the origin, so a child that the layout leaves alone still reads
// 0,0,w,h afterwards.
ChildSpec Dock(int dock, int w, int h, RECT margin = {0, 0, 0, 0}, int marginType = 0,
               bool autoW = false, bool autoH = false, bool visible = true) {
    return ChildSpec{dock, {0, 0, w, h}, margin, marginType, autoW, autoH, visible};
}

// Runs one layout and returns every child's rect.
std::vector<RECT> LayOut(const Case& c) {
    CXDockPanel* panel = new CXDockPanel;
    panel->AddRef();
    // No window shows this panel, so the test sets the parent's visibility itself.
    panel->SetParentVisible(TRUE);
    panel->SetRect(0, 0, c.width, c.height);
    for (const ChildSpec& s : c.children) {
        CXFrame* child = new CXFrame;
        child->SetRect(s.rect.left, s.rect.top, s.rect.right, s.rect.bottom);
        child->SetMargin(s.margin.left, s.margin.top, s.margin.right, s.margin.bottom);
        child->SetMarginType(s.marginType);
        child->SetDockType(s.dock);
        child->SetAutoWidth(s.autoW);
        child->SetAutoHeight(s.autoH);
        child->SetVisible(s.visible);
        // From here the panel holds the child; the test keeps no reference of its own and releases
        // only the panel.
        panel->AppendFrame(child);
    }
    panel->Layout();
    std::vector<RECT> out;
    // Rects are copied out while the panel still holds its children.
    for (int i = 0; i < panel->GetFrameCount(); ++i) out.push_back(panel->GetFrame(i)->GetRect());
    panel->Release();
    return out;
}

// Text makes a failed comparison print all four edges.
std::string Str(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

TEST(DockPanelTest, LayoutsByDockTypeAndMarginType) {
    // Margins, traced in 200 x 100: the left child covers 1 to 21 and its right margin moves the
    // free edge to 24. The right child ends at 200 - 7 = 193, starts at 173, and leaves 168. The
    // top child therefore spans 25 to 167 and frees the space from 12 down; the bottom one sits at
    // 88 to 98 and frees the space up to 86. Fill gets what is left less its margin of 1:
    // 25,13,167,85.
    const RECT none = {0, 0, 0, 0};
    // Centring rounds the gap down: 31 in 100 gives (100 - 31) / 2 = 34. The end is then 34 + 31 =
    // 65, except for the left child without automatic height, which ends at 100 - 34 = 66 with
    // equal gaps on both sides. Dock type 5 adds its margin to the centred position: 40 + 3 and 45
    // + 4.
    const Case cases[] = {
        {"left, top, fill",
         200,
         100,
         {Dock(0, 50, 10), Dock(1, 10, 20), Dock(4, 1, 1)},
         {{0, 0, 50, 100}, {50, 0, 200, 20}, {50, 20, 200, 100}}},
        {"second fill gets nothing",
         200,
         100,
         {Dock(4, 1, 1), Dock(4, 1, 1)},
         {{0, 0, 200, 100}, {0, 0, 0, 0}}},
        {"left, centred vertically, automatic height",
         100,
         100,
         {Dock(0, 10, 31, none, 2, false, true)},
         {{0, 34, 10, 65}}},
        {"left, centred vertically", 100, 100, {Dock(0, 10, 31, none, 2)}, {{0, 34, 10, 66}}},
        {"right, centred vertically, automatic height",
         100,
         100,
         {Dock(2, 10, 31, none, 2, false, true)},
         {{90, 34, 100, 65}}},
        {"right, centred vertically", 100, 100, {Dock(2, 10, 31, none, 2)}, {{90, 34, 100, 65}}},
        {"other dock types keep their rect",
         100,
         100,
         {Dock(11, 7, 8), Dock(-1, 9, 9)},
         {{0, 0, 7, 8}, {0, 0, 9, 9}}},
        {"hidden child leaves no gap",
         200,
         100,
         {Dock(0, 30, 5), Dock(0, 40, 5, none, 0, false, false, false), Dock(0, 20, 5)},
         {{0, 0, 30, 100}, {0, 0, 40, 5}, {30, 0, 50, 100}}},
        {"margins on every side",
         200,
         100,
         {Dock(0, 20, 5, {1, 2, 3, 4}), Dock(2, 20, 5, {5, 6, 7, 8}), Dock(1, 5, 10, {1, 1, 1, 1}),
          Dock(3, 5, 10, {2, 2, 2, 2}), Dock(4, 1, 1, {1, 1, 1, 1})},
         {{1, 2, 21, 96},
          {173, 6, 193, 92},
          {25, 1, 167, 11},
          {26, 88, 166, 98},
          {25, 13, 167, 85}}},
        {"top and bottom centred horizontally",
         100,
         100,
         {Dock(1, 40, 10, none, 1), Dock(3, 41, 10, none, 1)},
         {{30, 0, 70, 10}, {29, 90, 71, 100}}},
        {"top with automatic width narrower than the space",
         100,
         100,
         {Dock(1, 40, 10, none, 0, true, false)},
         {{0, 0, 40, 10}}},
        {"top with automatic height takes the free width",
         100,
         100,
         {Dock(0, 30, 5), Dock(1, 5, 10, {2, 0, 3, 0}, 0, false, true)},
         {{0, 0, 30, 100}, {32, 0, 97, 10}}},
        {"fill centred both ways", 100, 100, {Dock(4, 40, 20, none, 3)}, {{30, 40, 70, 60}}},
        {"fill centred horizontally, wider than the space",
         100,
         100,
         {Dock(4, 140, 20, none, 1)},
         {{0, 0, 100, 100}}},
        {"centre with margin offset",
         100,
         100,
         {Dock(5, 20, 10, {3, 4, 0, 0})},
         {{43, 49, 63, 59}}},
        {"corners and top strip",
         200,
         100,
         {Dock(6, 10, 10, {1, 2, 0, 0}), Dock(7, 10, 10, {0, 2, 3, 0}),
          Dock(8, 10, 10, {1, 0, 0, 4}), Dock(9, 10, 10, {0, 0, 3, 4}),
          Dock(10, 10, 15, {5, 6, 7, 0})},
         {{1, 2, 11, 12}, {187, 2, 197, 12}, {1, 86, 11, 96}, {187, 86, 197, 96}, {5, 6, 193, 21}}},
    };
    for (const Case& c : cases) {
        const std::vector<RECT> got = LayOut(c);
        // The sizes must match before the loop, which indexes both lists with the same i.
        ASSERT_EQ(c.expected.size(), got.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(Str(c.expected[i]), Str(got[i])) << c.what << ", child " << i;
    }
}

// A frame whose desired size differs from its rect, as texts do.
struct Sized : CXFrame {
    SIZE GetDesiredSize() override { return desired; }
    SIZE desired = {0, 0};
};

// The first child docks left: its width is the desired 70, while its height is the panel's 100, as
// automatic height is off. The second docks to the top of the remaining space, so it starts at 70
// and takes its desired 30 x 40.
TEST(DockPanelTest, AutomaticSizesAskTheDesiredSize) {
    CXDockPanel* panel = new CXDockPanel;
    panel->AddRef();
    panel->SetParentVisible(TRUE);
    panel->SetRect(0, 0, 200, 100);
    Sized* text = new Sized;
    text->desired = {70, 12};
    text->SetDockType(0);
    text->SetAutoWidth(TRUE);
    panel->AppendFrame(text);
    Sized* both = new Sized;
    both->desired = {30, 40};
    both->SetDockType(1);
    both->SetAutoWidth(TRUE);
    both->SetAutoHeight(TRUE);
    panel->AppendFrame(both);
    panel->Layout();
    EXPECT_EQ("0,0,70,100", Str(text->GetRect()));
    EXPECT_EQ("70,0,100,40", Str(both->GetRect()));
    // Absolute rects follow after placing.
    panel->SetRect(10, 10, 210, 110);
    panel->Layout();
    // The rect within the panel still starts at 70, and the panel's own left edge adds 10.
    EXPECT_EQ(80, both->GetAbsRect().left);
    panel->Release();
}

// Records only the ids of frame events. Being in the unnamed namespace, it stays separate from the
// EventLog of other test sources.
struct EventLog : IEventObserver {
    int OnFrameEvent(int id, CXFrame*, int) override {
        ids.push_back(id);
        return 0;
    }
    int OnElementEvent(int, CXElement*, int) override { return 0; }
    std::vector<int> ids;
};

TEST(DockPanelTest, PanelExFiresForItsOwnAreaOnly) {
    CXDockPanelEx* panel = new CXDockPanelEx;
    panel->AddRef();
    CXFrame* child = new CXFrame;
    panel->AppendFrame(child);
    EventLog log;
    panel->AddEventObserver(4101, &log);
    panel->AddEventObserver(4102, &log);
    BOOL handled = FALSE;
    // The first argument names the frame the message is for. With the panel itself there, 0x5F6
    // fires 4101 and the right button fires 4102.
    panel->OnMessage(panel, 0x5F6, 0, 0, &handled);
    EXPECT_TRUE(handled);
    panel->OnMessage(panel, WM_RBUTTONUP, 0, 0, &handled);
    // Still TRUE from the calls above, so it must be cleared for the next check to mean anything.
    handled = FALSE;
    panel->OnMessage(child, 0x5F6, 0, 0, &handled);  // a click on a child
    EXPECT_FALSE(handled);
    EXPECT_EQ((std::vector<int>{4101, 4102}), log.ids);
    panel->RemoveEventObserver(4101, &log);
    panel->RemoveEventObserver(4102, &log);
    panel->Release();
}

TEST(DockPanelTest, ClassIdChains) {
    const GUID windowId = {
        0x10E763B6, 0x11EC, 0x44BB, {0xA8, 0xE9, 0x8E, 0x48, 0xDF, 0x1B, 0x73, 0x25}};
    CQuickPaintFrame* quick = new CQuickPaintFrame;
    quick->AddRef();
    void* out = nullptr;
    EXPECT_EQ(S_OK, quick->QueryInterface(CXFrame::ClassId, &out));
    // The cast matters because a void pointer has to hold the address of the CXFrame part itself.
    EXPECT_EQ(static_cast<CXFrame*>(quick), out);
    // One reference is the test's and one came from the query, so each successful query below is
    // paired with a Release.
    EXPECT_EQ(2u, quick->GetRefCount());
    quick->Release();
    EXPECT_EQ(S_OK, quick->QueryInterface(CXDockPanel::ClassId, &out));
    quick->Release();
    out = nullptr;
    EXPECT_EQ(E_FAIL, quick->QueryInterface(windowId, &out));
    // Ids are answered along the base classes only: this frame is a CXDockPanel but not a
    // CXDockPanelEx.
    EXPECT_EQ(E_FAIL, quick->QueryInterface(CXDockPanelEx::ClassId, &out));
    EXPECT_EQ(nullptr, out);
    quick->Release();

    CXDockPanelEx* ex = new CXDockPanelEx;
    ex->AddRef();
    EXPECT_EQ(S_OK, ex->QueryInterface(CXDockPanel::ClassId, &out));
    // Gives back the query's reference; the next call gives back the test's own.
    ex->Release();
    ex->Release();
}

}  // namespace
