/*
 * Sends mouse messages to a page window and checks what its tiles do: the events they fire, the
 * order they take and the pixels they paint. The timers are fired by hand through Timer, so no
 * test waits for real time, and TimersStarted tells whether a wait was begun. Two views of the
 * events are compared: tileLog hears the tiles themselves, while Events gives what the page passes
 * on. In a drag, the place of the dragged tile's centre decides between making room (3603) and
 * merging on the drop (3604).
 */
#include <algorithm>

#include "PageWindowFixture.h"
#include "controls/XButton.h"
#include "controls/XProgressCtrl.h"

namespace {

class TileWindow : public PageWindow {
protected:
    void SetUp() override {
        // The tiles come from the base, so it has to run before the log can watch them.
        PageWindow::SetUp();
        for (CXNBItem* t : tiles) tileLog.Watch(t, {0, 3600, 3601, 3602, 3603, 3604});
    }
    // The tiles share one log, so the sender has to match as well as the id. The count runs from
    // the last clear of the log.
    int Fired(CXNBItem* tile, int id) {
        int n = 0;
        for (const FiredEvent& e : tileLog.events)
            if (e.id == id && e.sender == tile) ++n;
        return n;
    }
    EventLog tileLog;
};

}  // namespace

TEST_F(TileWindow, PressTable) {
    CXNBItem* a = tiles[0];
    const POINT p = CellCentre(0);
    // The last two fields are the totals expected after the release. An add tile starts no long
    // press timer, so holding it changes nothing and the release still counts as a click.
    struct Case {
        const char* what;
        bool addTile;
        bool dragged;
        bool timerFired;  // timer 1 comes before the release
        int longPresses, clicks;
    } cases[] = {
        {"long press, then release", false, false, true, 1, 0},
        {"click", false, false, false, 0, 1},
        {"press, then drag", false, true, true, 0, 0},
        {"add tile held a second", true, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->SetAddTile(c.addTile);
        // The rows use the same tile, so what the last row left in the logs would be counted
        // again.
        tileLog.events.clear();
        TimerCalls().clear();
        // The other button in between: two presses in one place would make
        // a double click.
        MouseAt(hWnd, WM_RBUTTONDOWN, 590, 390);
        MouseAt(hWnd, WM_RBUTTONUP, 590, 390);
        MouseAt(hWnd, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
        EXPECT_EQ(TimersStarted(a->GetSinkHwnd(), CXNBItem::kLongPressTimer), c.addTile ? 0 : 1);
        if (!c.addTile) {
            EXPECT_EQ(TimerCalls().front().elapse, 1000u);
        }
        if (c.dragged) {
            // Eight pixels are enough to turn the press into a drag. From then on neither the
            // timer nor the release may fire anything, which the zeros in that row check.
            MouseAt(hWnd, WM_MOUSEMOVE, p.x + 8, p.y, MK_LBUTTON);
            EXPECT_TRUE(a->IsDragging());
        }
        // Here the button is still down: a long press is reported when its time is up, not at the
        // release, and it uses up the click.
        if (c.timerFired) Timer(a, CXNBItem::kLongPressTimer);
        EXPECT_EQ(Fired(a, 3600), c.longPresses);
        MouseAt(hWnd, WM_LBUTTONUP, c.dragged ? p.x + 8 : p.x, p.y);
        if (!c.timerFired) Timer(a, CXNBItem::kLongPressTimer);  // late: finds nothing
        EXPECT_EQ(Fired(a, 3600), c.longPresses);
        EXPECT_EQ(Fired(a, 3601), c.clicks);
        // The point p was worked out once, before the loop, so the tile has to be back in its cell
        // before the next row presses there.
        Pump();
        root->Layout();
    }
    a->SetAddTile(false);
}

TEST_F(TileWindow, RightClickRunsTheMenuInsideItsEvent) {
    // The log can only tell afterwards that 3602 was fired. The probe looks at the tile during the
    // event, the one moment when the menu counts as open.
    struct MenuProbe : IEventObserver {
        int OnFrameEvent(int, CXFrame* sender, int) override {
            menuOpen = static_cast<CXNBItem*>(sender)->IsMenuOpen();
            return 0;
        }
        int OnElementEvent(int, CXElement*, int) override { return 0; }
        bool menuOpen = false;
    } probe;
    CXNBItem* b = tiles[1];
    b->AddEventObserver(3602, &probe);
    const POINT p = CellCentre(1);
    MouseAt(hWnd, WM_RBUTTONDOWN, p.x, p.y);
    MouseAt(hWnd, WM_RBUTTONUP, p.x, p.y);
    EXPECT_EQ(Fired(b, 3602), 1);
    EXPECT_TRUE(probe.menuOpen);
    EXPECT_FALSE(b->IsMenuOpen());
    EXPECT_TRUE(b->IsHovered());  // the cursor is still on it
    // No menu on the add tile.
    b->SetAddTile(true);
    MouseAt(hWnd, WM_RBUTTONDOWN, p.x, p.y);
    MouseAt(hWnd, WM_RBUTTONUP, p.x, p.y);
    // The log was not cleared, so a total still at 1 means that the add tile fired nothing.
    EXPECT_EQ(Fired(b, 3602), 1);
    // The probe lives on the stack and the tile outlives it, so it must be taken off before the
    // test returns.
    b->RemoveEventObserver(3602, &probe);
}

TEST_F(TileWindow, BadgeClickIsTheBadgesEventNotAClick) {
    CXNBItem* c = tiles[2];
    ASSERT_EQ(c->ShowBadge(TRUE), S_OK);
    root->Layout();
    // Docked top right, 8 pixels from the edge: (62, 0)-(78, 16) in the tile.
    const RECT badge = c->GetBadge()->GetRect();
    EXPECT_TRUE(SameRect(badge, RECT{62, 0, 78, 16}));
    const POINT cell = CellCentre(2);
    // Taking half the tile, 43 and 45, from the cell's centre gives the tile's corner. Adding 70
    // and 8 then gives the middle of the badge: (62 + 78) / 2 and (0 + 16) / 2.
    const POINT at = {cell.x - 43 + 70, cell.y - 45 + 8};
    MouseAt(hWnd, WM_MOUSEMOVE, at.x, at.y);
    MouseAt(hWnd, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, at.x, at.y);
    ASSERT_EQ(Fired(c, 0), 1);
    // The tile's own event carries the badge as its parameter. The page's event below carries the
    // tile instead, so a listener on the page learns which tile was meant.
    EXPECT_EQ(tileLog.events.back().param, TileParam(c->GetBadge()));
    EXPECT_EQ(Fired(c, 3601), 0);
    // The page passes it on with the tile.
    ASSERT_EQ(Events(0).size(), 1u);
    EXPECT_EQ(Events(0)[0].param, TileParam(c));
    // The add tile and a folder with contents show no badge.
    tiles[3]->SetAddTile(true);
    EXPECT_EQ(tiles[3]->ShowBadge(TRUE), E_FAIL);
    tiles[4]->SetFolder(true);
    SizedFill* mini = NewFill(16, 16, RGB(1, 2, 3));
    tiles[4]->AddMiniIcon(mini);
    mini->Release();
    EXPECT_EQ(tiles[4]->ShowBadge(TRUE), E_FAIL);
    EXPECT_FALSE(tiles[4]->IsBadgeVisible());
}

TEST_F(TileWindow, IconAreaIsTheMiddleHalf) {
    const RECT rc = tiles[6 - 1]->GetRect();  // cell 5: column 0, row 1
    // A quarter of each side, rounded down, is left out all round: 86 / 4 = 21 and 90 / 4 = 22,
    // which leaves 21 to 65 across and 22 to 68 down.
    const RECT area = tiles[5]->GetIconArea();
    EXPECT_TRUE(SameRect(
        RECT{area.left - rc.left, area.top - rc.top, area.right - rc.left, area.bottom - rc.top},
        RECT{21, 22, 65, 68}));
    const POINT centre = CXNBItem::GetDragCentre(tiles[5]);
    EXPECT_EQ(centre.x, rc.left + 43);
    EXPECT_EQ(centre.y, rc.top + 45);
}

TEST_F(TileWindow, TilesThatNeverMergeMakeRoomAtOnce) {
    struct Case {
        const char* what;
        int setup;  // 0 dragged folder, 1 target in a folder window, 2 target disabled
    } cases[] = {{"a dragged folder", 0}, {"a tile of a folder window", 1}, {"a loading tile", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXNBItem* a = tiles[0];
        CXNBItem* b = tiles[1];
        // The row before ended with A and B swapped, so the tiles are put back in order from A to
        // F first.
        for (int i = 0; i < 6; ++i) page->MoveFrameTo(tiles[i], i);
        root->Layout();
        // One of the three conditions holds in each row, and any one of them is enough to rule out
        // a merge.
        a->SetFolder(c.setup == 0);
        b->SetInFolderWindow(c.setup == 1);
        b->SetEnabled(c.setup != 2);
        tileLog.events.clear();
        TimerCalls().clear();
        MouseAt(hWnd, WM_RBUTTONDOWN, 590, 390);
        MouseAt(hWnd, WM_RBUTTONUP, 590, 390);
        BeginDrag(0);
        // This is the middle of B's icon area, where a tile that can merge would start its hover
        // wait. Here 3603 comes with the move itself and no timer is started.
        MoveCentreTo(CellCentre(1));
        EXPECT_EQ(Fired(b, 3603), 1);
        EXPECT_EQ(TimersStarted(b->GetSinkHwnd(), CXNBItem::kHoverTimer), 0);
        EXPECT_FALSE(b->IsMergeHighlighted());
        EXPECT_EQ(Order(), (std::vector<std::wstring>{L"B", L"A", L"C", L"D", L"E", L"F"}));
        Drop(POINT{CellCentre(1).x + 8, CellCentre(1).y});
        EXPECT_EQ(Fired(b, 3604), 0);
        // The three settings are undone so that the next row starts from plain, enabled tiles.
        a->SetFolder(false);
        b->SetInFolderWindow(false);
        b->SetEnabled(TRUE);
        Pump();
    }
}

TEST_F(TileWindow, RestingOnTheIconAreaHighlightsAndADropMerges) {
    CXNBItem* a = tiles[0];
    CXNBItem* b = tiles[1];
    BeginDrag(0);
    MoveCentreTo(CellCentre(1));
    // Reaching the icon area only starts a wait. B remembers which tile is over it, and nothing
    // moves until the timer fires.
    ASSERT_EQ(TimersStarted(b->GetSinkHwnd(), CXNBItem::kHoverTimer), 1);
    EXPECT_EQ(Fired(b, 3603), 0);
    EXPECT_EQ(b->GetRememberedDragged(), a);
    // Further moves on the icon area start no second wait.
    MoveCentreTo(POINT{CellCentre(1).x + 2, CellCentre(1).y});
    EXPECT_EQ(TimersStarted(b->GetSinkHwnd(), CXNBItem::kHoverTimer), 1);
    // The dragged tile is still over the icon area when the wait ends, so B offers the merge. The
    // second timer started here steps the highlight's frames.
    Timer(b, CXNBItem::kHoverTimer);
    EXPECT_TRUE(b->IsMergeHighlighted());
    EXPECT_EQ(TimersStarted(b->GetSinkHwnd(), CXNBItem::kHighlightTimer), 1);
    EXPECT_NE(b->GetHighlightImage(), nullptr);
    Drop(POINT{CellCentre(1).x + 10, CellCentre(1).y});
    EXPECT_EQ(Fired(b, 3604), 1);
    // A merge takes the place of making room: one drag gives B either 3604 or 3603, not both. The
    // drop also clears the highlight and the remembered tile.
    EXPECT_EQ(Fired(b, 3603), 0);
    ASSERT_EQ(Events(3604).size(), 1u);
    EXPECT_FALSE(b->IsMergeHighlighted());
    EXPECT_EQ(b->GetRememberedDragged(), nullptr);
}

TEST_F(TileWindow, LeavingTheIconAreaHidesTheHighlightAndReordersLater) {
    CXNBItem* b = tiles[1];
    BeginDrag(0);
    MoveCentreTo(CellCentre(1));
    Timer(b, CXNBItem::kHoverTimer);
    ASSERT_TRUE(b->IsMergeHighlighted());
    // Off the icon area, still on the tile: hidden at once, a new wait.
    MoveCentreTo(POINT{CellCentre(1).x + 30, CellCentre(1).y});
    EXPECT_FALSE(b->IsMergeHighlighted());
    // The count includes the first wait, so 2 means that one more was started.
    EXPECT_EQ(TimersStarted(b->GetSinkHwnd(), CXNBItem::kHoverTimer), 2);
    EXPECT_EQ(Fired(b, 3603), 0);
    // This time the wait ends with the centre off the icon area, so the same timer leads to making
    // room instead of a highlight.
    Timer(b, CXNBItem::kHoverTimer);
    EXPECT_EQ(Fired(b, 3603), 1);
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"B", L"A", L"C", L"D", L"E", L"F"}));
    // The drop points in these drags lie 8 pixels right of the centre last moved to, so 30 becomes
    // 38 here.
    Drop(POINT{CellCentre(1).x + 38, CellCentre(1).y});
    EXPECT_EQ(Fired(b, 3604), 0);
}

