/*
 * Sends mouse and keyboard messages to a grid page of six tiles in a real window and checks what
 * the page reports, how it orders its tiles and where they end up. A drag runs in a fixed order:
 * BeginDrag presses on a tile, moves carry it, and Drop releases it. Renaming goes through the
 * page's editor, a pop-up with its own edit control, and 3803 reports its end. The fixture's log
 * starts empty, so event counts cover the test alone, while observers local to a test are removed
 * before they leave scope.
 */
#include "OSVersion.h"
#include "PageWindowFixture.h"
#include "childwnd/XLayerEdit.h"

namespace {

class GridPageWindow : public PageWindow {
protected:
    // Moves the cursor with the button down and returns the side that the page reports, or 0 when
    // the move adds no 1301 event. GetDragDirection is read only after a new event, so a value
    // left from an earlier move cannot pass for a fresh one. The param check ties it to a drag of
    // tiles[0].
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
    // The cases share one drag and run in order. (9, 9) follows (9, 200) and must report 1 again,
    // so a move that stays outside still fires 1301.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DirectionAt(c.at), c.direction);
    }
    // A folder window bounds the drag by its content area instead.
    CXFrame* content = new CXFrame;
    // Root coordinates are client coordinates here, so x = 99 is one pixel left of this frame
    // though 89 pixels inside the page, whose left edge is 10.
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
        // Restores A to F from the front: once tile i is at index i, later moves insert behind it
        // and leave it there.
        for (int i = 0; i < 6; ++i) page->MoveFrameTo(tiles[i], i);
        root->Layout();
        records.clear();
        MouseAt(hWnd, WM_RBUTTONDOWN, 590, 390);
        MouseAt(hWnd, WM_RBUTTONUP, 590, 390);
        CXNBItem* dragged = tiles[c.from];
        dragged->SetFolder(true);  // a folder makes room at once, without a wait
        BeginDrag(c.from);
        MoveCentreTo(CellCentre(c.onto));
        // The order changes while the tile is still held, so it is checked before the drop.
        EXPECT_EQ(Order(), c.order);
        // Into the gap under the row: nothing answers at the drop.
        const POINT gap = {CellCentre(c.onto).x, CellCentre(c.onto).y + 53};
        // The point is 53 below the cell's centre, half the cell's 90 plus half the gap of 16, so
        // it lies midway between two rows.
        MoveCentreTo(gap);
        Drop(POINT{gap.x + 8, gap.y});
        dragged->SetFolder(false);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].item, dragged);
        EXPECT_EQ(records[0].oldIndex, c.oldIndex);
        EXPECT_EQ(records[0].newIndex, c.newIndex);
        // Messages are served before the position is read. Index 1 gives 5 + 92 = 97, while index
        // 5 wraps to the first column of the second row and gives 5.
        Pump();
        EXPECT_EQ(dragged->GetRect().left, 5 + 92 * (c.newIndex % 5));
    }
    page->RemoveEventObserver(1300, &drops);
}

// A tile never appended to the page, a null or a tile paired with itself is refused with E_FAIL,
// and the page keeps its six tiles.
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
    // Cell 8 is column 3 of the second row, counted from 0, while F at index 5 is the last tile,
    // so no tile lies there to give way.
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

namespace {

// Sends rather than posts, so the edit control has handled the character when this returns and the
// text can be checked at once.
void TypeChar(HWND edit, wchar_t c) {
    SendMessageW(edit, WM_CHAR, c, 1);
}

// Reads the renamed tile's typed text while 3803 is delivered.
struct RenameProbe : IEventObserver {
    // Takes the text during delivery, since the tile has lost its editor once the rename is over.
    // tiles[i] and texts[i] come from the same event.
    int OnFrameEvent(int id, CXFrame*, int param) override {
        if (id != 3803) return 0;
        CXNBItem* tile = reinterpret_cast<CXNBItem*>(static_cast<INT_PTR>(param));
        tiles.push_back(tile);
        texts.push_back(tile->GetEditorText());
        return 0;
    }
    int OnElementEvent(int, CXElement*, int) override { return 0; }
    std::vector<CXNBItem*> tiles;
    std::vector<std::wstring> texts;
};

}  // namespace

