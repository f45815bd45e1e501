// The page logic's tiles and the user's actions against a scripted app
// manager: rebuild with and without the add tile, items reported changed,
// added twice or missing, folders and icons, merges, renames, progress, run
// failures, failed and removed items.
#include "PageLogicFixture.h"

#include "IconFixtures.h"
#include "controls/XProgressCtrl.h"
#include "fixtures/Canvas.h"
#include "drag/DragContainer.h"
#include "grid/XNBPage.h"
#include "singletons/Singletons.h"

namespace {

// The page's tiles and the manager's item list are checked to stay in step while the logic handles
// manager callbacks, clicks, drops and renames. A test fills the scripted manager, lets
// RebuildPage make the tiles, acts, and then compares TileIds with the log of manager calls.
// Changes to the list are followed by a count of Save calls, as some paths save and others must
// not. Additions from the dialog and deletions after a message box are posted, so they show only
// after PumpPending. The constant is the add tile's id as an int, to compare with TileIds.
const int kAdd = static_cast<int>(kAddTileItemId);

TEST_F(PageLogicTest, EmptyManagerShowsOnlyTheAddTileWhenTheSwitchIsOn) {
    NotifyRecorder notes({L"OnAddApp", L"AppDataInited"});
    SetAddButton(1);
    // The manager's report that its data is ready builds the page. Even an empty list gives the
    // add tile and one AppDataInited.
    EXPECT_EQ(1, m_logic->OnDataInited());
    ASSERT_EQ(std::vector<int>{kAdd}, TileIds());
    CXNBItem* add = Tile(kAddTileItemId);
    EXPECT_EQ(L"添加", add->GetTitle());
    EXPECT_TRUE(add->IsAddTile());
    EXPECT_FALSE(add->IsDragEnabled());
    EXPECT_EQ(1, notes.Count(L"AppDataInited"));
    // The add tile has no item behind it, so running it asks for a new program by notification.
    m_logic->RunItem(add);
    EXPECT_EQ(1, notes.Count(L"OnAddApp"));
    // A second add tile is never made.
    m_logic->AddSpecTile(kAddTileItemId);
    // An id other than the add tile's makes no special tile at all.
    m_logic->AddSpecTile(5);
    EXPECT_EQ(std::vector<int>{kAdd}, TileIds());

    // The switch takes effect at the next rebuild.
    SetAddButton(0);
    m_logic->RebuildPage();
    EXPECT_TRUE(TileIds().empty());
}

TEST_F(PageLogicTest, RebuildFollowsTheManagersOrderAndDropsWhatItCannotResolve) {
    AddPrograms(3);
    // An id that the manager lists but can't resolve to an item.
    m_fake.AddDanglingId(4);
    m_fake.AddProgram(5, L"Five");
    m_fake.MoveItem(5, 0);
    m_logic->RebuildPage();
    EXPECT_EQ((std::vector<int>{5, 1, 2, 3, kAdd}), TileIds());
    EXPECT_EQ(L"App1", Tile(1)->GetTitle());
    // The rebuild takes the broken id out of the manager, but doesn't save for it.
    EXPECT_EQ((std::vector<std::wstring>{L"RemoveItem 4"}), m_fake.Calls(L"RemoveItem"));
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));
}