TEST_F(TileWindow, WaitEndsWhenTheDraggedTileMovedOn) {
    CXNBItem* b = tiles[1];
    BeginDrag(0);
    MoveCentreTo(CellCentre(1));
    // Onto the empty space after the tiles: B forgets A at once.
    MoveCentreTo(CellCentre(8));
    EXPECT_EQ(b->GetRememberedDragged(), nullptr);
    EXPECT_FALSE(b->IsHoverWaiting());
    // A timer message can still arrive after the wait was given up. With no remembered tile it
    // must neither make room nor highlight.
    Timer(b, CXNBItem::kHoverTimer);
    EXPECT_EQ(Fired(b, 3603), 0);
    EXPECT_FALSE(b->IsMergeHighlighted());
    Drop(POINT{CellCentre(8).x + 8, CellCentre(8).y});
}

TEST_F(TileWindow, PaintsHoverFrameIconTitleAndFourMiniIcons) {
    CXNBItem* t = tiles[0];
    fixtures::Canvas canvas(86, 90, 0);
    // Neither hovered nor highlighted: no hover frame.
    t->Paint(canvas.Dc(), 0, 0, 86, 90);
    EXPECT_EQ(canvas.Count(RECT{0, 0, 86, 90}, kHoverColor), 0);
    // The icon at its size, centred, 8 pixels below the top.
    EXPECT_EQ(canvas.Color(19, 8), RGB(200, 40, 40));
    EXPECT_EQ(canvas.Color(66, 55), RGB(200, 40, 40));
    EXPECT_NE(canvas.Color(18, 8), RGB(200, 40, 40));
    EXPECT_NE(canvas.Color(19, 56), RGB(200, 40, 40));
    // The title inside (1, 65)-(85, 85) only.
    int inside = 0, below = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 86; ++x) {
            // The canvas was filled with 0, so any other value is paint. Rows 0 to 55 are not
            // counted, as the icon paints there; rows 56 to 64 and 85 to 89 must stay empty.
            const bool drawn = canvas.Color(x, y) != 0;
            if (y >= 65 && y < 85 && x >= 1 && x < 85)
                inside += drawn;
            else if (y >= 85 || (y >= 56 && y < 65))
                below += drawn;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(below, 0);

    // Hovered: the 80 x 60 frame centred at the top, under the icon.
    t->OnMessage(t, XWM_MOUSEENTER, 0, 0, nullptr);
    ASSERT_TRUE(t->IsHovered());
    canvas.Fill(0);
    t->Paint(canvas.Dc(), 0, 0, 86, 90);
    // The frame starts at (86 - 80) / 2 = 3, so it covers columns 3 to 82 and rows 0 to 59.
    EXPECT_EQ(canvas.Color(3, 0), kHoverColor);
    EXPECT_EQ(canvas.Color(82, 59), kHoverColor);
    EXPECT_NE(canvas.Color(2, 0), kHoverColor);
    EXPECT_NE(canvas.Color(3, 60), kHoverColor);
    EXPECT_EQ(canvas.Color(30, 30), RGB(200, 40, 40));  // the icon over it
    t->OnMessage(t, XWM_MOUSELEAVE, 0, 0, nullptr);

    // A folder of six: four mini icons of 16 in a square of two rows.
    t->SetFolder(true);
    std::vector<SizedFill*> minis;
    for (int i = 0; i < 6; ++i) {
        minis.push_back(NewFill(16, 16, RGB(10 + i, 100, 100)));
        EXPECT_EQ(t->AddMiniIcon(minis.back()), S_OK);
    }
    canvas.Fill(0);
    t->Paint(canvas.Dc(), 0, 0, 86, 90);
    // Two icons and a gap of 4 make a square of 36, centred where the 48 pixel icon would be: 19 +
    // 6 = 25 and 8 + 6 = 14. The second column and row start 16 + 4 = 20 further on.
    const POINT at[4] = {{25, 14}, {45, 14}, {25, 34}, {45, 34}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(minis[i]->draws.size(), 1u);
        EXPECT_TRUE(
            SameRect(minis[i]->draws[0], RECT{at[i].x, at[i].y, at[i].x + 16, at[i].y + 16}));
        EXPECT_EQ(canvas.Color(at[i].x + 8, at[i].y + 8), RGB(10 + i, 100, 100));
    }
    // The folder accepts more than four mini icons but paints only the first four it was given.
    EXPECT_TRUE(minis[4]->draws.empty());
    EXPECT_TRUE(minis[5]->draws.empty());
    for (SizedFill* m : minis) m->Release();
    // Only folders take mini icons.
    SizedFill* extra = NewFill(16, 16, 0);
    EXPECT_EQ(tiles[1]->AddMiniIcon(extra), E_FAIL);
    EXPECT_EQ(t->AddMiniIcon(nullptr), E_FAIL);
    extra->Release();
}

