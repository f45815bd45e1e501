// The folder window built from the default skin: its parts, its height by
// the folder's rows, its place over the panel, the zoom out of the folder
// tile and back, edit mode, the title's editor and every way it closes.
#include "FolderWndFixture.h"

#include <functional>

#include "layout/XDockPanel.h"
#include "text/XText.h"

namespace {

TEST_F(FolderWndTest, BuildsFromTheSkinWithItsPartsAsALayeredPopUpOfThePanel) {
    ASSERT_NE(nullptr, Folder());
    wchar_t cls[64] = {};
    GetClassNameW(FolderHwnd(), cls, 64);
    EXPECT_STREQ(L"ZQFloderWnd", cls);
    EXPECT_EQ(m_panelHwnd, GetWindow(FolderHwnd(), GW_OWNER));
    EXPECT_EQ(static_cast<LONG>(WS_EX_LAYERED),
              GetWindowLongW(FolderHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_FALSE(IsWindowVisible(FolderHwnd()));
    EXPECT_EQ(static_cast<IInnerWnd*>(Folder()), GetWndMgr()->FindWnd(L"zqfloderwnd"));
    EXPECT_NE(nullptr, Folder()->GetPage());
    EXPECT_NE(nullptr, Folder()->GetAnimateFrame());
    EXPECT_NE(nullptr, Folder()->GetFolderFrame());
    EXPECT_NE(nullptr, Folder()->GetTitleFrame());
    EXPECT_NE(nullptr, Folder()->GetTitleStatic());
    EXPECT_NE(nullptr, Folder()->GetScrollFrame());
    ASSERT_NE(nullptr, Folder()->GetRenameEdit());
    EXPECT_FALSE(Folder()->GetRenameEdit()->IsVisible());
    // The page hears its tiles, and a dragged tile asks to leave against
    // the folder frame.
    EXPECT_TRUE(Folder()->GetPage()->IsDragItemsEnabled());
    EXPECT_EQ(Folder()->GetFolderFrame(), Folder()->GetPage()->GetEdgeFrame());
    EXPECT_EQ(3, [&] {
        Folder()->GetPage()->SetWidth(Folder()->GetScrollFrame()->GetWidth());
        return Folder()->GetPage()->GetColumns();
    }());
    // The title: centred on one line, alpha-safe, with the hand cursor; its
    // editor takes at most 30 characters.
    EXPECT_EQ(0x8825u, Folder()->GetTitleStatic()->GetTextDrawable()->GetFormat());
    EXPECT_EQ(1, Folder()->GetTitleStatic()->GetCursorType());
    HWND edit = Folder()->GetRenameEdit()->GetEditHwnd();
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(30, static_cast<int>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0)));
    EXPECT_EQ(ES_CENTER | ES_AUTOHSCROLL,
              static_cast<int>(GetWindowLongW(edit, GWL_STYLE) & (ES_CENTER | ES_AUTOHSCROLL)));
}

TEST_F(FolderWndTest, PageHeightFollowsTheRowsUpToThreeAndMoreThanNineScroll) {
    struct Case {
        int items, height;
    };
    const Case cases[] = {{0, 20}, {1, 140}, {3, 140}, {4, 260}, {9, 380}, {10, 380}};
    DWORD folderId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        AddFolder(folderId, c.items);
        Open(folderId);
        EXPECT_EQ(c.items, Folder()->GetTileCount());
        EXPECT_EQ(c.height, Folder()->GetFolderFrame()->GetHeight());
        EXPECT_EQ(c.height, Folder()->GetAnimateFrame()->GetHeight());
        // The page holds every row; the view shows three.
        CXScrollFrame* scroll = Folder()->GetScrollFrame();
        scroll->Layout();
        const int rows = (c.items + 2) / 3;
        EXPECT_EQ(rows * 120 + 20, Folder()->GetPage()->GetHeight());
        if (c.items > 9) {
            EXPECT_EQ(rows * 120 + 20, scroll->GetScrollBar()->GetRange());
        } else {
            EXPECT_LE(Folder()->GetPage()->GetHeight(), scroll->GetHeight());
        }
        Folder()->AnimateHide();
        folderId += 100;
    }
}

