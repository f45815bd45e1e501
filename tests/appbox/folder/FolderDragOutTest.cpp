// A tile dragged out of the folder window: the hint and the timer past the
// folder frame, the tile kept when it is back inside when the timer fires,
// and otherwise out of the folder and on, still dragged, over the app page,
// where it drops. The mouse goes to the folder window, which keeps the
// capture while hidden (as under Wine and Windows).
#include "FolderWndFixture.h"

namespace {

class FolderDragOut : public FolderWndTest {
protected:
    // Presses on the tile and starts its drag.
    void PickUp(CXNBItem* tile) {
        m_grip = Centre(tile);
        MouseTo(FolderHwnd(), WM_MOUSEMOVE, m_grip);
        MouseTo(FolderHwnd(), WM_LBUTTONDOWN, m_grip, MK_LBUTTON);
        MoveHeld(POINT{m_grip.x + 8, m_grip.y});
        ASSERT_TRUE(tile->IsDragging());
        ASSERT_EQ(FolderHwnd(), GetCapture());
    }
    void MoveHeld(POINT to) { MouseTo(FolderHwnd(), WM_MOUSEMOVE, to, MK_LBUTTON); }
    void Drop(POINT at) {
        MouseTo(FolderHwnd(), WM_LBUTTONUP, at);
        PumpPending();
    }
    // The drag-out timer's tick, as the system delivers it.
    void TimerTick() {
        SendMessageW(FolderHwnd(), WM_TIMER, CFolderWnd::kDragOutTimer, 0);
        PumpPending();
    }
    // A point over the panel left of the folder window.
    POINT OutsideTheFolder() const { return POINT{kPanelX + 60, kPanelY + 200}; }

