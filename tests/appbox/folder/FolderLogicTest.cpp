// The folder logic through the folder window's tiles and commands: starting
// a child and the question when it cannot start, the badge's deletion after
// the tile's event chain, reordering, renaming, the item menu's moves and
// deletion, and moving a child out to the app page, the last one taking the
// folder with it.
#include "FolderWndFixture.h"

#include "menus/MenuCommands.h"

namespace {

// Each test scripts a folder into the fake manager, opens it in the real folder window and then
// acts as the user would, by firing events on tiles and the page or by running menu commands on
// the logic. Results are read from three places: the manager's call log and lists, the recorded
// notifications, and the tiles on the page. Items have to be added before Open or ShowAppPage,
// because both fill their tiles from the manager. Deletions are posted, so their effects are
// checked only after PumpPending. Events and notifications carry an int, so AsParam packs a
// pointer into one for firing and for comparing.
int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}

TEST_F(FolderWndTest, AChildStartsAndHidesAllOrAsksAndOnlyOkDeletesItLater) {
    NotifyRecorder notes({L"OnAllHide", L"OnLoadRecommend"});
    // The children get ids counted up from the folder's, here 101, 102 and 103.
    AddFolder(100, 3);
    Open(100);
    Tile(102)->FireEvent(CXNBItem::kClickEvent, 0);
    EXPECT_EQ((std::vector<std::wstring>{L"Run 102"}), m_fake.Calls(L"Run"));
    EXPECT_EQ(1, notes.Count(L"OnAllHide"));

    // A start that reports FALSE is what brings up the question.
    m_fake.Item(103)->runResult = FALSE;
    BoxAnswers() = {2, 1};
    // Cancel (2) has to come before OK (1): the tile must survive the first pass to be clicked
    // again in the second.
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        Tile(103)->FireEvent(CXNBItem::kClickEvent, 0);
        // Fatal on purpose, since back() on an empty list is undefined.
        ASSERT_FALSE(AskedBoxes().empty());
        const AskedBox& box = AskedBoxes().back();
        EXPECT_EQ(1, box.flags);
        EXPECT_EQ(L"Tavrin", box.caption);
        EXPECT_EQ(L"确定", box.ok);
        EXPECT_EQ(L"取消", box.cancel);
        EXPECT_EQ(FolderHwnd(), box.owner);
        EXPECT_NE(std::wstring::npos, box.text.find(L"是否删除该图标？"));
        // Nothing goes inside the click.
        EXPECT_EQ(0, m_fake.CountCalls(L"RemoveItem"));
        PumpPending();
        // The log is not cleared between passes, so the count is 0 after Cancel and 1 after OK.
        EXPECT_EQ(answer == 1 ? 1 : 0, m_fake.CountCalls(L"RemoveItem 103"));
        EXPECT_EQ(answer == 1, Tile(103) == nullptr);
    }
    // Still the one from child 102: a child that fails to start does not hide the windows.
    EXPECT_EQ(1, notes.Count(L"OnAllHide"));
    EXPECT_EQ(1, notes.Count(L"OnLoadRecommend"));
    EXPECT_EQ((std::vector<DWORD>{101, 102}), m_fake.Item(100)->children);
}

TEST_F(FolderWndTest, TheBadgeDeletesAfterTheTilesEventChainAndTheEmptiedFolderStays) {
    NotifyRecorder notes({L"OnLoadRecommend"});
    AddFolder(100, 1);
    Open(100, 1);
    CXNBItem* tile = Tile(101);
    ASSERT_TRUE(tile->IsBadgeVisible());
    // Our own reference keeps the tile alive once the page lets it go, so that its parent can
    // still be read below. The Release at the end of the test pairs with it.
    tile->AddRef();
    // The badge's click as the tile fires it: the tile is still there when
    // its event chain returns.
    tile->FireEvent(CXNBItem::kBadgeEvent, AsParam(tile->GetBadge()));
    EXPECT_EQ(tile, Tile(101));
    EXPECT_EQ(0, m_fake.CountCalls(L"RemoveItem"));
    PumpPending();
    EXPECT_EQ((std::vector<std::wstring>{L"RemoveItem 101"}), m_fake.Calls(L"RemoveItem"));
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
    EXPECT_EQ(nullptr, Tile(101));
    // The tile was really detached from the page, not merely no longer found by its id.
    EXPECT_EQ(nullptr, tile->GetParentFrame());
    EXPECT_EQ(1, notes.Count(L"OnLoadRecommend"));
    // The folder stays, empty, and so does the window.
    EXPECT_NE(nullptr, m_fake.Item(100));
    EXPECT_TRUE(m_fake.Item(100)->children.empty());
    EXPECT_TRUE(IsWindowVisible(FolderHwnd()));
    tile->Release();
}

