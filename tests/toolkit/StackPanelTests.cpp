/*
 * Tests how a stack panel measures and places its children as a column or as a row. The fixture
 * makes a panel with a reference of its own, and Add appends children that note the width they
 * have when asked for their size. The tests set the panel's rectangle first, lay it out, and
 * compare the children's rectangles and these noted widths with worked numbers.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "builder/ClassRegistry.h"
#include "controls/XStackPanel.h"

namespace {

// A child whose desired size is fixed, or follows its width when asked to:
// it records the width it had when measured.
class Measured : public CXFrame {
public:
    Measured(int w, int h) : m_w(w), m_h(h) {}
    SIZE GetDesiredSize() override {
        measuredAt.push_back(GetWidth());
        return SIZE{m_w ? m_w : GetWidth(), m_h};
    }
    std::vector<int> measuredAt;

private:
    int m_w, m_h;
};

class StackPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = new CXStackPanel;
        panel->AddRef();
        panel->SetParentVisible(TRUE);  // as if shown in a window
    }
    void TearDown() override { panel->Release(); }
    Measured* Add(int w, int h, RECT margin = RECT{0, 0, 0, 0}) {
        Measured* child = new Measured(w, h);
        // A known starting rectangle: a hidden child that still has it was not moved by the
        // layout.
        child->SetRect(0, 0, 10, 10);
        child->SetMargin(margin.left, margin.top, margin.right, margin.bottom);
        panel->AppendFrame(child);
        return child;
    }
    void SetType(const wchar_t* type) {
        XAttributeMap map;
        map.SetText("StackType", type);
        panel->SetAttribute(&map);
    }
    CXStackPanel* panel = nullptr;
};

}  // namespace

TEST_F(StackPanelTest, IsRegisteredAndStartsAsAColumn) {
    // Classes must be registered before one can be created by its name.
    RegisterToolkitElementClasses();
    CXElement* e = nullptr;
    ASSERT_EQ(S_OK, CreateElementByClassName("CXStackPanel", &e, nullptr, L""));
    CXStackPanel* built = QueryElement<CXStackPanel>(e);
    ASSERT_NE(nullptr, built);
    EXPECT_TRUE(built->IsColumn());
    built->Release();
    e->Release();
    EXPECT_EQ(E_FAIL, panel->SetAttribute(nullptr));
}

// Margins of neighbours add up and do not overlap: a ends at 25, and 5 below it plus 5 above b put
// b at 35. The hidden child adds neither its height nor its margins.
TEST_F(StackPanelTest, ColumnStacksChildrenWithMarginsAndHiddenOnesTakeNoRoom) {
    panel->SetRect(0, 0, 100, 200);
    Measured* a = Add(0, 20, RECT{3, 5, 4, 5});
    Measured* hidden = Add(0, 50, RECT{0, 5, 0, 5});
    hidden->SetVisible(FALSE);
    Measured* b = Add(0, 30, RECT{0, 5, 0, 5});
    panel->Layout();
    EXPECT_TRUE(SameRect(RECT{3, 5, 96, 25}, a->GetRect()));
    EXPECT_TRUE(SameRect(RECT{0, 35, 100, 65}, b->GetRect()));
    EXPECT_TRUE(SameRect(RECT{0, 0, 10, 10}, hidden->GetRect()));  // not moved
    // Each child was measured at the width it gets.
    ASSERT_FALSE(a->measuredAt.empty());
    ASSERT_FALSE(b->measuredAt.empty());
    EXPECT_EQ(93, a->measuredAt.back());
    EXPECT_EQ(100, b->measuredAt.back());
    EXPECT_TRUE(hidden->measuredAt.empty());

    // An odd rectangle that no layout would give, to show that measuring puts back what it
    // changed. The child is still measured at 93, not at the 2 it has here.
    a->SetRect(1, 2, 3, 4);
    const SIZE want = panel->GetDesiredSize();
    EXPECT_EQ(100, want.cx);
    EXPECT_EQ(70, want.cy);                                 // 5 + 20 + 5 + 5 + 30 + 5
    EXPECT_TRUE(SameRect(RECT{1, 2, 3, 4}, a->GetRect()));  // restored after measuring
    EXPECT_EQ(93, a->measuredAt.back());
}

TEST_F(StackPanelTest, ColumnCentresChildrenWithMarginTypeOne) {
    panel->SetRect(0, 0, 101, 200);
    Measured* c = Add(40, 10, RECT{7, 2, 9, 0});
    c->SetMarginType(1);
    panel->Layout();
    // (101 - 40) / 2 is cut to 30. The side margins 7 and 9 play no part, while the top margin
    // still moves the child down by 2.
    EXPECT_TRUE(SameRect(RECT{30, 2, 70, 12}, c->GetRect()));
    ASSERT_FALSE(c->measuredAt.empty());
    EXPECT_EQ(10, c->measuredAt.back());  // measured as it was
    Add(150, 10);                         // wider than the panel
    EXPECT_EQ(150, panel->GetDesiredSize().cx);
}

TEST_F(StackPanelTest, RowPlacesChildrenLeftToRightToThePanelBottom) {
    panel->SetRect(0, 0, 300, 40);
    SetType(L"1");
    EXPECT_FALSE(panel->IsColumn());
    Measured* a = Add(20, 10, RECT{2, 3, 4, 50});
    Measured* hidden = Add(99, 10);
    hidden->SetVisible(FALSE);
    Measured* b = Add(30, 60, RECT{1, 0, 0, 0});
    panel->Layout();
    // In a row the child runs from its top margin to the panel's bottom; its own height of 10 and
    // its bottom margin of 50 are ignored.
    EXPECT_TRUE(SameRect(RECT{2, 3, 22, 40}, a->GetRect()));
    // 22 + 4 + 1 = 27: the right margin of a and the left margin of b, with nothing for the hidden
    // child.
    EXPECT_TRUE(SameRect(RECT{27, 0, 57, 40}, b->GetRect()));
    EXPECT_TRUE(SameRect(RECT{0, 0, 10, 10}, hidden->GetRect()));
    const SIZE want = panel->GetDesiredSize();
    EXPECT_EQ(57, want.cx);
    // The tallest child decides, here b with 60. The bottom margin of a is not counted, or a would
    // ask for 3 + 10 + 50 = 63.
    EXPECT_EQ(60, want.cy);
    b->SetVisible(FALSE);
    EXPECT_EQ(40, panel->GetDesiredSize().cy);  // never below its own height
}

TEST_F(StackPanelTest, ChangingTheStackTypeLaysOutAtOnceButTheSameTypeDoesNot) {
    panel->SetRect(0, 0, 300, 40);
    Measured* a = Add(20, 10);
    // The panel already is of type 0, so nothing is measured. Type 2 gives a row and lays out
    // inside SetAttribute, without a call to Layout.
    SetType(L"0");
    EXPECT_TRUE(a->measuredAt.empty());
    SetType(L"2");
    ASSERT_EQ(1u, a->measuredAt.size());
    EXPECT_TRUE(SameRect(RECT{0, 0, 20, 40}, a->GetRect()));
    SetType(L"2");
    EXPECT_EQ(1u, a->measuredAt.size());
    SetType(L"0");
    // Back in a column the child is stretched to the panel's width of 300, although it asks for
    // 20.
    EXPECT_TRUE(SameRect(RECT{0, 0, 300, 10}, a->GetRect()));
}
