// The page's item and blank menus as they really run: a menu store of the
// test's own (every command id, one of no command, or a missing
// description), the rows each tile gets, and every command running only
// once TrackPopup has returned. Input is queued before the menu opens or
// given by a timer while it is open; a watchdog guards every case.
#include "PageWindowFixture.h"

#include <functional>

#include "Programs.h"
#include "Watchdog.h"
#include "childwnd/XLayerEdit.h"
#include "desktop/DesktopShortcuts.h"
#include "menu/MenuStore.h"
#include "menu/OpenMenus.h"
#include "menu/XNBMenu.h"
#include "menus/MenuCommands.h"
#include "singletons/Singletons.h"
#include "tree/XTreeCtrl.h"
#include "tree/XTreeItem.h"

namespace {

const int kAdd = static_cast<int>(kAddTileItemId);

struct ShownRow {
    int id;
    bool enabled;
};
bool operator==(const ShownRow& a, const ShownRow& b) {
    return a.id == b.id && a.enabled == b.enabled;
}
std::ostream& operator<<(std::ostream& out, const ShownRow& r) {
    return out << r.id << (r.enabled ? "" : " (disabled)");
}

MenuDesc FixtureMenu(std::vector<int> ids) {
    MenuDesc desc;
    for (int id : ids) {
        MenuItemDesc row;
        row.id = id;
        row.text = L"Row " + std::to_wstring(id);
        desc.items.push_back(row);
    }
    return desc;
}

bool MenuOpen() {
    return !GetOpenMenus().empty();
}

// The rows of the innermost open menu.
std::vector<ShownRow> OpenMenuRows() {
    std::vector<ShownRow> rows;
    if (!MenuOpen()) return rows;
    CXTreeCtrl* tree = GetOpenMenus().back()->GetTree();
    for (int i = 0; tree && i < tree->GetFrameCount(); ++i) {
        CXFrame* row = tree->GetFrame(i);
        rows.push_back({row->GetData(), row->IsOwnEnabled() != FALSE});
    }
    return rows;
}

// While a menu runs: a thread timer that records the open menu's rows the
// first time it sees them, then runs `then` (Esc when none), and closes a
// menu that is still open after two seconds so that the case fails instead
// of hanging.
class OpenMenuWatcher {
public:
    explicit OpenMenuWatcher(std::function<void()> then = nullptr) : m_then(std::move(then)) {
        Current() = this;
        m_timer = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~OpenMenuWatcher() {
        KillTimer(nullptr, m_timer);
        Current() = nullptr;
    }
    OpenMenuWatcher(const OpenMenuWatcher&) = delete;
    OpenMenuWatcher& operator=(const OpenMenuWatcher&) = delete;

    bool seen = false;
    bool forced = false;
    std::vector<ShownRow> rows;
    HWND owner = nullptr;

private:
    static OpenMenuWatcher*& Current() {
        static OpenMenuWatcher* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        OpenMenuWatcher* self = Current();
        if (!self || !MenuOpen()) return;
        CXNBMenu* menu = GetOpenMenus().back();
        if (!self->seen) {
            self->seen = true;
            self->rows = OpenMenuRows();
            self->owner = GetWindow(menu->m_hWnd, GW_OWNER);
            self->m_opened = GetTickCount();
            if (self->m_then)
                self->m_then();
            else
                PostMessageW(menu->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        } else if (GetTickCount() - self->m_opened > 2000) {
            self->forced = true;
            menu->CloseMenu();
        }
    }
    std::function<void()> m_then;
    DWORD m_opened = 0;
    UINT_PTR m_timer = 0;
};

class ItemMenuTest : public PageWindowTest {
protected:
    void SetUp() override {
        PageWindowTest::SetUp();
        m_savedMenus = GetSkinMenuMap();
        GetSkinMenuMap()[kItemMenuName] =
            FixtureMenu({10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10099});
        GetSkinMenuMap()[kBlankMenuName] = FixtureMenu({10011, 10012, 10013, 10014, 10099});
        m_desktop = TempFolder(L"menu-desktop");
        g_desktop = &m_desktop;
        m_oldDesktops = SetDesktopFoldersFn(&Desktops);
        m_fake.onCall = [this](const std::wstring& call) {
            if (MenuOpen()) callsWhileOpen.push_back(call);
        };
    }
    void TearDown() override {
        m_fake.onCall = nullptr;
        SetDesktopFoldersFn(m_oldDesktops);
        g_desktop = nullptr;
        RemoveFolder(m_desktop);
        GetSkinMenuMap() = m_savedMenus;
        PageWindowTest::TearDown();
    }

    // The tile's right click as the host delivers it.
    void RightClick(CXNBItem* tile) {
        BOOL handled = FALSE;
        tile->OnMessage(tile, WM_RBUTTONUP, 0, 0, &handled);
    }
    // The right button released on the empty grid.
    void RightClickBlank() { Grid()->FireEvent(CSlideContent::kRightUpEvent, 0); }

    // The rows the menu that `open` opens shows; Esc closes it.
    std::vector<ShownRow> RowsOf(const char* what, const std::function<void()>& open) {
        Watchdog dog(what);
        OpenMenuWatcher watcher;
        open();
        EXPECT_TRUE(watcher.seen) << what << ": no menu opened";
        EXPECT_FALSE(watcher.forced) << what << ": Esc did not close the menu";
        EXPECT_EQ(m_hwnd, watcher.owner) << what;
        EXPECT_FALSE(MenuOpen());
        return watcher.rows;
    }
    // Chooses the row at `index` of the menu `open` opens, by keys queued
    // before it opens: Down index + 1 times, then Enter.
    void ChooseByKeys(const char* what, int index, const std::function<void()>& open) {
        for (int i = 0; i <= index; ++i) PostMessageW(m_hwnd, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(m_hwnd, WM_KEYDOWN, VK_RETURN, 0);
        Watchdog dog(what);
        OpenMenuWatcher watcher([] {});
        open();
        EXPECT_FALSE(watcher.forced) << what << ": Enter chose nothing";
        EXPECT_FALSE(MenuOpen());
    }

    static std::wstring* g_desktop;
    static DesktopFolders Desktops() { return DesktopFolders{*g_desktop, *g_desktop}; }

    MenuMap m_savedMenus;
    std::wstring m_desktop;
    DesktopFoldersFn m_oldDesktops = nullptr;
    std::vector<std::wstring> callsWhileOpen;
};
std::wstring* ItemMenuTest::g_desktop = nullptr;

// Rows of the fixture menu as the page shows them for an ordinary program.
std::vector<ShownRow> ProgramRows(bool first, bool last, bool edit = false) {
    return {{10001, !edit}, {10002, true}, {10003, !first}, {10004, !last}, {10005, true},
            {10006, true},  {10007, true}, {10008, true},   {10099, true}};
}

TEST_F(ItemMenuTest, TheSkinsMenusHoldTheRowsOfThePage) {
    MenuMap skin;
    ASSERT_TRUE(LoadSkinMenus(skin, L""));
    MenuDesc item, blank;
    ASSERT_TRUE(FindMenuDesc(skin, kItemMenuName, item));
    ASSERT_TRUE(FindMenuDesc(skin, kBlankMenuName, blank));
    std::vector<int> ids;
    for (const MenuItemDesc& row : item.items) {
        ids.push_back(row.id);
        EXPECT_FALSE(row.text.empty()) << row.id;
        ASSERT_NE(nullptr, row.icon.p) << row.id;
        EXPECT_TRUE(row.enabled) << row.id;
        // 16-pixel icons.
        BITMAP bm = {};
        ASSERT_TRUE(GetObjectW(row.icon->GetBitmap(), sizeof bm, &bm)) << row.id;
        EXPECT_EQ(16, bm.bmWidth);
        EXPECT_EQ(16, bm.bmHeight);
    }
    // The folder window's row last; the page leaves it out.
    EXPECT_EQ((std::vector<int>{10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009}),
              ids);
    EXPECT_NE(nullptr, item.background.p);
    EXPECT_NE(nullptr, item.itemBackground.p);
    ids.clear();
    for (const MenuItemDesc& row : blank.items) {
        ids.push_back(row.id);
        ASSERT_NE(nullptr, row.icon.p) << row.id;
        BITMAP bm = {};
        ASSERT_TRUE(GetObjectW(row.icon->GetBitmap(), sizeof bm, &bm)) << row.id;
        EXPECT_EQ(16, bm.bmWidth);
    }
    // Edit mode, add a program and the import of desktop shortcuts.
    EXPECT_EQ((std::vector<int>{10011, 10012, 10014}), ids);
    EXPECT_NE(nullptr, blank.background.p);
}

TEST_F(ItemMenuTest, EachTileGetsTheRowsItsItemAllows) {
    m_fake.AddFolderItem(30, L"Tools");
    m_fake.AddProgram(31, L"Inside", 30);
    m_fake.AddFolderItem(40, L"Empty");
    Fill(3);  // 30, 40, 1, 2, 3, then the add tile
    ASSERT_EQ((std::vector<int>{30, 40, 1, 2, 3, kAdd}), TileIds());

    EXPECT_EQ(ProgramRows(false, false), RowsOf("a middle tile", [&] { RightClick(Tile(1)); }));
    EXPECT_EQ(ProgramRows(false, true), RowsOf("the last item", [&] { RightClick(Tile(3)); }));
    // A folder: no start, no path rows, delete disabled while it holds items.
    const std::vector<ShownRow> folderRows = {
        {10003, false}, {10004, true}, {10005, true}, {10008, false}, {10099, true}};
    EXPECT_EQ(folderRows, RowsOf("a folder with items", [&] { RightClick(Tile(30)); }));
    const std::vector<ShownRow> emptyFolderRows = {
        {10003, true}, {10004, true}, {10005, true}, {10008, true}, {10099, true}};
    EXPECT_EQ(emptyFolderRows, RowsOf("an empty folder", [&] { RightClick(Tile(40)); }));

    // The first tile, and a program whose path the rules refuse.
    m_fake.Item(2)->m_path = L"C:\\X\\readme.txt";
    std::vector<ShownRow> rows = ProgramRows(false, false);
    rows.erase(rows.begin() + 6);  // no item action
    EXPECT_EQ(rows, RowsOf("a document", [&] { RightClick(Tile(2)); }));
    ASSERT_EQ(S_OK, Grid()->MoveItem(Tile(1), 0));
    m_fake.MoveItem(1, 0);
    EXPECT_EQ(ProgramRows(true, false), RowsOf("the first tile", [&] { RightClick(Tile(1)); }));

    // Edit mode disables start; a description's own disabled row stays so.
    m_fake.Item(2)->m_path = L"C:\\Programs\\App2.exe";
    int on = 1;
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(INT_PTR(&on)));
    GetSkinMenuMap()[kItemMenuName].items[4].enabled = false;  // 10005
    rows = ProgramRows(false, false, true);
    rows[4].enabled = false;
    EXPECT_EQ(rows, RowsOf("edit mode", [&] { RightClick(Tile(2)); }));

    // The add tile has no menu; an item gone from the manager neither.
    OpenMenuWatcher watcher;
    RightClick(Tile(kAddTileItemId));
    m_fake.RemoveItem(3);
    m_page->GetLogic().ShowItemMenu(m_hwnd, Tile(3));
    EXPECT_FALSE(watcher.seen);
}

TEST_F(ItemMenuTest, TheBlankMenuFollowsEditModeAndTheDesktops) {
    Fill(2);
    EXPECT_EQ((std::vector<ShownRow>{
                  {10011, true}, {10012, true}, {10013, true}, {10014, false}, {10099, true}}),
              RowsOf("the blank menu", [&] { RightClickBlank(); }));
    for (const wchar_t* name : {L"\\a.lnk", L"\\b.lnk", L"\\c.lnk"}) {
        HANDLE h = CreateFileW((m_desktop + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               0, nullptr);
        CloseHandle(h);
    }
    int on = 1;
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(INT_PTR(&on)));
    EXPECT_EQ((std::vector<ShownRow>{
                  {10011, false}, {10012, true}, {10013, true}, {10014, true}, {10099, true}}),
              RowsOf("the blank menu in edit mode", [&] { RightClickBlank(); }));
}

TEST_F(ItemMenuTest, AMissingDescriptionShowsNothingAndRunsNothing) {
    NotifyRecorder notes({L"OnChangeEdit", L"OnAddApp"});
    Fill(3);
    GetSkinMenuMap().erase(kItemMenuName);
    GetSkinMenuMap().erase(kBlankMenuName);
    m_fake.calls.clear();
    for (int i = 0; i < 3; ++i) PostMessageW(m_hwnd, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(m_hwnd, WM_KEYDOWN, VK_RETURN, 0);
    Watchdog dog("no description");
    OpenMenuWatcher watcher;
    RightClick(Tile(2));
    RightClickBlank();
    PumpPending();
    EXPECT_FALSE(watcher.seen);
    for (const std::wstring& call : m_fake.calls) EXPECT_EQ(0u, call.find(L"GetItem")) << call;
    EXPECT_TRUE(notes.entries.empty());
    EXPECT_EQ((std::vector<int>{1, 2, 3, kAdd}), TileIds());
}

struct ShellCall {
    std::wstring parameters;
    bool menuOpen;
};
std::vector<ShellCall>& ShellCalls() {
    static std::vector<ShellCall> calls;
    return calls;
}
HINSTANCE WINAPI RecordShell(HWND, LPCWSTR, LPCWSTR, LPCWSTR parameters, LPCWSTR, INT) {
    ShellCalls().push_back({parameters ? parameters : L"", MenuOpen()});
    return reinterpret_cast<HINSTANCE>(42);
}

TEST_F(ItemMenuTest, TheChosenCommandRunsOnlyOnceTheMenuHasClosed) {
    NotifyRecorder notes({L"OnChangeEdit", L"OnAddApp"});
    bool notifiedWhileOpen = false;
    notes.onNotify = [&](const NotifyRecorder::Entry&) { notifiedWhileOpen |= MenuOpen(); };
    ShellCalls().clear();
    ShellExecuteFn oldShell = SetShellExecuteFn(&RecordShell);
    Fill(5);

    // Row indexes as ProgramRows lists them.
    ChooseByKeys("move to the end", 3, [&] { RightClick(Tile(2)); });
    EXPECT_EQ((std::vector<std::wstring>{L"MoveItem 2 4"}), m_fake.Calls(L"MoveItem"));
    EXPECT_EQ((std::vector<int>{1, 3, 4, 5, 2, kAdd}), TileIds());
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));

    ChooseByKeys("move to the front", 2, [&] { RightClick(Tile(2)); });
    EXPECT_EQ(L"MoveItem 2 0", m_fake.Calls(L"MoveItem").back());
    EXPECT_EQ((std::vector<int>{2, 1, 3, 4, 5, kAdd}), TileIds());

    // A disabled row (the first tile's move to the front) is not chosen.
    {
        PostMessageW(m_hwnd, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(m_hwnd, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(m_hwnd, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(m_hwnd, WM_KEYDOWN, VK_RETURN, 0);
        Watchdog dog("a disabled row");
        OpenMenuWatcher watcher;  // Esc once it has looked
        RightClick(Tile(2));
        EXPECT_TRUE(watcher.seen);
        EXPECT_FALSE(MenuOpen());
        EXPECT_EQ(2u, m_fake.Calls(L"MoveItem").size());
    }

    ChooseByKeys("the item action", 6, [&] { RightClick(Tile(4)); });
    EXPECT_EQ((std::vector<std::wstring>{L"DoAction 4"}), m_fake.Calls(L"DoAction"));

    ChooseByKeys("the location", 1, [&] { RightClick(Tile(5)); });
    ASSERT_EQ(1u, ShellCalls().size());
    EXPECT_EQ(L"/select,\"C:\\Programs\\App5.exe\"", ShellCalls()[0].parameters);
    EXPECT_FALSE(ShellCalls()[0].menuOpen);

    ChooseByKeys("start", 0, [&] { RightClick(Tile(3)); });
    EXPECT_EQ((std::vector<std::wstring>{L"Run 3"}), m_fake.Calls(L"Run"));

    // The blank menu's edit mode and add a program.
    ChooseByKeys("edit mode", 0, [&] { RightClickBlank(); });
    EXPECT_TRUE(Grid()->IsEditMode());
    ChooseByKeys("add a program", 1, [&] { RightClickBlank(); });
    EXPECT_EQ((std::vector<std::wstring>{L"OnChangeEdit", L"OnAddApp"}), notes.Names());
    EXPECT_FALSE(notifiedWhileOpen);

    EXPECT_TRUE(callsWhileOpen.empty()) << callsWhileOpen.front();
    SetShellExecuteFn(oldShell);
}

TEST_F(ItemMenuTest, DeleteFreesTheTileOnlyAfterItsRightClickReturned) {
    Fill(3);
    CXNBItem* tile = Tile(2);
    bool destroyed = false;
    tile->SetIcon(new DestructionRecorder(&destroyed));
    bool destroyedInClick = true;
    ChooseByKeys("delete", 7, [&] {
        RightClick(tile);
        destroyedInClick = destroyed;
    });
    EXPECT_FALSE(destroyedInClick);
    EXPECT_EQ(tile, Tile(2));
    EXPECT_EQ(0, m_fake.CountCalls(L"RemoveItem"));
    PumpPending();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ((std::vector<int>{1, 3, kAdd}), TileIds());
    EXPECT_EQ((std::vector<std::wstring>{L"RemoveItem 2"}), m_fake.Calls(L"RemoveItem"));
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
    EXPECT_TRUE(callsWhileOpen.empty());
}

TEST_F(ItemMenuTest, RenameTypesIntoTheTilesEditorAndEnterRenames) {
    Fill(3);
    CXNBItem* tile = Tile(2);
    ChooseByKeys("rename", 4, [&] { RightClick(tile); });
    auto* page = static_cast<CXNBPage*>(tile->GetParentFrame());
    ASSERT_NE(nullptr, page->GetEditor());
    HWND edit = page->GetEditor()->GetEditHwnd();
    ASSERT_NE(nullptr, edit);
    EXPECT_TRUE(IsWindowVisible(GetParent(edit)) || IsWindowVisible(edit));
    EXPECT_EQ(L"App2", page->GetEditor()->GetText());
    EXPECT_EQ(0, m_fake.CountCalls(L"SetName"));

    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t c : std::wstring(L"Editor")) SendMessageW(edit, WM_CHAR, c, 1);
    SendMessageW(edit, WM_CHAR, VK_RETURN, 1);
    PumpPending();
    EXPECT_EQ((std::vector<std::wstring>{L"SetName 2 Editor"}), m_fake.Calls(L"SetName"));
    EXPECT_EQ(L"Editor", tile->GetTitle());
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
}

}  // namespace
