/*
 * Tests the grid that lays out drag items in equal cells and the container that relays its
 * children's drag events. The grid derives its column count from its width, places the children
 * row by row and reports the height those rows need. Grid supplies a box already filled with
 * items, and Attributes feeds settings in as the skin XML would. Two things recur throughout:
 * attributes act on the children present when they are set, and the container must let go of a
 * child on removal or destruction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControlTestSupport.h"
#include <tinyxml.h>

#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "drag/DragContainer.h"
#include "drag/DragItem.h"
#include "drag/MatrixBox.h"

namespace {

// A grid with n visible drag items under a width; the grid holds the items.
struct Grid {
    explicit Grid(int width, int n) {
        box = new CMatrixBox;
        box->AddRef();
        box->SetRect(0, 0, width, 500);
        box->SetParentVisible(TRUE);  // as if shown in a window
        for (int i = 0; i < n; ++i) {
            CDragItem* item = new CDragItem;
            // A 1 x 1 rect matches no cell, so an item the layout skipped would show up in the
            // checks.
            item->SetRect(0, 0, 1, 1);
            box->AppendFrame(item);
        }
    }
    // Frees the box, which holds the items, so pointers to them end with the Grid.
    ~Grid() { box->Release(); }
    RECT Cell(int i) { return box->GetFrame(i)->GetRect(); }
    CMatrixBox* box;
};

XAttributeMap Attributes(std::initializer_list<std::pair<const char*, const wchar_t*>> list) {
    XAttributeMap map;
    for (const auto& kv : list) map.SetText(kv.first, kv.second);
    return map;
}

}  // namespace

// Defaults seen here are 48 x 48 items, gaps of 10 between them and 10 at each edge. The column
// formula adds one gap to the width because the last column needs none after it: 174 / 58 = 3
// exactly.
TEST(MatrixBoxTest, CellsFillRowByRowAndTheDesiredHeightFollowsTheRows) {
    // 184 pixels wide: (10 + 184 - 20) / 58 = 3 columns.
    struct Case {
        int n;
        int desiredHeight;
        RECT last;  // the last item's cell
    } cases[] = {
        {0, 20 - 10, {}},                               // no row: the edge gaps less one gap
        {1, 48 + 20, {10, 10, 58, 58}},                 // one cell
        {3, 48 + 20, {126, 10, 174, 58}},               // a full row
        {4, 2 * 48 + 10 + 20, {10, 68, 58, 116}},       // a row and one
        {7, 3 * 48 + 2 * 10 + 20, {10, 126, 58, 174}},  // 184, as three rows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        Grid g(184, c.n);
        EXPECT_EQ(g.box->GetColumns(), 3);
        EXPECT_EQ(g.box->Layout(), S_OK);
        const SIZE desired = g.box->GetDesiredSize();
        // The desired width is the width the grid was given; only the height follows the items.
        EXPECT_EQ(desired.cx, 184);
        EXPECT_EQ(desired.cy, c.desiredHeight);
        // An empty grid has no last cell to look up.
        if (c.n) {
            EXPECT_TRUE(SameRect(g.Cell(c.n - 1), c.last));
        }
        for (int i = 0; i < c.n; ++i) {
            const RECT rc = g.Cell(i);
            // Item 4, for example, is column 1 of row 1: left 10 + 58 = 68 and top 10 + 58 = 68.
            EXPECT_EQ(rc.left, 10 + (i % 3) * 58) << i;
            EXPECT_EQ(rc.top, 10 + (i / 3) * 58) << i;
            EXPECT_EQ(rc.right - rc.left, 48);
            EXPECT_EQ(rc.bottom - rc.top, 48);
        }
    }
}

TEST(MatrixBoxTest, ColumnsFromTheWidthAndNoColumnPlacesNothing) {
    Grid one(100, 2);  // (10 + 100 - 20) / 58 = 1
    EXPECT_EQ(one.box->GetColumns(), 1);
    one.box->Layout();
    EXPECT_EQ(one.Cell(1).top, 68);
    Grid none(20, 2);  // (10 + 20 - 20) / 58 = 0
    // A recognisable rect shows that the failing layout touched no child.
    none.box->GetFrame(0)->SetRect(1, 2, 3, 4);
    EXPECT_EQ(none.box->GetColumns(), 0);
    EXPECT_EQ(none.box->Layout(), E_FAIL);
    EXPECT_TRUE(SameRect(none.Cell(0), RECT{1, 2, 3, 4}));
    const SIZE desired = none.box->GetDesiredSize();
    EXPECT_EQ(desired.cx, 0);
    EXPECT_EQ(desired.cy, 0);
}

TEST(MatrixBoxTest, HiddenChildrenTakeNoCellAndTheDraggedItemKeepsItsRect) {
    Grid g(184, 4);
    // With item 1 hidden, items 0, 2 and 3 share the three columns of one row, so the height stays
    // at 68 and item 3 starts at 10 + 2 * 58 = 126.
    g.box->GetFrame(1)->SetVisible(FALSE);
    CDragItem* dragged = static_cast<CDragItem*>(g.box->GetFrame(2));
    dragged->SetRect(100, 200, 148, 248);
    dragged->SetDragging(1);  // no host window: no floating copy
    g.box->Layout();
    EXPECT_EQ(g.Cell(0).left, 10);
    EXPECT_TRUE(SameRect(g.Cell(2), RECT{100, 200, 148, 248}));
    // The dragged item still counts: the fourth takes the third cell.
    EXPECT_EQ(g.Cell(3).left, 126);
    EXPECT_EQ(g.box->GetDesiredSize().cy, 48 + 20);
    dragged->SetDragging(0);
    g.box->Layout();
    // Once the drag ends the item moves into the cell that was kept for it, 10 + 58.
    EXPECT_EQ(g.Cell(2).left, 68);
}

TEST(MatrixBoxTest, AttributesSetGapsSizesAndDragging) {
    Grid g(400, 3);
    EXPECT_EQ(g.box->SetAttribute(nullptr), E_FAIL);
    XAttributeMap map = Attributes({{"Gaps", L"1,2,3,4"},
                                    {"ItemSize", L"30,20"},
                                    {"ItemGaps", L"5,6"},
                                    {"EnableDragItem", L"true"},
                                    {"Name", L"grid"}});
    EXPECT_EQ(g.box->SetAttribute(&map), S_OK);
    EXPECT_TRUE(SameRect(g.box->GetEdgeGaps(), RECT{1, 2, 3, 4}));
    EXPECT_EQ(g.box->GetItemSize().cx, 30);
    EXPECT_EQ(g.box->GetItemSize().cy, 20);
    EXPECT_EQ(g.box->GetItemGaps().cx, 5);
    EXPECT_EQ(g.box->GetItemGaps().cy, 6);
    EXPECT_EQ(g.box->GetName(), L"grid");  // the frame's keys still apply
    // The children were appended before the key was set, so it reaches all three of them.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(g.box->GetFrame(i)->IsDragEnabled());
    g.box->Layout();
    // The second cell starts after the left edge gap, one item and one item gap: 1 + 30 + 5 = 36.
    // Its right edge is 36 + 30 = 66.
    EXPECT_TRUE(SameRect(g.Cell(1), RECT{36, 2, 66, 22}));
    // Only the exact text "true" switches reordering on.
    XAttributeMap off = Attributes({{"EnableDragItem", L"True"}});
    g.box->SetAttribute(&off);
    EXPECT_FALSE(g.box->IsDragItemsEnabled());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(g.box->GetFrame(i)->IsDragEnabled());
}

TEST(DragContainerTest, ObservesItsChildrenOnlyWhileReorderingIsOn) {
    CDragContainer* box = new CDragContainer;
    box->AddRef();
    EventLog log;
    log.Watch(box, {1300, 1302});
    CDragItem* a = new CDragItem;
    // The test's own reference keeps the item alive through RemoveFrame and past the container's
    // end.
    a->AddRef();
    box->AppendFrame(a);
    EXPECT_FALSE(a->IsDragEnabled());  // appending leaves the child's own flag
    a->FireEvent(100, 0);
    a->FireEvent(102, 0);
    // The container answers the item's 100 with 1302 and its 102 with 1300. No call has switched
    // reordering on, so it starts on.
    EXPECT_EQ(log.Ids(), (std::vector<int>{1302, 1300}));
    box->EnableDragItems(FALSE);
    log.events.clear();
    a->FireEvent(100, 0);
    EXPECT_TRUE(log.events.empty());
    box->EnableDragItems(TRUE);
    // Reordering is on again, so the silence that follows comes from the removal alone.
    box->RemoveFrame(a);
    a->FireEvent(100, 0);
    EXPECT_TRUE(log.events.empty());
    // A child that outlives its container does not call back into it.
    box->AppendFrame(a);
    // Destroys the container while the item is still its child. The container must stop observing
    // first, or the next event would call into freed memory.
    box->Release();
    a->FireEvent(100, 0);
    a->Release();
}

TEST(DragContainerTest, DragMoveWithoutAParentFailsAndMovesNothing) {
    CDragContainer* box = new CDragContainer;
    box->AddRef();
    CDragItem* a = new CDragItem;
    a->SetRect(5, 6, 10, 12);
    box->AppendFrame(a);
    // The container has no parent here, so the move is refused before the item's rect changes.
    EXPECT_EQ(box->OnItemDragMove(a), E_FAIL);
    EXPECT_TRUE(SameRect(a->GetRect(), RECT{5, 6, 10, 12}));
    box->Release();
}

TEST(DragContainerTest, TheThreeClassesAreCreatedByName) {
    const char* names[] = {"CDragItem", "CDragContainer", "CMatrixBox"};
    const GUID* ids[] = {&CDragItem::ClassId, &CDragContainer::ClassId, &CMatrixBox::ClassId};
    for (int i = 0; i < 3; ++i) {
        CXElement* e = nullptr;
        ASSERT_EQ(CreateElementByClassName(names[i], &e, nullptr, L""), S_OK) << names[i];
        ASSERT_NE(e, nullptr);
        void* out = nullptr;
        // Asking for the class id proves that the name led to the right class, not just to some
        // element.
        EXPECT_EQ(e->QueryInterface(*ids[i], &out), S_OK) << names[i];
        if (out) e->Release();
        e->Release();
    }
}

TEST(DragContainerTest, SkinXmlBuildsAGridOfDragItems) {
    const char* xml =
        "<CMatrixBox Name=\"page\" Rect=\"0,0,200,300\" ItemSize=\"40,30\" Gaps=\"0,0,0,0\""
        " EnableDragItem=\"true\">"
        "<Children><CDragItem Name=\"one\" EnableDrag=\"true\"/><CDragItem Name=\"two\"/>"
        "</Children>"
        "</CMatrixBox>";
    TiXmlDocument doc;
    doc.Parse(xml, nullptr, TIXML_ENCODING_UTF8);
    ASSERT_FALSE(doc.Error());
    CXElement* out = nullptr;
    CreateElementFromXml(doc.RootElement(), &out, nullptr, L"");
    ASSERT_NE(out, nullptr);
    CMatrixBox* box = QueryElement<CMatrixBox>(out);
    ASSERT_NE(box, nullptr);
    box->SetParentVisible(TRUE);
    ASSERT_EQ(box->GetFrameCount(), 2);
    EXPECT_TRUE(box->GetFrame(0)->IsDragEnabled());
    // The grid's key came before its children: a child drags only by its own key.
    EXPECT_FALSE(box->GetFrame(1)->IsDragEnabled());
    box->Layout();
    // The edge gaps are 0 and the gap between items keeps its default of 10, so the second cell
    // starts at 40 + 10 = 50.
    EXPECT_TRUE(SameRect(box->GetFrame(1)->GetRect(), RECT{50, 0, 90, 30}));
    // The query and the creation each gave a reference, so both are released.
    box->Release();
    out->Release();
}
