/*
 * Drives a box of tiles in a real window with mouse, wheel and timer messages and checks that its
 * pages, its item list, its dots and its fired events stay in step. Most tests add numbered tiles,
 * turn to a page, act, let a slide finish where one starts, and end by comparing the pages with
 * the list. Drags across pages, merges and removals in the middle of an event get the closest
 * look, because there a tile changes its parent or loses its holders while it is still handling
 * input. Tests that loop over cases empty the box and the tile vector after a case when the next
 * one needs tile numbers from T0.
 */
#include <algorithm>

#include "BoxWindowFixture.h"
#include "controls/XButton.h"

namespace {
// Takes `a` by value, so the caller's list is not changed by the append.
std::vector<std::wstring> Join(std::vector<std::wstring> a, const std::vector<std::wstring>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

TEST_F(BoxWindow, FifteenthTileStaysSixteenthOpensAPage) {
    AddTiles(15);
    EXPECT_EQ(grid->GetFrameCount(), 1);
    EXPECT_EQ(box->GetNavBar()->GetPageCount(), 1);
    EXPECT_EQ(box->GetNavBar()->GetFrameCount(), 1);
    AddTiles(1);
    EXPECT_EQ(grid->GetFrameCount(), 2);
    EXPECT_EQ(PageNames(1), std::vector<std::wstring>{L"T15"});
    EXPECT_EQ(box->GetNavBar()->GetFrameCount(), 2);
    EXPECT_EQ(Count(3800), 16);
    // The app box passes on one 3800 per tile, and none of its other watched events fires while
    // tiles are added.
    EXPECT_EQ(boxLog.Ids(), std::vector<int>(16, 3800));
    EXPECT_EQ(Tile(15)->GetOwnerBox(), grid);
    ExpectConsistent();
}

TEST_F(BoxWindow, CellsOfA464PixelViewport) {
    AddTiles(17);
    EXPECT_TRUE(SameRect(grid->GetPage(0)->GetRect(), RECT{0, 0, 464, 350}));
    // Pages lie side by side in one strip, so page p starts at p * 464 in grid coordinates.
    EXPECT_TRUE(SameRect(grid->GetPage(1)->GetRect(), RECT{464, 0, 928, 350}));
    EXPECT_EQ(grid->GetPage(0)->GetColumns(), 5);
    for (int k = 0; k < 15; ++k) {
        const int c = k % 5, r = k / 5;
        // Tile 7, for example, is column 2, row 1: {5 + 184, 15 + 106, 91 + 184, 105 + 106} =
        // {189, 121, 275, 211}.
        EXPECT_TRUE(SameRect(Tile(k)->GetRect(),
                             RECT{5 + 92 * c, 15 + 106 * r, 91 + 92 * c, 105 + 106 * r}))
            << "tile " << k;
    }
    // Tile rectangles are relative to their page: T16 is cell 1 of page 1, so its left edge is 5 +
    // 92 = 97, without the 464 of the page before.
    EXPECT_TRUE(SameRect(Tile(16)->GetRect(), RECT{97, 15, 183, 105}));
    // The dots sit below the third row.
    const RECT dots = box->GetNavBar()->GetRect();
    // Two 12-pixel dots are 24 wide, and (464 - 24) / 2 = 220. Their bottom is 10 above the box's,
    // at 340, which leaves 11 pixels below the third row's end at 317.
    EXPECT_TRUE(SameRect(dots, RECT{220, 328, 244, 340}));
    EXPECT_GE(dots.top, 15 + 2 * 106 + 90);
}

TEST_F(BoxWindow, RemovalPullsTheNextPagesFirstTile) {
    AddTiles(20);
    ASSERT_EQ(grid->RemoveItem(Tile(3)), S_OK);
    // Page 0 is filled up again from the next page: T0 to T2 and T4 to T15 make 15, and page 1
    // keeps four.
    EXPECT_EQ(PageNames(0), Join(Names(0, 3), Names(4, 16)));
    EXPECT_EQ(PageNames(1), Names(16, 20));
    EXPECT_EQ(Ids(3801), std::vector<int>{TileParam(Tile(3))});
    EXPECT_EQ(Tile(3)->GetOwnerBox(), nullptr);
    EXPECT_EQ(Tile(3)->GetParentFrame(), nullptr);
    EXPECT_EQ(grid->RemoveItem(Tile(3)), E_FAIL);  // no longer in the box
    EXPECT_EQ(grid->RemoveItem(nullptr), E_FAIL);
    ExpectConsistent();
}

TEST_F(BoxWindow, RemovingTheShownLastPagesTileShowsThePageBefore) {
    AddTiles(16);
    ShowPage(1);
    // Data 1015 belongs to T15, the sole tile of page 1, so the removal takes the shown page away.
    ASSERT_EQ(grid->RemoveItemByData(1015), S_OK);
    EXPECT_EQ(grid->GetFrameCount(), 1);
    EXPECT_EQ(grid->GetCurrentPage(), 0);
    EXPECT_EQ(grid->GetRect().left, 0);
    // ShowPage emptied the log, so this one 3503 comes from the removal.
    ASSERT_EQ(Count(3503), 1);
    EXPECT_EQ(box->GetNavBar()->GetFrameCount(), 1);
    // Removing the last tile of all leaves no page.
    for (int i = 0; i < 15; ++i) grid->RemoveItem(Tile(i));
    EXPECT_EQ(grid->GetFrameCount(), 0);
    EXPECT_EQ(grid->GetItemCount(), 0);
}

TEST_F(BoxWindow, InsertAtZeroOfTwoFullPagesOpensAThird) {
    AddTiles(30);
    log.events.clear();
    CXNBItem* x = NewTile(L"X", 7, RGB(1, 2, 3));
    made.push_back(x);
    ASSERT_EQ(box->InsertItem(x, 0), S_OK);
    std::vector<int> ids;
    for (const FiredEvent& e : log.events)
        if (e.id == 3800 || e.id == 3802) ids.push_back(e.id);
    // Just these two ids are picked out of the log. An insert before existing tiles fires 3802
    // after its 3800; InsertPastTheCountAppends shows that an append fires no 3802.
    EXPECT_EQ(ids, (std::vector<int>{3800, 3802}));
    EXPECT_EQ(PageNames(0), Join({L"X"}, Names(0, 14)));
    // The overflow runs through the pages: X pushes T14 to page 1, and that pushes T29 to a new
    // page 2.
    EXPECT_EQ(PageNames(1), Names(14, 29));
    EXPECT_EQ(PageNames(2), Names(29, 30));
    EXPECT_EQ(grid->IndexOf(x), 0);
    EXPECT_EQ(box->GetNavBar()->GetFrameCount(), 3);
    ExpectConsistent();
    EXPECT_EQ(box->InsertItem(x, 3), E_FAIL);  // already listed
}

TEST_F(BoxWindow, InsertPastTheCountAppends) {
    AddTiles(3);
    log.events.clear();
    CXNBItem* x = NewTile(L"X", 7, RGB(1, 2, 3));
    made.push_back(x);
    ASSERT_EQ(box->InsertItem(x, 99), S_OK);
    EXPECT_EQ(ListNames(), Join(Names(0, 3), {L"X"}));
    EXPECT_EQ(Count(3800), 1);
    EXPECT_EQ(Count(3802), 0);
    // A move is a removal and an insert.
    ASSERT_EQ(grid->MoveItem(x, 1), S_OK);
    EXPECT_EQ(ListNames(), (std::vector<std::wstring>{L"T0", L"X", L"T1", L"T2"}));
    ExpectConsistent();
    EXPECT_EQ(grid->PageOfData(7), 0);
    EXPECT_EQ(grid->FindItemByData(7), x);
    EXPECT_EQ(grid->IndexOfData(12345), -1);
    // Four tiles have the positions 0 to 3. Unlike InsertItem, which took 99 as an append,
    // MoveInList refuses a position outside that range.
    EXPECT_EQ(grid->MoveInList(x, 4), E_FAIL);
    EXPECT_EQ(grid->MoveInList(x, -1), E_FAIL);
}

TEST_F(BoxWindow, DragsPastTheLastPageOrUpOrDownDoNotSlide) {
    AddTiles(20);
    ShowPage(1);
    struct Case {
        const char* what;
        POINT to;
    } cases[] = {{"right of the last page", {kBoxX + kBoxW + 5, 100}},
                 {"above", {200, kBoxY - 5}},
                 {"below", {200, kBoxY + kBoxH + 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A right click off the box comes between the cases, so the left presses on the same cell
        // do not follow each other directly.
        MouseAt(hWnd, WM_RBUTTONDOWN, 690, 490);
        MouseAt(hWnd, WM_RBUTTONUP, 690, 490);
        const POINT p = Cell(0);
        MouseAt(hWnd, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
        // Eight pixels are enough to turn the press into a drag, as the next assert confirms.
        MouseAt(hWnd, WM_MOUSEMOVE, p.x + 8, p.y, MK_LBUTTON);
        ASSERT_TRUE(Tile(15)->IsDragging());
        MouseAt(hWnd, WM_MOUSEMOVE, c.to.x, c.to.y, MK_LBUTTON);
        EXPECT_FALSE(grid->IsSliding());
        EXPECT_FALSE(grid->IsPageMovePending());
        EXPECT_EQ(Tile(15)->GetParentFrame(), grid->GetPage(1));
        // Back to where the drag began before letting go, so the tile lands in its own cell and
        // the next case finds the same order.
        MouseAt(hWnd, WM_MOUSEMOVE, p.x + 8, p.y, MK_LBUTTON);
        MouseAt(hWnd, WM_LBUTTONUP, p.x + 8, p.y);
        Relayout();
    }
    // The log is not cleared between the cases, so this covers all three.
    EXPECT_EQ(Count(3505), 0);
    EXPECT_EQ(grid->GetCurrentPage(), 1);
    ExpectConsistent();
}

TEST_F(BoxWindow, DragFromPage1ToPage0SwapsTheEdgeTile) {
    AddTiles(20);
    ShowPage(1);
    std::vector<DragDropRecord> drops;
    DropRecorder recorder(&drops);
    // The grid outlives the local recorder, so the observer has to be removed before the test
    // ends.
    grid->AddEventObserver(1300, &recorder);
    const POINT p = Cell(1);  // T16
    MouseAt(hWnd, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, p.x + 8, p.y, MK_LBUTTON);
    ASSERT_TRUE(Tile(16)->IsDragging());
    // The index counts over the whole list: 15 tiles on page 0 plus cell 1.
    EXPECT_EQ(grid->GetDragIndex(), 16);
    // Past the box's left edge: the strip slides to page 0 and the tile waits
    // on the carrier, still dragged.
    MouseAt(hWnd, WM_MOUSEMOVE, kBoxX - 1, p.y, MK_LBUTTON);
    ASSERT_TRUE(grid->IsSliding());
    EXPECT_EQ(Tile(16)->GetParentFrame(), grid->GetCarrierPage());
    EXPECT_TRUE(Tile(16)->IsDragging());
    EXPECT_NE(Tile(16)->GetDragWindow(), nullptr);
    FinishSlide();
    EXPECT_EQ(grid->GetCurrentPage(), 0);
    // T16 takes the last cell of page 0 and T14 goes to the front of page 1. Page 0 therefore
    // stays at 15 while the tile is still being dragged.
    EXPECT_EQ(PageNames(0), Join(Names(0, 14), {L"T16"}));
    EXPECT_EQ(PageNames(1), Join(Names(14, 16), Names(17, 20)));
    EXPECT_TRUE(Tile(16)->IsDragging());
    EXPECT_TRUE(Tile(16)->IsHovered());
    // Dropped with its centre in the gap after the first column: no tile
    // answers, the list follows the pages.
    const POINT gap = {kBoxX + 5 + 86 + 3, Cell(0).y};
    // The pointer stays 8 pixels right of the aimed centre, as it was when the drag began. The gap
    // runs from x = 111 to 117 and the aim is 114.
    MouseAt(hWnd, WM_MOUSEMOVE, gap.x + 8, gap.y, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, gap.x + 8, gap.y);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].item, Tile(16));
    // The old index is the one from before the drag, not the place the tile held after the slide.
    EXPECT_EQ(drops[0].oldIndex, 16);
    EXPECT_EQ(drops[0].newIndex, 14);
    ExpectConsistent();
    EXPECT_EQ(grid->GetDraggedTile(), nullptr);
    grid->RemoveEventObserver(1300, &recorder);
}

TEST_F(BoxWindow, ReleaseDuringTheSlideDropsOnTheNewPage) {
    AddTiles(20);
    ShowPage(1);
    std::vector<DragDropRecord> drops;
    DropRecorder recorder(&drops);
    grid->AddEventObserver(1300, &recorder);
    const POINT p = Cell(1);
    MouseAt(hWnd, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, p.x + 8, p.y, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, kBoxX - 1, p.y, MK_LBUTTON);
    ASSERT_TRUE(grid->IsSliding());
    // The button goes up while the tile is on the carrier. The drag ends at once, but the drop is
    // reported on the grid after the slide, when the tile has a page and an index.
    MouseAt(hWnd, WM_LBUTTONUP, kBoxX - 1, p.y);
    EXPECT_FALSE(Tile(16)->IsDragging());
    EXPECT_TRUE(drops.empty());  // the carrier's drop is nobody's
    FinishSlide();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].item, Tile(16));
    EXPECT_EQ(drops[0].oldIndex, 16);
    EXPECT_EQ(drops[0].newIndex, 14);  // counted over the pages before
    EXPECT_EQ(ListNames(), Join(Join(Names(0, 14), {L"T16"}), Join(Names(14, 16), Names(17, 20))));
    ExpectConsistent();
    Relayout();
    // Index 14 is column 4, row 2: 5 + 4 * 92 = 373 and 15 + 2 * 106 = 227, plus the tile's 86 x
    // 90.
    EXPECT_TRUE(SameRect(Tile(16)->GetRect(), RECT{373, 227, 459, 317}));
    grid->RemoveEventObserver(1300, &recorder);
}

TEST_F(BoxWindow, EditModeBadges) {
    AddTiles(4);
    Tile(1)->SetFolder(true);  // empty
    Tile(2)->SetFolder(true);
    SizedFill* mini = NewFill(16, 16, RGB(3, 3, 3));
    Tile(2)->AddMiniIcon(mini);
    mini->Release();
    Tile(3)->SetAddTile(true);
    grid->SetEditMode(TRUE);
    EXPECT_TRUE(box->IsEditMode());
    // A plain tile and an empty folder show the badge; a folder with something in it and the add
    // tile do not.
    const bool shown[4] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Tile(i)->IsBadgeVisible(), shown[i]) << i;
    grid->SetEditMode(FALSE);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Tile(i)->IsBadgeVisible()) << i;
}