TEST_F(FolderWndTest, OpensCentredOnThePanelOutOfTheTileAndShrinksBackIntoIt) {
    NotifyRecorder notes({L"OnUpdateIcon"});
    AddFolder(100, 4, L"Games");
    Open(100, 0, POINT{380, 260});
    ASSERT_TRUE(IsWindowVisible(FolderHwnd()));
    RECT rc;
    GetWindowRect(FolderHwnd(), &rc);
    EXPECT_EQ(kPanelX + (kPanelW - 340) / 2, rc.left);
    EXPECT_EQ(kPanelY + (kPanelH - 440) / 2, rc.top);
    EXPECT_EQ(340, rc.right - rc.left);
    EXPECT_EQ(L"Games", Folder()->GetTitle());
    EXPECT_EQ((std::vector<int>{101, 102, 103, 104}), TileIds());
    EXPECT_EQ(380, Folder()->GetOrigin().x);
    EXPECT_EQ(260, Folder()->GetOrigin().y);

    // The snapshot, then the frames that have a size (all but the first,
    // a point), the last one over the window at full alpha.
    std::vector<LayeredUpdate> frames = PopUpUpdates();
    ASSERT_EQ(15u, frames.size());
    EXPECT_EQ(0, frames[0].alpha);
    EXPECT_EQ(rc.left, frames[0].at.x);
    EXPECT_EQ(rc.left, frames.back().at.x);
    EXPECT_EQ(rc.top, frames.back().at.y);
    EXPECT_EQ(340, frames.back().size.cx);
    EXPECT_EQ(440, frames.back().size.cy);
    EXPECT_EQ(255, frames.back().alpha);
    EXPECT_LT(frames[1].size.cx, frames[5].size.cx);
    EXPECT_EQ(255, Folder()->GetAlpha());
    CAnimateWnd* popup = GetAnimateWndRegistry().GetAnimateWnd(FolderHwnd());
    EXPECT_FALSE(IsWindowVisible(popup->m_hWnd));
    EXPECT_EQ(FolderHwnd(), GetWindow(popup->m_hWnd, GW_OWNER));

    // Closing: from the window at 245 into the origin.
    LayeredUpdates().clear();
    m_fake.calls.clear();
    EXPECT_EQ(1, Folder()->AnimateHide());
    frames = PopUpUpdates();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(245, frames[0].alpha);
    EXPECT_EQ(rc.left, frames[0].at.x);
    EXPECT_LT(frames.back().size.cx, 40);
    EXPECT_FALSE(IsWindowVisible(FolderHwnd()));
    EXPECT_FALSE(IsWindowVisible(popup->m_hWnd));
    EXPECT_EQ(0, Folder()->GetTileCount());
    EXPECT_EQ(L"", Folder()->GetTitle());
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
    ASSERT_EQ(1, notes.Count(L"OnUpdateIcon"));
    EXPECT_EQ(100, notes.entries[0].param);
    // Hidden already: nothing more.
    EXPECT_EQ(0, Folder()->AnimateHide());
    EXPECT_EQ(1, notes.Count(L"OnUpdateIcon"));
}

TEST_F(FolderWndTest, OpenedInEditModeEveryTileShowsItsBadgeAndTheTogglesFollow) {
    NotifyRecorder notes({L"OnChangeEdit"});
    AddFolder(100, 5);
    Open(100, 1);
    ASSERT_TRUE(Folder()->IsEditMode());
    for (int id : TileIds()) EXPECT_TRUE(Tile(DWORD(id))->IsBadgeVisible()) << id;
    FireGeneralNotify(L"OnChangeEdit", 0);
    EXPECT_FALSE(Folder()->IsEditMode());
    for (int id : TileIds()) EXPECT_FALSE(Tile(DWORD(id))->IsBadgeVisible()) << id;
    // A long press on a tile asks the page, the panel and the window to
    // toggle together.
    notes.entries.clear();
    Tile(103)->FireEvent(CXNBItem::kLongPressEvent, 0);
    EXPECT_EQ(1, notes.Count(L"OnChangeEdit"));
    EXPECT_TRUE(Folder()->IsEditMode());
    EXPECT_TRUE(Tile(101)->IsBadgeVisible());
    // A tile loaded while in edit mode shows its badge at once.
    Folder()->AnimateHide();
    Open(100, 1);
    EXPECT_TRUE(Tile(105)->IsBadgeVisible());
}

// Types into the title's editor through its window, as the keyboard would.
void Type(HWND edit, const std::wstring& text) {
    for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 0);
}