TEST_F(GridPageWindow, EnterEndsTheRenameWithOne3803) {
    RenameProbe probe;
    page->AddEventObserver(3803, &probe);
    CXNBItem* c = tiles[2];
    ASSERT_EQ(page->BeginRename(c), S_OK);
    CXLayerEdit* editor = page->GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(c->GetTitleEditor(), editor);
    EXPECT_EQ(page->GetRenameTarget(), c);
    EXPECT_EQ(editor->GetText(), L"C");
    // Docked over the title: the tile's width less 1 on each side, 6 above
    // the bottom, 20 high; the pop-up lies over it.
    EXPECT_TRUE(SameRect(editor->GetRect(), RECT{1, 64, 85, 84}));
    RECT popup;
    GetWindowRect(editor->GetPopupHwnd(), &popup);
    EXPECT_TRUE(SameRect(popup, editor->GetScreenRect()));
    EXPECT_TRUE(IsWindowVisible(editor->GetPopupHwnd()));
    HWND edit = editor->GetEditHwnd();
    ASSERT_NE(edit, nullptr);
    TypeChar(edit, L'X');  // replaces the selected title
    TypeChar(edit, L'Y');
    EXPECT_EQ(editor->GetText(), L"XY");
    EXPECT_TRUE(probe.tiles.empty());
    TypeChar(edit, VK_RETURN);
    ASSERT_EQ(probe.tiles.size(), 1u);
    EXPECT_EQ(probe.tiles[0], c);
    EXPECT_EQ(probe.texts[0], L"XY");
    EXPECT_EQ(c->GetTitleEditor(), nullptr);
    EXPECT_EQ(page->GetRenameTarget(), nullptr);
    EXPECT_FALSE(IsWindowVisible(editor->GetPopupHwnd()));
    // The page passes the editor's events on with the editor.
    ASSERT_FALSE(Events(3803).empty());
    // Losing the focus also ends a rename, so the count is taken again after pending messages to
    // show that the end is reported once.
    Pump();
    EXPECT_EQ(probe.tiles.size(), 1u);
    page->RemoveEventObserver(3803, &probe);
}

TEST_F(GridPageWindow, TheEditorTakesThirtyCharactersCentred) {
    ASSERT_EQ(page->BeginRename(tiles[0]), S_OK);
    HWND edit = page->GetEditor()->GetEditHwnd();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & 0x81, 0x81);  // ES_CENTER | ES_AUTOHSCROLL
    // The first letter replaces the selected title, thirty fit, and the thirty-first is dropped.
    for (int i = 0; i < 31; ++i) TypeChar(edit, wchar_t(L'a' + i % 26));
    EXPECT_EQ(page->GetEditor()->GetText().size(), 30u);
    const RECT gaps = page->GetEditor()->GetEdit()->GetGaps();
    EXPECT_TRUE(SameRect(gaps, RenameEditorGaps(GetOSVersionCode())));
    SetFocus(hWnd);
}

// The gaps depend on the version code passed in, so both sets can be checked on whatever system
// runs the tests.
TEST(RenameEditor, GapsByWindowsVersion) {
    EXPECT_TRUE(SameRect(RenameEditorGaps(kOSWinXP), RECT{1, 4, 1, 3}));
    EXPECT_TRUE(SameRect(RenameEditorGaps(kOSWin2003), RECT{1, 4, 1, 3}));
    EXPECT_TRUE(SameRect(RenameEditorGaps(kOSVista), RECT{1, 1, 1, 1}));
    EXPECT_TRUE(SameRect(RenameEditorGaps(kOSWin81), RECT{1, 1, 1, 1}));
}

// Switching tiles ends the first rename silently and shows the new tile's title in the page's
// editor; losing the focus, by contrast, reports the end with 3803.
TEST_F(GridPageWindow, ARenameOnAnotherTileEndsTheFirstWithoutAnEvent) {
    RenameProbe probe;
    page->AddEventObserver(3803, &probe);
    ASSERT_EQ(page->BeginRename(tiles[0]), S_OK);
    EXPECT_EQ(page->BeginRename(tiles[0]), S_OK);  // the same tile: nothing
    ASSERT_EQ(page->BeginRename(tiles[1]), S_OK);
    EXPECT_TRUE(probe.tiles.empty());
    EXPECT_EQ(tiles[0]->GetTitleEditor(), nullptr);
    EXPECT_EQ(tiles[1]->GetTitleEditor(), page->GetEditor());
    EXPECT_EQ(page->GetEditor()->GetText(), L"B");
    // A click elsewhere takes the focus: the rename ends.
    SetFocus(hWnd);
    ASSERT_EQ(probe.tiles.size(), 1u);
    EXPECT_EQ(probe.tiles[0], tiles[1]);
    page->RemoveEventObserver(3803, &probe);
}

TEST_F(GridPageWindow, TheTitleIsNotPaintedUnderTheEditor) {
    fixtures::Canvas canvas(86, 90, 0);
    CXNBItem* t = tiles[3];
    ASSERT_EQ(page->BeginRename(t), S_OK);
    t->Paint(canvas.Dc(), 0, 0, 86, 90);
    int drawn = 0;
    // Each pixel of the title strip must keep the canvas's 0; a single drawn pixel would count,
    // whatever its colour.
    for (int y = 65; y < 85; ++y)
        for (int x = 1; x < 85; ++x) drawn += canvas.Color(x, y) != 0;
    EXPECT_EQ(drawn, 0);
    SetFocus(hWnd);
    EXPECT_EQ(t->GetTitleEditor(), nullptr);
    EXPECT_EQ(page->BeginRename(nullptr), E_FAIL);
    // The focus change has already ended the rename, so there is none left to end.
    EXPECT_EQ(page->EndRename(), E_FAIL);
    // A tile off any page has no editor to take.
    CXNBItem* loose = NewTile(L"L", 77, RGB(7, 7, 7));
    EXPECT_EQ(loose->PlaceTitleEditor(TRUE), E_FAIL);
    loose->Release();
}