TEST_F(PageLogicTest, ChangedNewItemsGoBeforeTheAddTileAndTheirPageIsShown) {
    NotifyRecorder notes({L"AppDataInited"});
    // Fifteen items and the add tile still leave the first page in view. The next item, at index
    // 15, falls on the second.
    AddPrograms(15);
    m_logic->RebuildPage();
    ASSERT_EQ(0, Box()->GetCurrentPage());

    // Both an index of -1 and one far past the end mean the end of the items. The add tile must
    // stay last, so the new tile lands one place before it.
    struct Case {
        DWORD id;
        int index;
    } cases[] = {{16, -1}, {17, 99}};
    for (const Case& c : cases) {
        m_fake.AddProgram(c.id, L"New");
        EXPECT_EQ(1, m_logic->OnItemChanged(c.id, c.index));
        std::vector<int> ids = TileIds();
        ASSERT_GE(ids.size(), 2u);
        EXPECT_EQ(static_cast<int>(c.id), ids[ids.size() - 2]);
        EXPECT_EQ(kAdd, ids.back());
        EXPECT_EQ(1, Box()->GetCurrentPage());
    }
    // One save and one notification for each new item.
    EXPECT_EQ(2, m_fake.CountCalls(L"Save"));
    EXPECT_EQ(2, notes.Count(L"AppDataInited"));

    // A known id refreshes its tile; an unknown one changes nothing.
    m_fake.Item(3)->m_name = L"Renamed";
    // The page turns back to the known item's tile, from the second page to the first.
    EXPECT_EQ(1, m_logic->OnItemChanged(3, 0));
    EXPECT_EQ(L"Renamed", Tile(3)->GetTitle());
    EXPECT_EQ(0, Box()->GetCurrentPage());
    EXPECT_EQ(0, m_logic->OnItemChanged(77, 0));
    // Fifteen items, the two new ones and the add tile; the unknown id added none.
    EXPECT_EQ(18u, TileIds().size());
}

TEST_F(PageLogicTest, AddingAProgramThroughTheDialog) {
    AddPrograms(20);
    m_logic->RebuildPage();
    ChosenFile() = L"C:\\Tools\\New.exe";

    // Each case is the manager's answer to AddFile with what the user then sees. Page -1 means
    // that the view stays where it was.
    struct Case {
        FakeAppManager::AddAnswer answer;
        const wchar_t* text;  // the message, or null when the tile is added
        int page;
    } cases[] = {
        // Already listed at index 17: its page, the 0x10 box.
        {{FALSE, 0, TRUE, 17}, L"您添加的文件已存在，查看当前Tavrin面板即可找到！", 1},
        {{FALSE, 0, FALSE, -1}, L"添加失败！图标指向的文件不存在。", -1},
        {{TRUE, 50, FALSE, -1}, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer.newId << " " << c.answer.exists);
        // Back to the first page before each case, so that a page turn can only come from this
        // one.
        Box()->SetPage(0);
        AskedBoxes().clear();
        m_fake.addAnswer = c.answer;
        m_logic->AddCustomApp();
        // The flag reads 1 while the dialog is open and is back to 0 when AddCustomApp returns. A
        // cancelled dialog clears it as well.
        EXPECT_EQ(1, FlagDuringDialog());
        EXPECT_EQ(0, GetFileDialogOpenFlag());
        EXPECT_EQ(L"AddFile C:\\Tools\\New.exe", m_fake.calls.back());
        if (c.text) {
            ASSERT_EQ(1u, AskedBoxes().size());
            EXPECT_EQ(c.text, AskedBoxes()[0].text);
            EXPECT_EQ(0x10, AskedBoxes()[0].flags);
            EXPECT_EQ(L"Tavrin", AskedBoxes()[0].caption);
            EXPECT_EQ(L"确定", AskedBoxes()[0].ok);
            EXPECT_EQ(L"", AskedBoxes()[0].cancel);
            EXPECT_EQ(c.page == 1 ? 1 : 0, Box()->GetCurrentPage());
            // Runs the loop after a refusal as well, to show that no addition was posted.
            PumpPending();
            EXPECT_EQ(21u, TileIds().size());
        } else {
            EXPECT_TRUE(AskedBoxes().empty());
            // Added from the message loop, before the add tile, then saved.
            EXPECT_EQ(nullptr, Tile(50));
            const int saves = m_fake.CountCalls(L"Save");
            PumpPending();
            std::vector<int> ids = TileIds();
            // Twenty items, the new one and the add tile make 22. The new tile takes index 20 and
            // pushes the add tile to 21.
            ASSERT_EQ(22u, ids.size());
            EXPECT_EQ(50, ids[20]);
            EXPECT_EQ(saves + 1, m_fake.CountCalls(L"Save"));
            EXPECT_EQ(1, Box()->GetCurrentPage());
        }
    }

    // Cancelled: nothing asked of the manager.
    ChosenFile().clear();
    const size_t calls = m_fake.calls.size();
    m_logic->AddCustomApp();
    EXPECT_EQ(calls, m_fake.calls.size());
    EXPECT_EQ(0, GetFileDialogOpenFlag());
}

