// The app page between the grid, the general notifications and its logic:
// who may speak to it, edit mode, the panel's hiding, the notifications it
// follows, the add tile's way to the dialog, and the badge's delete.
#include "PageWindowFixture.h"

#include "Watchdog.h"
#include "childwnd/XLayerEdit.h"
#include "controls/XButton.h"
#include "drag/DragContainer.h"
#include "slide/SlidelipWnd.h"

#include <map>

namespace {

// The tile and notification ids here are plain ints, so the constant is cast once for comparing
// with TileIds() and for sending as a parameter.
const int kAdd = static_cast<int>(kAddTileItemId);

// The fixture has already built the page before the body runs, so the recorded calls are those of
// the first attachment. A second SetParent must leave the count of Start at 1.
TEST_F(PageWindowTest, BuildsFromTheSkinAndAttachesItsLogicOnce) {
    EXPECT_EQ((std::vector<std::wstring>{L"RegisterHandler", L"Start"}), m_fake.calls);
    EXPECT_EQ(86, Grid()->GetItemSize().cx);
    EXPECT_EQ(90, Grid()->GetItemSize().cy);
    EXPECT_NE(nullptr, m_page->GetBadgeImage(0));
    m_page->SetParent(m_root);
    EXPECT_EQ(1, m_fake.CountCalls(L"Start"));
    Fill(3);
    EXPECT_EQ((std::vector<int>{1, 2, 3, kAdd}), TileIds());
}

// The sender frame decides, not the event code: both calls pass codes and a tile that the page
// would act on, but name a frame that isn't the grid.
TEST_F(PageWindowTest, OnlyTheGridsOwnEventsAreHandled) {
    Fill(2);
    CXFrame other;
    m_page->OnBoxEvent(CXNBItem::kClickEvent, &other, static_cast<int>(INT_PTR(Tile(1))));
    m_page->OnBoxEvent(CXNBBox::kBadgeClickEvent, &other, static_cast<int>(INT_PTR(Tile(1))));
    // A badge delete is carried out from a posted message, so without pumping first the zero count
    // of RemoveItem would prove nothing.
    PumpPending();
    EXPECT_EQ(0, m_fake.CountCalls(L"Run"));
    EXPECT_EQ(0, m_fake.CountCalls(L"RemoveItem"));
    // The same click from the tile through its page and the grid.
    Tile(1)->FireEvent(CXNBItem::kClickEvent, 0);
    EXPECT_EQ((std::vector<std::wstring>{L"Run 1"}), m_fake.Calls(L"Run"));
}

TEST_F(PageWindowTest, ALongPressTurnsEditModeOnAndASecondOneOff) {
    NotifyRecorder notes({L"OnChangeEdit"});
    Fill(2);
    // A press on one tile switches the whole grid, which is why the badge is checked on tile 2.
    // The add tile can't be deleted, so it gets no badge.
    Tile(1)->FireEvent(CXNBItem::kLongPressEvent, 0);
    EXPECT_TRUE(Grid()->IsEditMode());
    EXPECT_TRUE(Tile(2)->IsBadgeVisible());
    EXPECT_FALSE(Tile(kAddTileItemId)->IsBadgeVisible());
    Tile(2)->FireEvent(CXNBItem::kLongPressEvent, 0);
    EXPECT_FALSE(Grid()->IsEditMode());
    EXPECT_FALSE(Tile(2)->IsBadgeVisible());
    EXPECT_EQ(2, notes.Count(L"OnChangeEdit"));
}

// A sliding window of the process's list whose timers are recorded.
class FixtureSlide : public CSlidelipWnd {
public:
    FixtureSlide() : CSlidelipWnd(nullptr, GetSlideWndRegistry(), L"FixtureSlideWnd") {
        XAttributeMap rect;
        rect["Rect"] = XAttrValue(L"0,0,200,300");
        SetAttribute(&rect);
        content = new CXFrame;
        SetRootFrame(content);
        SetSlideFrames(content, nullptr, nullptr);
    }
    // An id is in the map from StartTimer until StopTimer, so being present means running; the
    // interval is kept but doesn't matter here.
    bool Runs(UINT_PTR id) const { return running.count(id) != 0; }
    CXFrame* content;
    std::map<UINT_PTR, UINT> running;

protected:
    // Recording replaces the real timer, so no WM_TIMER arrives unless the test sends it and the
    // result doesn't depend on elapsed time.
    void StartTimer(UINT_PTR id, UINT elapse) override { running[id] = elapse; }
    void StopTimer(UINT_PTR id) override { running.erase(id); }
};

TEST_F(PageWindowTest, APressOnTheEmptyGridLeavesEditModeAndSlidesTheSlidingWindowsBack) {
    NotifyRecorder notes({L"OnSetEdit"});
    Fill(2);
    auto* slide = new FixtureSlide;
    // The test's own reference keeps the object alive past DestroyWindow; the Release at the end
    // gives it up.
    slide->AddRef();
    const RECT rc = slide->GetCreateRect();
    ASSERT_NE(nullptr, slide->Create(m_hwnd, &rc, L"", WS_POPUP, 0x80088));
    slide->Show();
    // Each message stands for one tick of the slide out. The loop ends when the window stops that
    // timer itself.
    while (slide->Runs(CSlidelipWnd::kSlideOutTimer))
        SendMessageW(slide->m_hWnd, WM_TIMER, CSlidelipWnd::kSlideOutTimer, 0);
    // The slide back must not be running yet, or finding it after the press would prove nothing.
    ASSERT_FALSE(slide->Runs(CSlidelipWnd::kSlideBackTimer));

    int on = 1;
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(INT_PTR(&on)));
    ASSERT_TRUE(Grid()->IsEditMode());
    Grid()->FireEvent(CXNBBox::kBlankPressEvent, 0);
    EXPECT_FALSE(Grid()->IsEditMode());
    // The first entry is the notification the test fired to enter edit mode; the second comes from
    // the press and points to 0, for off.
    ASSERT_EQ(2u, notes.entries.size());
    EXPECT_EQ(0, notes.entries[1].pointed);
    EXPECT_TRUE(slide->Runs(CSlidelipWnd::kSlideBackTimer));