TEST_F(FolderWndTest, ADropOnThePageMovesTheChildInTheFolderWithoutSaving) {
    AddFolder(100, 4);
    Open(100);
    CXNBPage* page = Folder()->GetPage();
    CXNBItem* tile = Tile(101);
    // The page's drop after it put the tile third.
    page->MoveFrameTo(tile, 2);
    // Tile, old index, new index. The new index counts with the tile already taken out: 101 leaves
    // 102, 103, 104 and goes in at 2, giving 102, 103, 101, 104.
    DragDropRecord record = {tile, 0, 2};
    page->FireEvent(CDragContainer::kDropEvent, AsParam(&record));
    EXPECT_EQ((std::vector<std::wstring>{L"MoveChild 100 101 2"}), m_fake.Calls(L"MoveChild"));
    EXPECT_EQ((std::vector<DWORD>{102, 103, 101, 104}), m_fake.Item(100)->children);
    EXPECT_EQ((std::vector<int>{102, 103, 101, 104}), TileIds());
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));
    EXPECT_EQ(nullptr, Folder()->GetDraggedTile());
    // Saved with the closing.
    Folder()->AnimateHide();
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
}

TEST_F(FolderWndTest, ARenameTypedInATileRenamesTheChildOnlyToANewNameWhileItIsThere) {
    AddFolder(100, 2);
    Open(100);
    CXNBPage* page = Folder()->GetPage();
    struct Case {
        const wchar_t* typed;
        bool vanished;
        const wchar_t* title;
        int saves;
    };
    // The rows run in order on one folder and build on each other: the third renames the child to
    // Editor, so the fourth expects Editor to stay.
    const Case cases[] = {
        {L"Child1", false, L"Child1", 0},
        {L"", false, L"Child1", 0},
        {L"Editor", false, L"Editor", 1},
        {L"Gone", true, L"Editor", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Makes the counts below belong to this row alone.
        m_fake.calls.clear();
        Folder()->GetLogic().RunItemCommand(kItemCmdRename, Tile(101));
        ASSERT_EQ(Tile(101), page->GetRenameTarget());
        page->GetEditor()->SetText(c.typed);
        // The child leaves the manager's list while the editor is open, though its tile is still
        // on the page. Ending the edit must then change neither the name nor the tile.
        if (c.vanished) m_fake.Item(100)->children = {102};
        page->EndRename();
        EXPECT_EQ(c.title, Tile(101)->GetTitle());
        EXPECT_EQ(c.saves, m_fake.CountCalls(L"Save"));
        EXPECT_EQ(c.saves, m_fake.CountCalls(L"SetName"));
    }
}

TEST_F(FolderWndTest, TheItemMenusCommandsMoveActRenameAndDelete) {
    NotifyRecorder notes({L"OnLoadRecommend", L"OnChangeEdit"});
    // Ten children make four rows, 4 * 120 + 20 = 500 high, which is more than the three rows in
    // view, so the moves below have something to scroll.
    AddFolder(100, 10);
    Open(100);
    CLogicFolder& logic = Folder()->GetLogic();
    CXScrollFrame* scroll = Folder()->GetScrollFrame();

    logic.RunItemCommand(kItemCmdMoveLast, Tile(102));
    EXPECT_EQ((std::vector<std::wstring>{L"MoveChild 100 102 9"}), m_fake.Calls(L"MoveChild"));
    EXPECT_EQ(102, TileIds().back());
    // Unlike a drop on the page, a move from the menu saves at once.
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
    // The view went to the end: the content's bottom meets the view's.
    EXPECT_EQ(500 - scroll->GetHeight(), scroll->GetScrollBar()->GetPos());
    logic.RunItemCommand(kItemCmdMoveFirst, Tile(102));
    EXPECT_EQ(102, TileIds().front());
    EXPECT_EQ(2, m_fake.CountCalls(L"Save"));
    EXPECT_EQ(0, scroll->GetScrollBar()->GetPos());
    EXPECT_EQ(102, static_cast<int>(m_fake.Item(100)->children.front()));

    logic.RunItemCommand(kItemCmdRun, Tile(105));
    EXPECT_EQ((std::vector<std::wstring>{L"Run 105"}), m_fake.Calls(L"Run"));
    logic.RunItemCommand(kItemCmdAction, Tile(106));
    EXPECT_EQ((std::vector<std::wstring>{L"DoAction 106"}), m_fake.Calls(L"DoAction"));
    logic.RunItemCommand(kItemCmdRename, Tile(107));
    EXPECT_EQ(Tile(107), Folder()->GetPage()->GetRenameTarget());
    // Ends the edit with the title untouched, so nothing is renamed before the next command.
    Folder()->GetPage()->EndRename();

    m_fake.calls.clear();
    logic.RunItemCommand(kItemCmdDelete, Tile(108));
    // From the message loop: the tile is still in its right click.
    EXPECT_NE(nullptr, Tile(108));
    PumpPending();
    // The whole log is compared, so the order counts too: the item is gone before the list is
    // saved.
    EXPECT_EQ((std::vector<std::wstring>{L"RemoveItem 108", L"Save"}), m_fake.calls);
    EXPECT_EQ(nullptr, Tile(108));
    EXPECT_EQ(1, notes.Count(L"OnLoadRecommend"));

    logic.RunBlankCommand(kBlankCmdEditMode);
    EXPECT_EQ(1, notes.Count(L"OnChangeEdit"));
    EXPECT_TRUE(Folder()->IsEditMode());
}

TEST_F(FolderWndTest, AChildMovedOutByTheMenuGoesFirstOnTheCurrentPageAndTakesThatPlace) {
    for (int i = 1; i <= 3; ++i) m_fake.AddProgram(DWORD(i), L"App" + std::to_wstring(i));
    AddFolder(100, 2);
    // Comes after the items are added, as the page is filled from the manager here: 1, 2, 3, then
    // folder 100.
    ShowAppPage();
    NotifyRecorder notes({L"OnUpdateIcon", L"OnRemoveOut", L"OnDeleteApp"});
    Open(100);
    CXNBItem* tile = Tile(102);
    m_fake.calls.clear();
    Folder()->GetLogic().RunItemCommand(kItemCmdMoveOut, tile);
    EXPECT_EQ(1, m_fake.CountCalls(L"RemoveFromFolder 100 102"));
    EXPECT_EQ(nullptr, Tile(102));
    EXPECT_EQ((std::vector<int>{101}), TileIds());
    // The same object moves from the folder's page to the app page; no new tile is built for the
    // child.
    ASSERT_EQ(tile, PageTile(102));
    EXPECT_EQ(0, Grid()->IndexOf(tile));
    EXPECT_EQ(-1, tile->GetHoldingFolderId());
    EXPECT_FALSE(tile->IsInFolderWindow());
    EXPECT_EQ((std::vector<std::wstring>{L"OnUpdateIcon", L"OnRemoveOut"}), notes.Names());
    EXPECT_EQ(AsParam(tile), notes.entries[1].param);
    // The manager put it beside its folder; it takes its page place, saved
    // with the next save.
    EXPECT_EQ((std::vector<std::wstring>{L"MoveItem 102 0"}), m_fake.Calls(L"MoveItem"));
    EXPECT_EQ((std::vector<DWORD>{102, 1, 2, 3, 100}), m_fake.TopIds());
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));
    EXPECT_TRUE(IsWindowVisible(FolderHwnd()));
    // Child 101 is still inside, so the folder is not given up.
    EXPECT_EQ(0, notes.Count(L"OnDeleteApp"));
}

