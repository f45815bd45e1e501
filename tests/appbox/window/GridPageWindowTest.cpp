#include "PageWindowFixture.h"

namespace {

class GridPageWindow : public PageWindow {
protected:
    int DirectionAt(POINT client) {
        const size_t before = Events(1301).size();
        MouseAt(hWnd, WM_MOUSEMOVE, client.x, client.y, MK_LBUTTON);
        if (Events(1301).size() == before) return 0;
        EXPECT_EQ(Events(1301).back().param, TileParam(tiles[0]));
        return page->GetDragDirection();
    }
};

}  // namespace

TEST_F(GridPageWindow, DragDirectionsAgainstThePageOrItsEdgeFrame) {
    BeginDrag(0);
    // The page lies at (10, 10)-(490, 350) of the client.
    struct Case {
        const char* what;
        POINT at;
        int direction;
    } cases[] = {
        {"inside", {200, 200}, 0},
        {"one pixel left", {9, 200}, 1},
        {"left and above: the left test first", {9, 9}, 1},
        {"above", {200, 9}, 2},
        {"one pixel right", {491, 200}, 3},
        {"below", {200, 351}, 4},
        {"on the left edge itself", {10, 200}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DirectionAt(c.at), c.direction);
    }
    // A folder window bounds the drag by its content area instead.
    CXFrame* content = new CXFrame;
    content->SetRect(100, 100, 300, 300);
    root->AppendFrame(content);
    root->Layout();
    page->SetEdgeFrame(content);
    EXPECT_EQ(DirectionAt(POINT{99, 200}), 1);  // inside the page
    EXPECT_EQ(DirectionAt(POINT{301, 200}), 3);
    EXPECT_EQ(DirectionAt(POINT{200, 200}), 0);
    page->SetEdgeFrame(nullptr);
    Drop(POINT{200, 200});
}

TEST_F(GridPageWindow, ReorderPutsTheDraggedTileBeforeOrAfterItsTarget) {
    struct Case {
        int from, onto;
        std::vector<std::wstring> order;
        int oldIndex, newIndex;
    } cases[] = {
        {5, 1, {L"A", L"F", L"B", L"C", L"D", L"E"}, 5, 1},  // before: it came from behind
        {0, 2, {L"B", L"C", L"A", L"D", L"E", L"F"}, 0, 2},  // after
        {0, 5, {L"B", L"C", L"D", L"E", L"F", L"A"}, 0, 5},  // onto the last: appended
    };
    std::vector<DragDropRecord> records;
    DropRecorder drops(&records);
    page->AddEventObserver(1300, &drops);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " onto " << c.onto);
        for (int i = 0; i < 6; ++i) page->MoveFrameTo(tiles[i], i);
        root->Layout();
        records.clear();
        MouseAt(hWnd, WM_RBUTTONDOWN, 590, 390);
        MouseAt(hWnd, WM_RBUTTONUP, 590, 390);
        CXNBItem* dragged = tiles[c.from];
        dragged->SetFolder(true);  // a folder makes room at once, without a wait
        BeginDrag(c.from);
        MoveCentreTo(CellCentre(c.onto));
        EXPECT_EQ(Order(), c.order);
        // Into the gap under the row: nothing answers at the drop.
        const POINT gap = {CellCentre(c.onto).x, CellCentre(c.onto).y + 53};
        MoveCentreTo(gap);
        Drop(POINT{gap.x + 8, gap.y});
        dragged->SetFolder(false);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].item, dragged);
        EXPECT_EQ(records[0].oldIndex, c.oldIndex);
        EXPECT_EQ(records[0].newIndex, c.newIndex);
        Pump();
        EXPECT_EQ(dragged->GetRect().left, 5 + 92 * (c.newIndex % 5));
    }
    page->RemoveEventObserver(1300, &drops);
}

TEST_F(GridPageWindow, MoveDraggedToRefusesTilesOfAnotherPage) {
    CXNBItem* stranger = NewTile(L"X", 99, RGB(9, 9, 9));
    EXPECT_EQ(page->MoveDraggedTo(tiles[1], stranger), E_FAIL);
    EXPECT_EQ(page->MoveDraggedTo(stranger, tiles[1]), E_FAIL);
    EXPECT_EQ(page->MoveDraggedTo(nullptr, tiles[1]), E_FAIL);
    EXPECT_EQ(page->MoveDraggedTo(tiles[1], tiles[1]), E_FAIL);
    EXPECT_EQ(page->GetFrameCount(), 6);
    stranger->Release();
}

TEST_F(GridPageWindow, DropAfterTheLastTileGoesBackToItsCell) {
    std::vector<DragDropRecord> drops;
    DropRecorder recorder(&drops);
    page->AddEventObserver(1300, &recorder);
    EventLog answers;
    for (CXNBItem* t : tiles) answers.Watch(t, {3603, 3604});
    BeginDrag(1);
    MoveCentreTo(CellCentre(8));  // empty cells after F
    Drop(POINT{CellCentre(8).x + 8, CellCentre(8).y});
    EXPECT_TRUE(answers.events.empty());
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C", L"D", L"E", L"F"}));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].item, tiles[1]);
    EXPECT_EQ(drops[0].oldIndex, 1);
    EXPECT_EQ(drops[0].newIndex, 1);
    Pump();
    EXPECT_TRUE(SameRect(tiles[1]->GetRect(), RECT{97, 15, 183, 105}));
    EXPECT_FALSE(tiles[1]->IsDragging());
    page->RemoveEventObserver(1300, &recorder);
}

TEST_F(GridPageWindow, TileEventsComeWithTheTile) {
    const POINT p = CellCentre(3);
    MouseAt(hWnd, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, p.x, p.y);
    ASSERT_EQ(Events(3601).size(), 1u);
    EXPECT_EQ(Events(3601)[0].param, TileParam(tiles[3]));
    // A click on the empty page is the grid's.
    const POINT empty = CellCentre(9);
    MouseAt(hWnd, WM_RBUTTONDOWN, 590, 390);
    MouseAt(hWnd, WM_RBUTTONUP, 590, 390);
    MouseAt(hWnd, WM_LBUTTONDOWN, empty.x, empty.y, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, empty.x, empty.y);
    EXPECT_EQ(Events(200).size(), 1u);
    EXPECT_EQ(Events(3601).size(), 1u);
    // A page without drag items hears nothing of its tiles.
    CXNBPage* quiet = new CXNBPage;
    quiet->AddRef();
    quiet->EnableDragItems(FALSE);
    CXNBItem* t = NewTile(L"Q", 50, RGB(1, 1, 1));
    quiet->AppendFrame(t);
    EventLog heard;
    heard.Watch(quiet, {3600, 3601, 3602});
    t->FireEvent(3601, 0);
    EXPECT_TRUE(heard.events.empty());
    quiet->RemoveFrame(t);
    t->Release();
    quiet->Release();
}