    DestroyWindow(slide->m_hWnd);
    slide->Release();
}

TEST_F(PageWindowTest, HidingThePanelHidesTheSnapshotRepaintsAndSavesInAnyLetterCase) {
    Fill(2);
    DragDropRecord reorder = {Tile(1), 0, 1};
    Grid()->FireEvent(CDragContainer::kDropEvent, static_cast<int>(INT_PTR(&reorder)));
    EXPECT_EQ((std::vector<std::wstring>{L"MoveItem 1 1"}), m_fake.Calls(L"MoveItem"));
    // The reorder waits for the panel to hide.
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));

    // Counting starts after the drop, so the single repaint expected below belongs to the hide
    // command alone.
    SentMessageCounter repaints(m_hwnd, CPageApp::kLayeredRepaintMessage);
    m_page->OnPageCommand(L"Save", 0);
    // The longer name must not match, which shows that the whole command is compared and not just
    // its beginning. The lower-case form further down does match.
    m_page->OnPageCommand(L"OnMainWndHidden", 0);
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));
    ASSERT_EQ(1, Grid()->IsSnapshotVisible());
    m_page->OnPageCommand(L"onmainwndhide", 0);
    EXPECT_EQ(0, Grid()->IsSnapshotVisible());
    EXPECT_EQ(1, repaints.count);
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
}

TEST_F(PageWindowTest, NotificationsTheRestOfTheProgramSends) {
    Fill(20);
    ASSERT_EQ(2, Grid()->GetFrameCount());

    FireGeneralNotify(L"OnSildeToLastPage", 0);
    Watchdog watchdog("the slide to the last page");
    // A slide needs both messages and time, so each round pumps and then sleeps. 500 rounds of 5
    // ms allow about 2.5 seconds before the check below fails.
    for (int i = 0; i < 500 && (Grid()->IsSliding() || Grid()->GetCurrentPage() != 1); ++i) {
        PumpPending();
        Sleep(5);
    }
    EXPECT_EQ(1, Grid()->GetCurrentPage());

    // The add tile goes and comes back; other ids are no add tile.
    FireGeneralNotify(L"OnDeleteApp", kAdd);
    EXPECT_EQ(nullptr, Tile(kAddTileItemId));
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));
    FireGeneralNotify(L"OnAddSpecApp", 5);
    EXPECT_EQ(nullptr, Tile(kAddTileItemId));
    FireGeneralNotify(L"OnAddSpecApp", kAdd);
    EXPECT_EQ(kAdd, TileIds().back());
    // The 20 programs plus the restored add tile.
    EXPECT_EQ(21u, TileIds().size());

    // A program deleted by id leaves the manager, unsaved.
    FireGeneralNotify(L"OnDeleteApp", 3);
    EXPECT_EQ(nullptr, Tile(3));
    // The add tile's removal goes through the manager too, so its id stands first in the list.
    EXPECT_EQ((std::vector<std::wstring>{L"RemoveItem 99999950", L"RemoveItem 3"}),
              m_fake.Calls(L"RemoveItem"));
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));

    FireGeneralNotify(L"OnSaveData", 0);
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));

    m_fake.AddProgram(40, L"Late");
    FireGeneralNotify(L"OnRefresh", 0);
    // AddProgram changes only the manager; the refresh brings the tile in. The add tile stays
    // last, so the new program is second from the end.
    EXPECT_EQ(40, TileIds()[TileIds().size() - 2]);
}