TEST_F(PageLogicTest, AnAddedIdThePageShowsAlreadyRefreshesItsTile) {
    AddPrograms(2);
    HICON icon = icons::MakeIcon(
        48, [](int, int) { return 0xFF336699u; }, [](int, int) { return false; });
    m_logic->RebuildPage();
    FakeAppItem* item = m_fake.AddProgram(9, L"Nine");
    item->icons[48] = {icon, FALSE};
    // The manager reports the new item, and the dialog's 1625 follows.
    m_logic->OnItemChanged(9, -1);
    // The second report for an id that already has a tile. It must refresh that tile and not add
    // another.
    PostMessageW(m_logic->GetSinkHwnd(), CLogicAppEx::kItemAddedMessage, 9, 0);
    PumpPending();
    EXPECT_EQ((std::vector<int>{1, 2, 9, kAdd}), TileIds());
    auto* shown = static_cast<CZenpaImage*>(Tile(9)->GetIcon());
    ASSERT_NE(nullptr, shown);
    // The refresh makes a new image and drops the older one from the cache. The tile must show the
    // newer one, which is also the cached one, with its bitmap still alive.
    EXPECT_TRUE(icons::IsBitmapAlive(shown->GetBitmap()));
    EXPECT_EQ(shown, m_logic->FindCachedIcon(9));
    DestroyIcon(icon);
}

TEST_F(PageLogicTest, FolderTilesShowFourMiniIconsAndMissingIconsShowTheDefaults) {
    HICON red = icons::MakeIcon(
        16, [](int, int) { return 0xFFFF0000u; }, [](int, int) { return false; });
    m_fake.AddFolderItem(10, L"Tools");
    // Six children, two more than a folder tile shows. Of these, 11 alone has an icon of its own;
    // the others fall back to the default.
    for (DWORD id = 11; id <= 16; ++id) m_fake.AddProgram(id, L"Child", 10);
    m_fake.Item(11)->icons[16] = {red, FALSE};
    m_fake.AddProgram(20, L"Plain");
    m_logic->RebuildPage();

    CXNBItem* tile = Tile(10);
    ASSERT_NE(nullptr, tile);
    EXPECT_TRUE(tile->IsFolder());
    EXPECT_EQ(4, tile->GetMiniIconCount());
    // The first four children at 16 pixels, none of them cached.
    std::vector<std::wstring> asked;
    // The prefix "GetIcon 1" matches the ids 10 to 16 and leaves out item 20.
    for (const std::wstring& c : m_fake.Calls(L"GetIcon 1")) asked.push_back(c);
    // The folder itself is asked at 48 pixels before its own look replaces it.
    EXPECT_EQ((std::vector<std::wstring>{L"GetIcon 10 48", L"GetIcon 11 16", L"GetIcon 12 16",
                                         L"GetIcon 13 16", L"GetIcon 14 16"}),
              asked);
    EXPECT_EQ(0u, m_logic->GetIconCacheSize());
    EXPECT_EQ(TestSkin::Image(L"\\AppBox\\iconFolder.png"),
              static_cast<CZenpaImage*>(tile->GetIcon())->GetBitmap());
    EXPECT_EQ(TestSkin::Image(L"\\UnitedBkg\\icon_default48.png"),
              static_cast<CZenpaImage*>(Tile(20)->GetIcon())->GetBitmap());

    // Painted: the icon centred 8 pixels down, the mini icons two in a row
    // from (icon + 6, icon + 6), 20 pixels apart.
    fixtures::Canvas canvas(86, 90, 0);
    // The 48-pixel icon is centred in 86 pixels, so it starts at (19, 8). The mini icons then
    // start at x 25 and 45 and at y 14 and 34, and the samples below are taken 8 pixels in, at
    // their middles.
    tile->Paint(canvas.Dc(), 0, 0, 86, 90);
    EXPECT_EQ(0xFF0000u, canvas.Rgb(25 + 8, 14 + 8));  // the child's own icon
    EXPECT_EQ(0x1E140Au, canvas.Rgb(45 + 8, 14 + 8));  // default 16
    EXPECT_EQ(0x1E140Au, canvas.Rgb(25 + 8, 34 + 8));  // default 16
    EXPECT_EQ(0x1E140Au, canvas.Rgb(45 + 8, 34 + 8));  // default 16
    // Pixel (21, 10) lies inside the folder icon, but left of and above the first mini icon.
    EXPECT_EQ(0x786E64u, canvas.Rgb(19 + 2, 8 + 2));   // the folder icon
    DestroyIcon(red);
}

