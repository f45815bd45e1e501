// The folder window's item and blank menus as they really run, over a menu
// store of the test's own: the rows the folder window's column gives a
// child (start, moves, delete, move out), the blank menu's one row, and the
// commands running once the menu has closed. Keys are queued before a menu
// opens; a thread timer reads the open menu and closes one left open; a
// watchdog guards every case.
#include <functional>

#include "FolderWndFixture.h"
#include "Programs.h"
#include "Watchdog.h"
#include "desktop/DesktopShortcuts.h"
#include "menu/MenuStore.h"
#include "menu/OpenMenus.h"
#include "menu/XNBMenu.h"
#include "menus/MenuCommands.h"
#include "singletons/Singletons.h"
#include "tree/XTreeCtrl.h"

namespace {

struct Row {
    int id;
    bool enabled;
};
bool operator==(const Row& a, const Row& b) {
    return a.id == b.id && a.enabled == b.enabled;
}
std::ostream& operator<<(std::ostream& out, const Row& r) {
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

// Reads the open menu's rows and owner the first time it sees one, then
// runs `then` (Esc when none); a menu still open two seconds later is
// closed, so that the case fails instead of hanging.
class MenuWatcher {
public:
    explicit MenuWatcher(std::function<void()> then = nullptr) : m_then(std::move(then)) {
        Current() = this;
        m_timer = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~MenuWatcher() {
        KillTimer(nullptr, m_timer);
        Current() = nullptr;
    }
    MenuWatcher(const MenuWatcher&) = delete;
    MenuWatcher& operator=(const MenuWatcher&) = delete;

    bool seen = false;
    bool forced = false;
    std::vector<Row> rows;
    HWND owner = nullptr;

private:
    static MenuWatcher*& Current() {
        static MenuWatcher* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        MenuWatcher* self = Current();
        if (!self || !MenuOpen()) return;
        CXNBMenu* menu = GetOpenMenus().back();
        if (!self->seen) {
            self->seen = true;
            CXTreeCtrl* tree = menu->GetTree();
            for (int i = 0; tree && i < tree->GetFrameCount(); ++i)
                self->rows.push_back(
                    {tree->GetFrame(i)->GetData(), tree->GetFrame(i)->IsOwnEnabled() != FALSE});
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

std::wstring* g_desktop = nullptr;
DesktopFolders TestDesktops() {
    return DesktopFolders{*g_desktop, *g_desktop};
}

std::vector<std::wstring>& ShellCalls() {
    static std::vector<std::wstring> calls;
    return calls;
}
HINSTANCE WINAPI RecordShell(HWND, LPCWSTR, LPCWSTR file, LPCWSTR parameters, LPCWSTR, INT) {
    ShellCalls().push_back(std::wstring(file ? file : L"") + L" " +
                           (parameters ? parameters : L""));
    return reinterpret_cast<HINSTANCE>(33);
}

class FolderMenu : public FolderWndTest {
protected:
    void SetUp() override {
        FolderWndTest::SetUp();
        m_savedMenus = GetSkinMenuMap();
        GetSkinMenuMap()[kItemMenuName] =
            FixtureMenu({10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10099});
        GetSkinMenuMap()[kBlankMenuName] = FixtureMenu({10011, 10012, 10013, 10014, 10099});
        m_desktop = TempFolder(L"folder-menu-desktop");
        g_desktop = &m_desktop;
        m_oldDesktops = SetDesktopFoldersFn(&TestDesktops);
        m_oldShell = SetShellExecuteFn(&RecordShell);
        ShellCalls().clear();
    }
    void TearDown() override {
        SetShellExecuteFn(m_oldShell);
        SetDesktopFoldersFn(m_oldDesktops);
        g_desktop = nullptr;
        RemoveFolder(m_desktop);
        GetSkinMenuMap() = m_savedMenus;
        FolderWndTest::TearDown();
    }

    // A right click on the tile as the window delivers it.
    static void RightClick(CXNBItem* tile) {
        BOOL handled = FALSE;
        tile->OnMessage(tile, WM_RBUTTONUP, 0, 0, &handled);
    }
    std::vector<Row> RowsOf(const char* what, const std::function<void()>& open) {
        Watchdog dog(what);
        MenuWatcher watcher;
        open();
        EXPECT_TRUE(watcher.seen) << what << ": no menu opened";
        EXPECT_FALSE(watcher.forced) << what;
        EXPECT_EQ(FolderHwnd(), watcher.owner) << what;
        EXPECT_FALSE(MenuOpen());
        return watcher.rows;
    }
    // Chooses the row at `index` by keys queued before the menu opens.
    void ChooseByKeys(const char* what, int index, const std::function<void()>& open) {
        for (int i = 0; i <= index; ++i) PostMessageW(FolderHwnd(), WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(FolderHwnd(), WM_KEYDOWN, VK_RETURN, 0);
        Watchdog dog(what);
        MenuWatcher watcher([] {});
        open();
        EXPECT_FALSE(watcher.forced) << what << ": Enter chose nothing";
        EXPECT_FALSE(MenuOpen());
    }

    MenuMap m_savedMenus;
    std::wstring m_desktop;
    DesktopFoldersFn m_oldDesktops = nullptr;
    ShellExecuteFn m_oldShell = nullptr;
};

// The fixture's item rows as the folder window shows them for a child.
std::vector<Row> ChildRows(bool first, bool last, bool edit = false) {
    return {{10001, !edit}, {10002, true}, {10003, !first}, {10004, !last}, {10005, true},
            {10006, true},  {10007, true}, {10008, true},   {10009, true},  {10099, true}};
}

TEST_F(FolderMenu, EachChildGetsTheFolderWindowsRows) {
    AddFolder(100, 3);
    Open(100);
    EXPECT_EQ(ChildRows(true, false), RowsOf("the first child", [&] { RightClick(Tile(101)); }));
    EXPECT_EQ(ChildRows(false, false), RowsOf("a middle child", [&] { RightClick(Tile(102)); }));
    EXPECT_EQ(ChildRows(false, true), RowsOf("the last child", [&] { RightClick(Tile(103)); }));
    // A program of the Windows folder has no item action.
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    m_fake.Item(102)->m_path = std::wstring(windows) + L"\\notepad.exe";
    std::vector<Row> rows = ChildRows(false, false);
    rows.erase(rows.begin() + 6);
    EXPECT_EQ(rows, RowsOf("a system program", [&] { RightClick(Tile(102)); }));
    FireGeneralNotify(L"OnChangeEdit", 0);
    EXPECT_EQ(ChildRows(false, true, true), RowsOf("edit mode", [&] { RightClick(Tile(103)); }));
    // A child that left the folder meanwhile gets no menu.
    m_fake.Item(100)->children = {101, 102};
    Watchdog dog("a child no longer there");
    MenuWatcher watcher;
    RightClick(Tile(103));
    EXPECT_FALSE(watcher.seen);
}

TEST_F(FolderMenu, TheBlankMenuHoldsOnlyEditMode) {
    AddFolder(100, 2);
    Open(100);
    const std::vector<Row> rows = RowsOf("the empty page", [&] {
        Folder()->GetPage()->FireEvent(CMatrixBox::kRightButtonUpEvent, 0);
    });
    EXPECT_EQ((std::vector<Row>{{10011, true}}), rows);
    FireGeneralNotify(L"OnChangeEdit", 0);
    EXPECT_EQ((std::vector<Row>{{10011, false}}), RowsOf("the title bar in edit mode", [&] {
                  Folder()->GetTitleFrame()->FireEvent(CXDockPanelEx::kRightButtonUpEvent, 0);
              }));
    FireGeneralNotify(L"OnChangeEdit", 0);
    NotifyRecorder notes({L"OnChangeEdit"});
    ChooseByKeys("edit mode", 0, [&] {
        Folder()->GetRootFrame()->FireEvent(CXDockPanelEx::kRightButtonUpEvent, 0);
    });
    EXPECT_EQ(1, notes.Count(L"OnChangeEdit"));
    EXPECT_TRUE(Folder()->IsEditMode());
}

TEST_F(FolderMenu, AMissingDescriptionShowsNothingAndRunsNothing) {
    AddFolder(100, 2);
    Open(100);
    GetSkinMenuMap().erase(kItemMenuName);
    GetSkinMenuMap().erase(kBlankMenuName);
    Watchdog dog("no menu");
    MenuWatcher watcher;
    m_fake.calls.clear();
    RightClick(Tile(101));
    Folder()->GetPage()->FireEvent(CMatrixBox::kRightButtonUpEvent, 0);
    EXPECT_FALSE(watcher.seen);
    PumpPending();
    // The child was looked up, nothing more.
    EXPECT_EQ(m_fake.CountCalls(L"GetItem"), static_cast<int>(m_fake.calls.size()));
    EXPECT_TRUE(IsWindowVisible(FolderHwnd()));
}

TEST_F(FolderMenu, TheChosenCommandRunsOnceTheMenuHasClosed) {
    for (int i = 1; i <= 2; ++i) m_fake.AddProgram(DWORD(i), L"App" + std::to_wstring(i));
    AddFolder(100, 4);
    ShowAppPage();
    Open(100);
    ChooseByKeys("move to the end", 3, [&] { RightClick(Tile(102)); });
    EXPECT_EQ((std::vector<int>{101, 103, 104, 102}), TileIds());
    EXPECT_EQ((std::vector<DWORD>{101, 103, 104, 102}), m_fake.Item(100)->children);
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
    ChooseByKeys("the location", 1, [&] { RightClick(Tile(101)); });
    EXPECT_EQ((std::vector<std::wstring>{L"explorer /select,\"C:\\Programs\\Child1.exe\""}),
              ShellCalls());
    ChooseByKeys("a desktop shortcut", 5, [&] { RightClick(Tile(103)); });
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((m_desktop + L"\\Child3.lnk").c_str()));

    // Delete frees the tile only after its right click returned.
    CXNBItem* tile = Tile(104);
    ChooseByKeys("delete", 7, [&] {
        RightClick(tile);
        EXPECT_EQ(0, m_fake.CountCalls(L"RemoveItem"));
    });
    PumpPending();
    EXPECT_EQ(1, m_fake.CountCalls(L"RemoveItem 104"));
    EXPECT_EQ(nullptr, Tile(104));

    // Moved out: first on the app page's current page, there in the list.
    ChooseByKeys("move out", 8, [&] { RightClick(Tile(103)); });
    EXPECT_EQ(1, m_fake.CountCalls(L"RemoveFromFolder 100 103"));
    EXPECT_EQ(nullptr, Tile(103));
    ASSERT_NE(nullptr, PageTile(103));
    EXPECT_EQ(0, Grid()->IndexOf(PageTile(103)));
    EXPECT_EQ(static_cast<DWORD>(103), m_fake.TopIds().front());
}

}  // namespace