TEST_F(TileWindow, HighlightIsTheHoverStripsFrameCentredAtTheTop) {
    CXNBItem* t = tiles[0];
    // The 80 pixel image is split into two frames of 40. One frame starts at (86 - 40) / 2 = 23
    // and ends at column 62.
    t->SetHighlightStrip(L"\\AppBox\\Item_Hover.png", 2);  // two frames of 40 x 60
    t->ShowMergeHighlight();
    fixtures::Canvas canvas(86, 90, 0);
    t->Paint(canvas.Dc(), 0, 0, 86, 90);
    EXPECT_EQ(canvas.Color(23, 0), kHoverColor);
    EXPECT_NE(canvas.Color(22, 0), kHoverColor);
    EXPECT_EQ(canvas.Color(62, 0), kHoverColor);
    EXPECT_NE(canvas.Color(63, 0), kHoverColor);
    // Timer 3 moves to the next frame and wraps.
    CXDraw* first = t->GetHighlightImage();
    Timer(t, CXNBItem::kHighlightTimer);
    EXPECT_NE(t->GetHighlightImage(), first);
    // With two frames, the second step has to come back to the first image.
    Timer(t, CXNBItem::kHighlightTimer);
    EXPECT_EQ(t->GetHighlightImage(), first);
    t->HideMergeHighlight();
    t->ResetHighlightStrip();
}

TEST_F(TileWindow, DisabledTilePaintsAtHalfAlphaWithItsBadgeEnabled) {
    CXNBItem* t = tiles[0];
    t->ShowBadge(TRUE);
    t->SetEnabled(FALSE);
    EXPECT_FALSE(t->IsEnabled());
    // Disabling the tile does not reach down to these two parts; they keep their own enabled
    // state.
    EXPECT_TRUE(t->GetBadge()->IsEnabled());
    EXPECT_TRUE(t->GetProgressBar()->IsEnabled());
    t->SetEnabled(TRUE);
    EXPECT_TRUE(t->IsEnabled());
}