TEST_F(FolderWndTest, TheLastChildOutClosesTheWindowAndTheFolderGoes) {
    m_fake.AddProgram(1, L"App1");
    AddFolder(100, 1);
    ShowAppPage();
    NotifyRecorder notes({L"OnDeleteApp", L"OnUpdateIcon"});
    Open(100);
    // Drops the frames of the opening zoom, so that any pop-up update found below comes from the
    // closing.
    LayeredUpdates().clear();
    Folder()->GetLogic().RunItemCommand(kItemCmdMoveOut, Tile(101));
    EXPECT_FALSE(IsWindowVisible(FolderHwnd()));
    EXPECT_FALSE(PopUpUpdates().empty()) << "closed with the zoom";
    ASSERT_EQ(1, notes.Count(L"OnDeleteApp"));
    EXPECT_EQ(100, notes.entries.back().param);
    EXPECT_EQ(1, m_fake.CountCalls(L"RemoveItem 100"));
    EXPECT_EQ(nullptr, PageTile(100));
    ASSERT_NE(nullptr, PageTile(101));
    // The list was 1, 100. The child takes the first place and the folder drops out, which leaves
    // 101, 1.
    EXPECT_EQ((std::vector<DWORD>{101, 1}), m_fake.TopIds());
}

TEST_F(FolderWndTest, AFailingRemoveFromFolderLeavesTheChildInTheFolder) {
    m_fake.AddProgram(1, L"App1");
    AddFolder(100, 2);
    ShowAppPage();
    NotifyRecorder notes({L"OnRemoveOut", L"OnDeleteApp"});
    Open(100);
    // The manager now refuses the removal, and the tile, its folder id, the app page and the
    // notifications must all stay as they were.
    m_fake.removeFromFolderResult = FALSE;
    Folder()->GetLogic().RunItemCommand(kItemCmdMoveOut, Tile(101));
    ASSERT_NE(nullptr, Tile(101));
    EXPECT_EQ(100, Tile(101)->GetHoldingFolderId());
    EXPECT_TRUE(Tile(101)->IsInFolderWindow());
    EXPECT_EQ(nullptr, PageTile(101));
    EXPECT_TRUE(notes.entries.empty());
    EXPECT_EQ(0, m_fake.CountCalls(L"MoveItem"));
    // Without a folder manager nothing is asked at all.
    m_fake.HasFolderManager = false;
    // The refused attempt must not count towards the check below.
    m_fake.calls.clear();
    Folder()->GetLogic().RunItemCommand(kItemCmdMoveOut, Tile(101));
    EXPECT_EQ(0, m_fake.CountCalls(L"RemoveFromFolder"));
    EXPECT_NE(nullptr, Tile(101));
}

TEST_F(FolderWndTest, AFolderTileOnThePageOpensItsFolderFromTheTilesCorner) {
    m_fake.AddProgram(1, L"App1");
    AddFolder(100, 3, L"Games");
    ShowAppPage();
    // Taken before the folder opens; the zoom's origin is expected 40 right of and 45 below this
    // corner.
    const RECT r = PageTile(100)->GetScreenRect();
    m_page->GetLogic().RunItem(PageTile(100));
    ASSERT_NE(nullptr, Folder());
    EXPECT_TRUE(IsWindowVisible(FolderHwnd()));
    EXPECT_EQ(100u, Folder()->GetFolderId());
    EXPECT_EQ(r.left + 40, Folder()->GetOrigin().x);
    EXPECT_EQ(r.top + 45, Folder()->GetOrigin().y);
    EXPECT_EQ(L"Games", Folder()->GetTitle());
    EXPECT_EQ(3, Folder()->GetTileCount());
    // Closing refreshes the folder tile with the folder's new name.
    m_fake.Item(100)->m_name = L"Play";
    Folder()->AnimateHide();
    EXPECT_EQ(L"Play", PageTile(100)->GetTitle());
}

}  // namespace