TEST_F(PageLogicTest, DropOnAFolderAddsToItAndDropOnATileMakesANewFolderInItsPlace) {
    m_fake.AddFolderItem(10, L"Tools");
    m_fake.AddProgram(11, L"Inside", 10);
    AddPrograms(4, 1);  // 1..4 after the folder
    m_logic->RebuildPage();
    ASSERT_EQ((std::vector<int>{10, 1, 2, 3, 4, kAdd}), TileIds());

    m_fake.calls.clear();
    // The record names the tile dropped on first and the dragged tile second.
    TileMergeRecord onFolder = {Tile(10), Tile(2)};
    m_logic->OnDropOnTile(&onFolder);
    // A drop on a folder is one call to the manager. The logic neither removes the item itself nor
    // saves, but it takes the dragged tile off the page and redraws the folder with its second
    // mini icon.
    EXPECT_EQ((std::vector<std::wstring>{L"AddToFolder 10 2"}), m_fake.Calls(L"AddToFolder"));
    EXPECT_EQ(0, m_fake.CountCalls(L"CreateFolder"));
    EXPECT_EQ(0, m_fake.CountCalls(L"RemoveItem"));
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));
    EXPECT_EQ((std::vector<int>{10, 1, 3, 4, kAdd}), TileIds());
    EXPECT_EQ(2, Tile(10)->GetMiniIconCount());

    m_fake.calls.clear();
    TileMergeRecord onTile = {Tile(3), Tile(1)};
    m_logic->OnDropOnTile(&onTile);
    std::vector<std::wstring> changes;
    // Lookups and icon requests are left out, so that the calls which change something can be
    // compared in their exact order.
    for (const std::wstring& c : m_fake.calls)
        if (c.compare(0, 7, L"GetItem") != 0 && c.compare(0, 7, L"GetIcon") != 0)
            changes.push_back(c);
    // The dragged tile came from before the target: the folder, in the
    // target's place, ends one index earlier in the manager as on the page.
    EXPECT_EQ((std::vector<std::wstring>{L"CreateFolder 新建文件夹", L"AddToFolder 900 3",
                                         L"AddToFolder 900 1", L"MoveItem 900 1", L"Save"}),
              changes);
    // The page held 10, 1, 3, 4 with the target at index 2. Taking out tile 1 moves that place to
    // index 1, where the new folder goes.
    EXPECT_EQ((std::vector<int>{10, 900, 4, kAdd}), TileIds());
    EXPECT_EQ((std::vector<DWORD>{10, 900, 4}), m_fake.TopIds());

    CXNBItem* folder = Tile(900);
    EXPECT_EQ(L"新建文件夹", folder->GetTitle());
    EXPECT_TRUE(folder->IsFolder());
    EXPECT_EQ(2, folder->GetMiniIconCount());

    // The new folder takes further drops like any folder.
    m_fake.calls.clear();
    TileMergeRecord later = {Tile(900), Tile(4)};
    m_logic->OnDropOnTile(&later);
    EXPECT_EQ((std::vector<std::wstring>{L"AddToFolder 900 4"}), m_fake.Calls(L"AddToFolder"));
    EXPECT_EQ(3, folder->GetMiniIconCount());

    // Without the folder manager nothing changes.
    m_fake.HasFolderManager = false;
    TileMergeRecord refused = {Tile(10), Tile(900)};
    m_logic->OnDropOnTile(&refused);
    EXPECT_EQ((std::vector<int>{10, 900, kAdd}), TileIds());
}