TEST_F(BoxWindow, PressOnTheEmptyGridFires3805) {
    AddTiles(3);
    boxLog.events.clear();
    // With three tiles, cell 7 in the second row is empty and cell 1 holds T1.
    const POINT empty = Cell(7), onTile = Cell(1);
    MouseAt(hWnd, WM_LBUTTONDOWN, empty.x, empty.y, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, empty.x, empty.y);
    EXPECT_EQ(Count(3805), 1);
    MouseAt(hWnd, WM_RBUTTONDOWN, 690, 490);
    MouseAt(hWnd, WM_RBUTTONUP, 690, 490);
    MouseAt(hWnd, WM_LBUTTONDOWN, onTile.x, onTile.y, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, onTile.x, onTile.y);
    // Still one: the press on a tile did not add a second 3805.
    EXPECT_EQ(Count(3805), 1);
    EXPECT_EQ(Ids(3601), std::vector<int>{TileParam(Tile(1))});
    EXPECT_EQ(boxLog.Ids(), std::vector<int>{3601});
}

TEST_F(BoxWindow, WheelOverATileAndADotTurnThePage) {
    AddTiles(20);
    const POINT t = Cell(0);
    MouseAt(hWnd, WM_MOUSEMOVE, t.x, t.y);
    POINT screen = t;
    // WM_MOUSEWHEEL carries screen coordinates, unlike the client coordinates of the other mouse
    // messages here.
    ClientToScreen(hWnd, &screen);
    // The high word holds the wheel delta. One notch towards the user, -120, turns to the next
    // page.
    SendMessageW(hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(screen.x, screen.y));
    ASSERT_TRUE(grid->IsSliding());
    EXPECT_FALSE(Tile(0)->IsHovered());
    FinishSlide();
    EXPECT_EQ(grid->GetCurrentPage(), 1);
    EXPECT_EQ(static_cast<CXButton*>(box->GetNavBar()->GetFrame(1))->GetState(), CXButton::kPushed);
    // The first dot: (464 - 24) / 2 = 220 in the box, 10 above its bottom.
    const POINT dot = {kBoxX + 220 + 6, kBoxY + kBoxH - 10 - 6};
    // The point is the middle of the first dot, (246, 354) in the client area.
    MouseAt(hWnd, WM_LBUTTONDOWN, dot.x, dot.y, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, dot.x, dot.y);
    ASSERT_TRUE(grid->IsSliding());
    FinishSlide();
    EXPECT_EQ(grid->GetCurrentPage(), 0);
    EXPECT_EQ(static_cast<CXButton*>(box->GetNavBar()->GetFrame(0))->GetState(), CXButton::kPushed);
}