    POINT m_grip = {0, 0};
};

TEST_F(FolderDragOut, PastTheFolderFrameTheHintRunsAndBackInsideTheTileStays) {
    AddFolder(100, 3);
    Open(100);
    CXNBItem* tile = Tile(101);
    PickUp(tile);
    CXAnimationEx* hint = Folder()->GetAnimateFrame();
    EXPECT_FALSE(hint->IsRunning());
    // Above the folder frame, over the title: the page asks to leave.
    MoveHeld(On(Folder()->GetTitleFrame(), 40, 10));
    EXPECT_TRUE(hint->IsRunning());
    EXPECT_TRUE(hint->IsVisible());
    EXPECT_EQ(4u, hint->GetFrameCountOfStrip());
    EXPECT_EQ(tile, Folder()->GetDraggedTile());
    // Back inside before the timer fires: nothing leaves.
    MoveHeld(Centre(Tile(103)));
    m_fake.calls.clear();
    TimerTick();
    EXPECT_FALSE(hint->IsRunning());
    EXPECT_FALSE(hint->IsVisible());
    EXPECT_TRUE(IsWindowVisible(FolderHwnd()));
    EXPECT_EQ(0, m_fake.CountCalls(L"RemoveFromFolder"));
    EXPECT_TRUE(tile->IsDragging());
    Drop(Centre(Tile(103)));
    EXPECT_FALSE(tile->IsDragging());
    EXPECT_EQ(nullptr, tile->GetDragWindow());
    EXPECT_EQ(100, tile->GetHoldingFolderId());
    EXPECT_EQ(nullptr, Folder()->GetDraggedTile());
    EXPECT_EQ(3, Folder()->GetTileCount());
}

TEST_F(FolderDragOut, HeldOutsideTheTileLeavesTheFolderAndDropsOnTheAppPage) {
    for (int i = 1; i <= 3; ++i) m_fake.AddProgram(DWORD(i), L"App" + std::to_wstring(i));
    AddFolder(100, 2);
    ShowAppPage();
    m_page->GetLogic().RunItem(PageTile(100));
    ASSERT_TRUE(IsWindowVisible(FolderHwnd()));
    NotifyRecorder notes({L"OnUpdateIcon", L"OnRemoveOut", L"OnDeleteApp"});
    CXNBItem* tile = Tile(101);
    tile->AddRef();
    PickUp(tile);
    MoveHeld(OutsideTheFolder());
    ASSERT_TRUE(Folder()->GetAnimateFrame()->IsRunning());
    m_fake.calls.clear();
    TimerTick();

    // The window went at once (no zoom) and the tile is first on the app
    // page, still dragged, its drag window following the cursor.
    EXPECT_FALSE(IsWindowVisible(FolderHwnd()));
    EXPECT_EQ(1, m_fake.CountCalls(L"RemoveFromFolder 100 101"));
    EXPECT_EQ((std::vector<std::wstring>{L"OnUpdateIcon", L"OnUpdateIcon", L"OnRemoveOut"}),
              notes.Names());
    EXPECT_EQ(tile, PageTile(101));
    EXPECT_EQ(0, Grid()->IndexOf(tile));
    EXPECT_TRUE(tile->IsDragging());
    ASSERT_NE(nullptr, tile->GetDragWindow());
    EXPECT_EQ(FolderHwnd(), GetCapture());
    const POINT away = {OutsideTheFolder().x + 30, OutsideTheFolder().y + 20};
    MoveHeld(away);
    RECT drag;
    GetWindowRect(tile->GetDragWindow()->m_hWnd, &drag);
    EXPECT_TRUE(PtInRect(&drag, away));
    // Nothing is ordered until the drop, which the page reports.
    EXPECT_EQ(0, m_fake.CountCalls(L"MoveItem"));
    Drop(away);
    EXPECT_FALSE(tile->IsDragging());
    EXPECT_EQ(nullptr, tile->GetDragWindow());
    EXPECT_EQ(nullptr, GetCapture());
    const int index = Grid()->IndexOf(tile);
    ASSERT_GE(index, 0);
    EXPECT_EQ((std::vector<std::wstring>{L"MoveItem 101 " + std::to_wstring(index)}),
              m_fake.Calls(L"MoveItem"));
    EXPECT_EQ(static_cast<DWORD>(101), m_fake.TopIds()[static_cast<size_t>(index)]);
    EXPECT_EQ((std::vector<DWORD>{102}), m_fake.Item(100)->children);
    EXPECT_EQ(0, notes.Count(L"OnDeleteApp"));
    tile->Release();
}

TEST_F(FolderDragOut, ALostCaptureEndsTheDragWithTheTileOnTheAppPage) {
    m_fake.AddProgram(1, L"App1");
    AddFolder(100, 1);
    ShowAppPage();
    m_page->GetLogic().RunItem(PageTile(100));
    CXNBItem* tile = Tile(101);
    tile->AddRef();
    PickUp(tile);
    MoveHeld(OutsideTheFolder());
    TimerTick();
    ASSERT_EQ(tile, PageTile(101));
    ASSERT_TRUE(tile->IsDragging());
    // The last child out: the folder went with it.
    EXPECT_EQ(nullptr, PageTile(100));
    EXPECT_EQ(1, m_fake.CountCalls(L"RemoveItem 100"));
    ReleaseCapture();
    PumpPending();
    EXPECT_FALSE(tile->IsDragging());
    EXPECT_EQ(nullptr, tile->GetDragWindow());
    EXPECT_EQ(tile, PageTile(101));
    EXPECT_EQ((std::vector<std::wstring>{L"MoveItem 101 0"}), m_fake.Calls(L"MoveItem"));
    EXPECT_EQ((std::vector<DWORD>{101, 1}), m_fake.TopIds());
    // The button's release that follows changes nothing more.
    Drop(OutsideTheFolder());
    EXPECT_EQ(1, m_fake.CountCalls(L"MoveItem"));
    tile->Release();
}

TEST_F(FolderDragOut, ADropBeforeTheTimerKeepsTheTileAndTheTimerOnlyCloses) {
    AddFolder(100, 2);
    Open(100);
    CXNBItem* tile = Tile(102);
    PickUp(tile);
    MoveHeld(OutsideTheFolder());
    Drop(OutsideTheFolder());
    EXPECT_EQ(nullptr, Folder()->GetDraggedTile());
    EXPECT_EQ(2, Folder()->GetTileCount());
    m_fake.calls.clear();
    TimerTick();
    EXPECT_FALSE(IsWindowVisible(FolderHwnd()));
    EXPECT_EQ(0, m_fake.CountCalls(L"RemoveFromFolder"));
    EXPECT_EQ((std::vector<DWORD>{101, 102}), m_fake.Item(100)->children);
}

TEST_F(FolderDragOut, AFailingRemoveFromFolderLeavesNoTileFloating) {
    AddFolder(100, 2);
    Open(100);
    CXNBItem* tile = Tile(101);
    tile->AddRef();
    PickUp(tile);
    MoveHeld(OutsideTheFolder());
    m_fake.removeFromFolderResult = FALSE;
    TimerTick();
    EXPECT_FALSE(IsWindowVisible(FolderHwnd()));
    EXPECT_FALSE(tile->IsDragging());
    EXPECT_EQ(nullptr, tile->GetDragWindow());
    EXPECT_EQ((std::vector<DWORD>{101, 102}), m_fake.Item(100)->children);
    Drop(OutsideTheFolder());
    // It is there at the next opening.
    Open(100);
    EXPECT_EQ((std::vector<int>{101, 102}), TileIds());
    tile->Release();
}

TEST_F(FolderDragOut, OtherTimersAreIgnored) {
    AddFolder(100, 1);
    Open(100);
    SendMessageW(FolderHwnd(), WM_TIMER, 7, 0);
    EXPECT_TRUE(IsWindowVisible(FolderHwnd()));
    EXPECT_EQ(1, Folder()->GetTileCount());
}

}  // namespace