TEST_F(FolderWndTest, TheTitlesEditorRenamesTheFolderOnlyToANewNonEmptyName) {
    AddFolder(100, 2, L"Tools");
    Open(100);
    CXStatic* title = Folder()->GetTitleStatic();
    CXLayerEdit* editor = Folder()->GetRenameEdit();
    HWND edit = editor->GetEditHwnd();
    struct Case {
        const wchar_t* typed;  // after everything was selected
        const wchar_t* name;
        int saves;
    };
    const Case cases[] = {
        {L"", L"Tools", 0},       // emptied: kept
        {L"Tools", L"Tools", 0},  // the same
        {L"Work", L"Work", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_fake.calls.clear();
        Click(Centre(title));
        ASSERT_TRUE(editor->IsVisible());
        EXPECT_FALSE(title->IsVisible());
        EXPECT_EQ(Folder()->GetTitle(), editor->GetText());
        EXPECT_GE(editor->GetWidth(), 100);
        SendMessageW(edit, WM_CHAR, VK_BACK, 0);  // the selection goes
        Type(edit, c.typed);
        // Enter gives the focus back to the window, which ends the edit.
        SendMessageW(edit, WM_CHAR, VK_RETURN, 0);
        PumpPending();
        EXPECT_FALSE(editor->IsVisible());
        EXPECT_TRUE(title->IsVisible());
        EXPECT_EQ(c.name, Folder()->GetTitle());
        EXPECT_EQ(c.name, m_fake.Item(100)->m_name);
        EXPECT_EQ(c.saves, m_fake.CountCalls(L"Save"));
        EXPECT_EQ(c.saves, m_fake.CountCalls(L"SetName"));
    }
    // A 31st character is refused.
    Click(Centre(title));
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    Type(edit, std::wstring(31, L'a'));
    EXPECT_EQ(30, GetWindowTextLengthW(edit));
    SendMessageW(edit, WM_CHAR, VK_RETURN, 0);
    PumpPending();
    EXPECT_EQ(std::wstring(30, L'a'), m_fake.Item(100)->m_name);
}

TEST_F(FolderWndTest, ANameBeingTypedWhenTheWindowClosesIsKept) {
    // The editor loses the focus as the window hides, before the page is
    // told, so the folder tile shows the name.
    struct Case {
        const char* what;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"WM_CLOSE", [&] { SendMessageW(FolderHwnd(), WM_CLOSE, 0, 0); }},
        {"the window manager", [&] { GetWndMgr()->HideAll(); }},
    };
    DWORD folderId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddFolder(folderId, 1, L"Tools");
        NotifyRecorder notes({L"OnUpdateIcon"});
        std::wstring nameWhenTold;
        notes.onNotify = [&](const NotifyRecorder::Entry&) {
            nameWhenTold = m_fake.Item(folderId)->m_name;
        };
        Open(folderId);
        Click(Centre(Folder()->GetTitleStatic()));
        CXLayerEdit* editor = Folder()->GetRenameEdit();
        ASSERT_TRUE(editor->IsVisible());
        HWND edit = editor->GetEditHwnd();
        SendMessageW(edit, WM_CHAR, VK_BACK, 0);
        Type(edit, L"Work");
        c.close();
        PumpPending();
        EXPECT_FALSE(IsWindowVisible(FolderHwnd()));
        EXPECT_FALSE(editor->IsVisible());
        EXPECT_EQ(L"Work", m_fake.Item(folderId)->m_name);
        ASSERT_EQ(1, notes.Count(L"OnUpdateIcon"));
        EXPECT_EQ(L"Work", nameWhenTold);
        folderId += 100;
    }
}

TEST_F(FolderWndTest, AFolderThatWentWhileItsTitleWasEditedKeepsTheTitle) {
    AddFolder(100, 1, L"Tools");
    Open(100);
    m_fake.RemoveItem(100);
    m_fake.calls.clear();
    Folder()->GetLogic().CommitFolderRenameText(100, L"Other");
    EXPECT_EQ(L"Tools", Folder()->GetTitle());
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));
}

TEST_F(FolderWndTest, EveryWayOfClosingSavesAndRefreshesTheFolderTile) {
    AddFolder(100, 2);
    struct Case {
        const char* what;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"the card outside the tiles", [&] { Click(On(Folder()->GetRootFrame(), 170, 300)); }},
        {"the title bar beside the title", [&] { Click(On(Folder()->GetTitleFrame(), 6, 6)); }},
        {"the page's empty cells", [&] { Click(On(Folder()->GetPage(), 250, 60)); }},
        {"Alt+F4", [&] { SendMessageW(FolderHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"SC_CLOSE from elsewhere",
         [&] { SendMessageW(FolderHwnd(), WM_SYSCOMMAND, SC_CLOSE, 1); }},
        {"WM_CLOSE", [&] { SendMessageW(FolderHwnd(), WM_CLOSE, 0, 0); }},
        {"the window manager", [&] { GetWndMgr()->HideAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(100);
        ASSERT_TRUE(IsWindowVisible(FolderHwnd()));
        NotifyRecorder notes({L"OnUpdateIcon"});
        m_fake.calls.clear();
        c.close();
        PumpPending();
        EXPECT_TRUE(IsWindow(FolderHwnd()));
        EXPECT_FALSE(IsWindowVisible(FolderHwnd()));
        EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
        ASSERT_EQ(1, notes.Count(L"OnUpdateIcon"));
        EXPECT_EQ(100, notes.entries[0].param);
        EXPECT_EQ(0, Folder()->GetTileCount());
    }
    // Still the manager's window, and it opens again.
    Open(100);
    EXPECT_TRUE(IsWindowVisible(FolderHwnd()));
    EXPECT_EQ(2, Folder()->GetTileCount());
}

TEST_F(FolderWndTest, AnIdThatIsNoFolderOpensEmptyKeepingTheLastHeight) {
    AddFolder(100, 4);
    m_fake.AddProgram(7, L"Plain");
    Open(100);
    Folder()->AnimateHide();
    for (DWORD id : {DWORD(7), DWORD(12345)}) {
        SCOPED_TRACE(id);
        Open(id);
        EXPECT_TRUE(IsWindowVisible(FolderHwnd()));
        EXPECT_EQ(0, Folder()->GetTileCount());
        EXPECT_EQ(L"", Folder()->GetTitle());
        EXPECT_EQ(260, Folder()->GetFolderFrame()->GetHeight());
        Folder()->AnimateHide();
    }
}

}  // namespace