TEST_F(BoxWindow, MergeObserverRemovingTargetAndDraggedTile) {
    // Stands in for an owner that answers a merge by putting a folder in the target's place. Its
    // three pointers have to be set before it is registered.
    struct Merger : IEventObserver {
        int OnFrameEvent(int id, CXFrame*, int param) override {
            if (id != 3604) return 0;
            const TileMergeRecord* r =
                reinterpret_cast<const TileMergeRecord*>(static_cast<INT_PTR>(param));
            CXNBItem* folder = NewTile(L"F", 9000, RGB(9, 9, 9));
            folder->SetFolder(true);
            made->push_back(folder);
            // The folder goes in while the target is still listed, since the target's index gives
            // the place. Dragging T1 onto T2: F goes in at 2, then T2 and T1 leave, and the list
            // reads T0, F, T3 and on.
            box->InsertItem(folder, grid->IndexOf(r->target));
            grid->RemoveItem(r->target);
            grid->RemoveItem(r->dragged);
            ++merges;
            return 0;
        }
        int OnElementEvent(int, CXElement*, int) override { return 0; }
        CXAppBox* box;
        CXNBBox* grid;
        std::vector<CXNBItem*>* made;
        int merges = 0;
    };
    struct Case {
        const char* what;
        int page;
        int dragged, target;  // tile numbers
        std::vector<std::wstring> list;
    } cases[] = {
        {"on page 0", 0, 1, 2, Join(Join({L"T0", L"F"}, Names(3, 20)), {})},
        {"on page 1", 1, 16, 17, Join(Join(Names(0, 16), {L"F"}), Names(18, 20))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Merger merger;
        merger.box = box;
        merger.grid = grid;
        merger.made = &made;
        grid->AddEventObserver(3604, &merger);
        AddTiles(20);
        ShowPage(c.page);
        std::vector<DragDropRecord> pageDrops, boxDrops;
        DropRecorder onPage(&pageDrops), onBox(&boxDrops);
        CXNBPage* page = grid->GetPage(c.page);
        // Keeps the page object alive until its observer is removed below, whatever the merge does
        // to the pages.
        page->AddRef();
        page->AddEventObserver(1300, &onPage);
        grid->AddEventObserver(1300, &onBox);
        CXNBItem* dragged = Tile(c.dragged);
        CXNBItem* target = Tile(c.target);
        // Tile numbers become cells of the shown page: 16 % 15 = 1 and 17 % 15 = 2.
        const POINT from = Cell(c.dragged % 15), onto = Cell(c.target % 15);
        MouseAt(hWnd, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        MouseAt(hWnd, WM_MOUSEMOVE, from.x + 8, from.y, MK_LBUTTON);
        MouseAt(hWnd, WM_MOUSEMOVE, onto.x + 8, onto.y, MK_LBUTTON);
        // The seams record timers without starting them, so the hover timer that arms the merge is
        // fired by hand.
        SendMessageW(target->GetSinkHwnd(), WM_TIMER, CXNBItem::kHoverTimer, 0);
        ASSERT_TRUE(target->IsMergeHighlighted());
        MouseAt(hWnd, WM_LBUTTONUP, onto.x + 8, onto.y);
        EXPECT_EQ(merger.merges, 1);
        // A merge takes the place of a drop: neither the page nor the grid reports 1300.
        EXPECT_TRUE(pageDrops.empty());
        EXPECT_TRUE(boxDrops.empty());
        EXPECT_EQ(ListNames(), c.list);
        ExpectConsistent();
        EXPECT_EQ(dragged->GetParentFrame(), nullptr);
        EXPECT_EQ(target->GetParentFrame(), nullptr);
        EXPECT_FALSE(dragged->IsDragging());
        page->RemoveEventObserver(1300, &onPage);
        page->Release();
        grid->RemoveEventObserver(1300, &onBox);
        grid->RemoveEventObserver(3604, &merger);
        grid->RemoveAllItems();
        // Gives up the fixture's references and empties the vector, so the next case starts at T0
        // again and TearDown does not release these tiles twice.
        for (CXNBItem* t : made) t->Release();
        made.clear();
        Relayout();
    }
}

namespace {

std::vector<std::wstring>& FreeLog() {
    static std::vector<std::wstring> log;
    return log;
}

// Records its destruction and whether its item menu was still up then.
class RecordingTile : public CXNBItem {
public:
    ~RecordingTile() override {
        // The base part of the tile still exists while this destructor runs, so its menu state can
        // be read here. A tile freed too early writes the other text and fails the comparison.
        FreeLog().push_back(IsMenuOpen() ? L"freed with the menu up" : L"freed");
    }
};

// Removes the sender's tile from the box on the events it watches.
struct Remover : IEventObserver {
    int OnFrameEvent(int, CXFrame*, int param) override {
        CXNBItem* tile = reinterpret_cast<CXNBItem*>(static_cast<INT_PTR>(param));
        // Logs a removal that succeeded, so a repeated event for a tile no longer listed adds no
        // entry.
        if (tile && grid->RemoveItem(tile) == S_OK) FreeLog().push_back(L"removed");
        return 0;
    }
    int OnElementEvent(int, CXElement*, int) override { return 0; }
    CXNBBox* grid;
};

}  // namespace

TEST_F(BoxWindow, TileRemovedDuringItsOwnHandlingIsFreedAfterIt) {
    struct Case {
        const char* what;
        int event;  // the box's event the remover hears
    } cases[] = {{"long press (timer 1)", 3600}, {"right click", 3602}, {"badge click", 3804}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreeLog().clear();
        AddTiles(2);
        RecordingTile* doomed = NewTile<RecordingTile>(L"R", 4242, RGB(4, 4, 4));
        ASSERT_EQ(box->AddItem(doomed), S_OK);
        // From here the removal inside the event can drop the last reference, so `doomed` must not
        // be used once the event has fired.
        doomed->Release();  // the box's holders only
        Relayout();
        Remover remover;
        remover.grid = grid;
        grid->AddEventObserver(c.event, &remover);
        const POINT p = Cell(2);
        MouseAt(hWnd, WM_RBUTTONDOWN, 690, 490);
        MouseAt(hWnd, WM_RBUTTONUP, 690, 490);
        if (c.event == 3600) {
            MouseAt(hWnd, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
            // The sink window is fetched before the message is sent, while the tile still exists.
            // The button release that follows arrives when the tile has already left the box.
            SendMessageW(doomed->GetSinkHwnd(), WM_TIMER, CXNBItem::kLongPressTimer, 0);
            MouseAt(hWnd, WM_LBUTTONUP, p.x, p.y);
        } else if (c.event == 3602) {
            MouseAt(hWnd, WM_RBUTTONDOWN, p.x, p.y);
            MouseAt(hWnd, WM_RBUTTONUP, p.x, p.y);
        } else {
            doomed->ShowBadge(TRUE);
            Relayout();
            // p is the tile's centre, so taking off 43 and 45 gives its top left corner; the badge
            // is hit 70 right of and 8 below that.
            const POINT badge = {p.x - 43 + 70, p.y - 45 + 8};
            MouseAt(hWnd, WM_MOUSEMOVE, badge.x, badge.y);
            MouseAt(hWnd, WM_LBUTTONDOWN, badge.x, badge.y, MK_LBUTTON);
            MouseAt(hWnd, WM_LBUTTONUP, badge.x, badge.y);
        }
        Pump();
        // The exact list checks three things: the removal happened once, the tile was freed once
        // and after it, and no menu was up at that moment.
        EXPECT_EQ(FreeLog(), (std::vector<std::wstring>{L"removed", L"freed"}));
        EXPECT_EQ(grid->FindItemByData(4242), nullptr);
        EXPECT_EQ(grid->GetItemCount(), 2);
        grid->RemoveEventObserver(c.event, &remover);
        grid->RemoveAllItems();
        for (CXNBItem* t : made) t->Release();
        made.clear();
    }
}

TEST_F(BoxWindow, RemoveAllItemsEndsDragsAndForgetsThePages) {
    AddTiles(20);
    const POINT p = Cell(0);
    MouseAt(hWnd, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, p.x + 8, p.y, MK_LBUTTON);
    ASSERT_TRUE(Tile(0)->IsDragging());
    // The box is emptied in the middle of a drag, with the button still down.
    grid->RemoveAllItems();
    EXPECT_FALSE(Tile(0)->IsDragging());
    EXPECT_EQ(grid->GetFrameCount(), 0);
    EXPECT_EQ(grid->GetItemCount(), 0);
    for (CXNBItem* t : made) EXPECT_EQ(t->GetOwnerBox(), nullptr);
    // The late button release finds no drag and no tile, and must do no harm.
    MouseAt(hWnd, WM_LBUTTONUP, p.x + 8, p.y);
    AddTiles(1);
    EXPECT_EQ(grid->GetCurrentPage(), 0);
}

TEST(BoxWithoutWidth, PagesAreSetWithoutASlide) {
    AppBoxSeams seams;
    CXFrame* root = new CXFrame;
    // No window takes this frame as its root, so the test holds the reference itself.
    root->AddRef();
    CXAppBox* box = new CXAppBox;
    box->AddRef();
    box->SetRect(0, 0, 0, 350);
    box->SetParent(root);
    XAttributeMap skin;
    SizedFill* dot = NewFill(12, 12, RGB(1, 1, 1));
    skin["NavNormal"].SetObject(dot);
    dot->Release();
    box->SetAttribute(&skin);
    std::vector<CXNBItem*> tiles;
    for (int i = 0; i < 16; ++i) {
        tiles.push_back(NewTile(L"Z" + std::to_wstring(i), i, RGB(2, 2, 2)));
        box->AddItem(tiles.back());
    }
    root->Layout();
    CXNBBox* grid = box->GetGrid();
    EXPECT_EQ(grid->GetPageWidth(), 0);
    // A page width of 0 leaves no distance to slide over. The call returns 0 and starts no slide,
    // yet the grid and the dots both move to page 1.
    EXPECT_EQ(grid->GoToPage(1), 0);
    EXPECT_FALSE(grid->IsSliding());
    EXPECT_EQ(grid->GetCurrentPage(), 1);
    EXPECT_EQ(box->GetNavBar()->GetCurrentPage(), 1);
    grid->RemoveAllItems();
    for (CXNBItem* t : tiles) t->Release();
    box->Release();
    root->Release();
}

TEST_F(BoxWindow, TileRemovedWhileCarriedLeavesFullPages) {
    AddTiles(20);
    ShowPage(1);
    const POINT p = Cell(1);
    MouseAt(hWnd, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, p.x + 8, p.y, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, kBoxX - 1, p.y, MK_LBUTTON);
    // The tile is on the carrier now, in the list but on no ordinary page, which is the state the
    // removal has to cope with.
    ASSERT_TRUE(grid->IsPageMovePending());
    // The app manager drops the item while its tile waits on the carrier.
    ASSERT_EQ(grid->RemoveItem(Tile(16)), S_OK);
    EXPECT_EQ(Tile(16)->GetParentFrame(), nullptr);
    EXPECT_FALSE(Tile(16)->IsDragging());
    EXPECT_FALSE(grid->IsPageMovePending());
    FinishSlide();
    // The release comes after the tile has gone, so no drop may be reported; the 1300 count at the
    // end checks that.
    MouseAt(hWnd, WM_LBUTTONUP, kBoxX - 1, p.y);
    EXPECT_EQ(ListNames(), Join(Names(0, 16), Names(17, 20)));
    ExpectConsistent();
    EXPECT_EQ(Count(1300), 0);
}

TEST_F(BoxWindow, RenameRunsOnTheTilesPage) {
    AddTiles(17);
    ShowPage(1);
    // SetUp does not watch 3803, so both logs are told to watch it here.
    log.Watch(grid, {3803});
    boxLog.Watch(box, {3803});
    ASSERT_EQ(grid->BeginRename(Tile(16)), S_OK);
    EXPECT_EQ(grid->GetPage(1)->GetRenameTarget(), Tile(16));
    EXPECT_EQ(Tile(16)->GetTitleEditor(), grid->GetPage(1)->GetEditor());
    // Moving the focus to the host window takes it from the editor, which ends the rename and
    // fires 3803.
    SetFocus(hWnd);
    EXPECT_EQ(Ids(3803), std::vector<int>{TileParam(Tile(16))});
    EXPECT_EQ(boxLog.Ids(), std::vector<int>{3803});  // the app box relays it
    CXNBItem* loose = NewTile(L"L", 5, RGB(5, 5, 5));
    made.push_back(loose);
    // A tile that was never added has no page to rename on, so the call fails, as it does for
    // null.
    EXPECT_EQ(grid->BeginRename(loose), E_FAIL);
    EXPECT_EQ(grid->BeginRename(nullptr), E_FAIL);
}