TEST_F(PageLogicTest, ANewFolderAfterItsDraggedTileKeepsTheTargetsIndex) {
    AddPrograms(4);
    m_logic->RebuildPage();
    TileMergeRecord record = {Tile(2), Tile(4)};
    m_logic->OnDropOnTile(&record);
    // Here the dragged tile stood after its target, at index 3 against 1, so taking it out shifts
    // nothing and the folder stays at index 1.
    EXPECT_EQ((std::vector<std::wstring>{L"MoveItem 900 1"}), m_fake.Calls(L"MoveItem"));
    EXPECT_EQ((std::vector<int>{1, 900, 3, kAdd}), TileIds());
    EXPECT_EQ((std::vector<DWORD>{1, 900, 3}), m_fake.TopIds());
    // The target enters the new folder first, then the dragged item.
    EXPECT_EQ((std::vector<DWORD>{2, 4}), m_fake.Item(900)->children);
}

TEST_F(PageLogicTest, RenamesChangeOnlyWithANewTextOfAnItemThatStillExists) {
    AddPrograms(2);
    m_logic->RebuildPage();
    CXNBItem* tile = Tile(1);
    // The unchanged name and an empty text both count as no rename: no call to the item and no
    // save.
    for (const wchar_t* text : {L"App1", L""}) {
        m_logic->CommitRenameText(tile, text);
        EXPECT_EQ(0, m_fake.CountCalls(L"SetName"));
        EXPECT_EQ(0, m_fake.CountCalls(L"Save"));
    }
    m_logic->CommitRenameText(tile, L"Editor");
    EXPECT_EQ((std::vector<std::wstring>{L"SetName 1 Editor"}), m_fake.Calls(L"SetName"));
    EXPECT_EQ(L"Editor", tile->GetTitle());
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));

    // The item went meanwhile: the title stays, nothing is called on it.
    m_fake.RemoveItem(2);
    m_logic->CommitRenameText(Tile(2), L"Gone");
    EXPECT_EQ(L"App2", Tile(2)->GetTitle());
    EXPECT_EQ(1, m_fake.CountCalls(L"SetName"));
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
}

TEST_F(PageLogicTest, ProgressShowsTheBarAndLoadingTitle) {
    AddPrograms(1);
    m_logic->RebuildPage();
    CXNBItem* tile = Tile(1);
    // Progress is a percentage, shown on a bar from 0 to 1. Values above 100 are held at the full
    // bar: 250 gives 1.0, and 40 gives 0.4.
    EXPECT_EQ(1, m_logic->OnItemProgress(1, 250));
    // A loading tile takes no clicks, and its title gives way to the loading text.
    EXPECT_FALSE(tile->IsEnabled());
    EXPECT_EQ(L"正在加载...", tile->GetTitle());
    ASSERT_NE(nullptr, tile->GetProgressBar());
    EXPECT_TRUE(tile->GetProgressBar()->IsOwnVisible());
    EXPECT_FLOAT_EQ(1.0f, tile->GetProgressBar()->GetPos());
    EXPECT_EQ(1, m_logic->OnItemProgress(1, 40));
    EXPECT_FLOAT_EQ(0.4f, tile->GetProgressBar()->GetPos());

    // The add tile keeps its bar hidden; an id without a tile changes nothing.
    EXPECT_EQ(1, m_logic->OnItemProgress(kAddTileItemId, 50));
    EXPECT_FALSE(Tile(kAddTileItemId)->GetProgressBar()->IsOwnVisible());
    EXPECT_EQ(1, m_logic->OnItemProgress(77, 50));

    // A refresh ends the loading look.
    m_logic->RefreshTile(1);
    EXPECT_TRUE(tile->IsEnabled());
    EXPECT_FALSE(tile->GetProgressBar()->IsOwnVisible());
    EXPECT_EQ(L"App1", tile->GetTitle());
}