TEST_F(PageWindowTest, TheAddTilesClickReachesTheDialogThroughThePanelsAnswer) {
    // The panel's option logic answers "OnAddApp" so.
    NotifyRecorder panel({L"OnAddApp"});
    // Stands in for the panel: the click sends OnAddApp, and only this answer makes the page open
    // the dialog.
    panel.onNotify = [](const NotifyRecorder::Entry&) { FireGeneralNotify(L"OnAddCustomApp", 0); };
    Fill(1);
    ChosenFile() = L"C:\\Apps\\Tool.exe";
    // The manager's prepared answer reports success with item id 7, the id expected among the
    // tiles below.
    m_fake.addAnswer = {TRUE, 7, FALSE, -1};
    Tile(kAddTileItemId)->FireEvent(CXNBItem::kClickEvent, 0);
    EXPECT_EQ(1, FlagDuringDialog());
    EXPECT_EQ(L"AddFile C:\\Apps\\Tool.exe", m_fake.Calls(L"AddFile").at(0));
    PumpPending();
    EXPECT_EQ((std::vector<int>{1, 7, kAdd}), TileIds());
}

TEST_F(PageWindowTest, ABadgeDeletesItsTileOnlyAfterTheTilesEventsReturned) {
    Fill(3);
    int on = 1;
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(INT_PTR(&on)));
    CXNBItem* tile = Tile(2);
    bool destroyed = false;
    auto* recorder = new DestructionRecorder(&destroyed);
    // The recorder is the tile's icon and goes with it, so its flag tells when the tile is really
    // freed.
    tile->SetIcon(recorder);
    ASSERT_TRUE(tile->IsBadgeVisible());

    // The badge button's click, as the button fires it.
    tile->GetBadge()->FireEvent(0, 0);
    // The badge belongs to the tile, so freeing the tile inside this event would destroy the
    // sender while its code is still running. Until messages are pumped, the tile and its item
    // must both remain.
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(tile, Tile(2));
    EXPECT_EQ(0, m_fake.CountCalls(L"RemoveItem"));

    PumpPending();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(nullptr, Tile(2));
    EXPECT_EQ((std::vector<std::wstring>{L"RemoveItem 2"}), m_fake.Calls(L"RemoveItem"));
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
}

TEST_F(PageWindowTest, ARenameInTheTilesEditorRenamesTheItemWhenItEnds) {
    Fill(2);
    CXNBItem* tile = Tile(2);
    ASSERT_EQ(S_OK, Grid()->BeginRename(tile));
    // The editor belongs to the page, not the tile, and the cast relies on the tile's direct
    // parent being a page.
    auto* page = static_cast<CXNBPage*>(tile->GetParentFrame());
    ASSERT_NE(nullptr, page->GetEditor());
    EXPECT_EQ(L"App2", tile->GetEditorText());
    page->GetEditor()->SetText(L"Renamed");
    // Typing alone changes nothing in the manager; the name is passed on and saved once when
    // EndRename runs.
    EXPECT_EQ(0, m_fake.CountCalls(L"SetName"));
    ASSERT_EQ(S_OK, page->EndRename());
    EXPECT_EQ((std::vector<std::wstring>{L"SetName 2 Renamed"}), m_fake.Calls(L"SetName"));
    EXPECT_EQ(L"Renamed", tile->GetTitle());
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
}

TEST_F(PageWindowTest, AMergeFromThePageReachesTheLogic) {
    Fill(3);
    Tile(3)->FireEvent(CXNBItem::kMergeEvent, static_cast<int>(INT_PTR(Tile(1))));
    EXPECT_EQ((std::vector<std::wstring>{L"CreateFolder 新建文件夹"}),
              m_fake.Calls(L"CreateFolder"));
    // Tiles 3 and 1 give way to one folder with the id 900, which stands after tile 2 and before
    // the add tile.
    EXPECT_EQ((std::vector<int>{2, 900, kAdd}), TileIds());
}

}  // namespace