TEST_F(PageLogicTest, ARunFailureAsksAndOnlyOkDeletesFromTheMessageLoop) {
    NotifyRecorder notes({L"OnAllHide", L"OnLoadRecommend"});
    AddPrograms(3);
    m_logic->RebuildPage();
    m_logic->RunItem(Tile(1));
    EXPECT_EQ(1, notes.Count(L"OnAllHide"));
    EXPECT_TRUE(AskedBoxes().empty());

    m_fake.Item(2)->runResult = FALSE;
    m_fake.Item(3)->runResult = FALSE;
    // The answers are used in order: 2, cancel, for item 2, then 1, OK, for item 3.
    BoxAnswers() = {2, 1};
    m_logic->RunItem(Tile(2));
    m_logic->RunItem(Tile(3));
    ASSERT_EQ(2u, AskedBoxes().size());
    EXPECT_EQ(1, AskedBoxes()[0].flags);
    EXPECT_EQ(L"取消", AskedBoxes()[0].cancel);
    EXPECT_EQ(L"确定", AskedBoxes()[0].ok);
    // Position 0 means that the text begins with this sentence; what follows it is not checked.
    EXPECT_EQ(0u, AskedBoxes()[0].text.find(L"很抱歉，文件无法运行！"));
    // Still the one from item 1: a failed start doesn't hide the windows.
    EXPECT_EQ(1, notes.Count(L"OnAllHide"));
    // Nothing deleted inside the box's answer.
    EXPECT_EQ(0, m_fake.CountCalls(L"RemoveItem"));
    PumpPending();
    // The cancelled item 2 stays, and item 3 goes with one save.
    EXPECT_EQ((std::vector<std::wstring>{L"RemoveItem 3"}), m_fake.Calls(L"RemoveItem"));
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
    EXPECT_EQ((std::vector<int>{1, 2, kAdd}), TileIds());
    EXPECT_EQ(1, notes.Count(L"OnLoadRecommend"));
}

TEST_F(PageLogicTest, AFailedItemIsNamedAndDeletedWhateverTheAnswer) {
    AddPrograms(2);
    m_logic->RebuildPage();
    BoxAnswers() = {2};
    // The callback answers 1 for an item that it knows and 0 for one that it doesn't. Neither
    // opens a box at once, because the question is posted and asked from the message loop, outside
    // the manager's call.
    EXPECT_EQ(1, m_logic->OnItemFailed(2, 12345));
    EXPECT_EQ(0, m_logic->OnItemFailed(77, 0));
    EXPECT_TRUE(AskedBoxes().empty());
    PumpPending();
    ASSERT_EQ(1u, AskedBoxes().size());
    EXPECT_EQ(L"App2 加载失败，请检查网络是否畅通！", AskedBoxes()[0].text);
    EXPECT_EQ(0, AskedBoxes()[0].flags);
    EXPECT_EQ(L"", AskedBoxes()[0].cancel);
    // The answer was cancel, yet the item is deleted. This box offers no cancel button and only
    // informs.
    EXPECT_EQ((std::vector<std::wstring>{L"RemoveItem 2"}), m_fake.Calls(L"RemoveItem"));
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
    EXPECT_EQ((std::vector<int>{1, kAdd}), TileIds());
}

TEST_F(PageLogicTest, ARemovedItemLeavesTheManagerAndThePage) {
    NotifyRecorder notes({L"OnLoadRecommend"});
    HICON icon = icons::MakeIcon(
        48, [](int, int) { return 0xFF112233u; }, [](int, int) { return false; });
    AddPrograms(2);
    m_fake.Item(1)->icons[48] = {icon, FALSE};
    m_logic->RebuildPage();
    // Makes sure that the icon is cached first; the check after the removal would prove nothing
    // otherwise.
    ASSERT_NE(nullptr, m_logic->FindCachedIcon(1));
    EXPECT_EQ(1, m_logic->OnItemRemoved(1));
    EXPECT_EQ(nullptr, m_logic->FindCachedIcon(1));
    EXPECT_EQ((std::vector<std::wstring>{L"RemoveItem 1"}), m_fake.Calls(L"RemoveItem"));
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
    EXPECT_EQ((std::vector<int>{2, kAdd}), TileIds());
    EXPECT_EQ(1, notes.Count(L"OnLoadRecommend"));
    // An unknown id is answered with 1 too, unlike in OnItemChanged and OnItemFailed.
    EXPECT_EQ(1, m_logic->OnItemRemoved(77));
    DestroyIcon(icon);
}

TEST_F(PageLogicTest, ReordersMoveTheItemWithoutSaving) {
    AddPrograms(3);
    m_logic->RebuildPage();
    // The record holds the tile, its old index 0 and its new index 2. The page has moved the tile
    // already, so the manager is only told the new place.
    DragDropRecord record = {Tile(1), 0, 2};
    m_logic->OnItemReordered(&record);
    EXPECT_EQ((std::vector<std::wstring>{L"MoveItem 1 2"}), m_fake.Calls(L"MoveItem"));
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));
    // A missing record must be ignored.
    m_logic->OnItemReordered(nullptr);
}

TEST_F(PageLogicTest, WithoutAManagerTheCallbacksDoNothing) {
    UseFakeAppManager none(nullptr);
    // A second logic on the same box, built while there is no manager to find.
    CLogicAppEx logic(m_box);
    EXPECT_EQ(nullptr, logic.GetManager());
    logic.Attach();
    EXPECT_EQ(1, logic.OnDataInited());
    // Callbacks that need the item answer 0; the others answer 1, having nothing to do.
    EXPECT_EQ(0, logic.OnItemChanged(1, 0));
    EXPECT_EQ(1, logic.OnItemRemoved(1));
    EXPECT_EQ(1, logic.OnItemProgress(1, 5));
    EXPECT_EQ(0, logic.OnItemFailed(1, 0));
    logic.AddCustomApp();
    // An opened dialog would have recorded 1 here, so -1 shows that the user was never asked for a
    // file.
    EXPECT_EQ(-1, FlagDuringDialog());
    EXPECT_TRUE(TileIds().empty());
}

TEST_F(PageLogicTest, AttachRegistersAndStartsOnceAndTheHandlerGoesWithTheLogic) {
    m_logic->Attach();
    // The handler is registered before the start, so that events raised by the start already find
    // it. Comparing the whole log also shows that each call is made once.
    EXPECT_EQ((std::vector<std::wstring>{L"RegisterHandler", L"Start"}), m_fake.calls);
    EXPECT_EQ(static_cast<IAppMgrEventHandler*>(m_logic.get()), m_fake.Handler());
    EXPECT_EQ(2, m_fake.GetRefCount());
    m_logic.reset();
    // The manager outlives the logic. A handler left registered would be called after its
    // destruction.
    EXPECT_EQ(nullptr, m_fake.Handler());
    EXPECT_EQ(1, m_fake.GetRefCount());
}

TEST_F(PageLogicTest, AFolderTileOpensTheFolderWindowOnlyWhenItCanBeBuilt) {
    NotifyRecorder notes({L"OnSetPoint", L"OnShowFolder", L"OnSetEdit", L"OnAllHide"});
    m_fake.AddFolderItem(10, L"Tools");
    m_fake.AddProgram(11, L"Inside", 10);
    m_logic->RebuildPage();
    StandInWnd panel(L"ZQOrvaneWnd", reinterpret_cast<HWND>(0x1234));
    // The factory's row builds no folder window yet: nothing opens.
    m_logic->RunItem(Tile(10));
    // The recorder also listens for OnAllHide: a folder that can't open must not hide the panel
    // either.
    EXPECT_TRUE(notes.entries.empty());
    EXPECT_EQ(0, m_fake.CountCalls(L"Run"));

    StandInWnd folder(L"ZQFloderWnd", nullptr);
    Box()->SetEditMode(TRUE);
    m_logic->RunItem(Tile(10));
    ASSERT_EQ((std::vector<std::wstring>{L"OnSetPoint", L"OnShowFolder", L"OnSetEdit"}),
              notes.Names());
    const RECT r = Tile(10)->GetScreenRect();
    // The folder window is placed from a point inside the tile, 40 pixels right of and 45 below
    // its top left corner on the screen.
    EXPECT_EQ(r.left + 40, notes.entries[0].point.x);
    EXPECT_EQ(r.top + 45, notes.entries[0].point.y);
    EXPECT_EQ(10, notes.entries[1].param);
    // The box's edit mode is passed on to the folder window.
    EXPECT_EQ(1, notes.entries[2].pointed);
}

}  // namespace
