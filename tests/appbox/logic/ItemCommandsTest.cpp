// The item and blank menus' commands on the page, run as the menu hands them
// over, against the scripted app manager: the facts the rules read, the
// location in Explorer and the desktop shortcut through their seams, moves,
// the item action, the delete that leaves the tile's right click first, and
// the blank menu's notifications.
#include "PageLogicFixture.h"

#include <algorithm>

#include "Programs.h"
#include "Shortcut.h"
#include "desktop/DesktopShortcuts.h"
#include "menus/MenuCommands.h"

namespace {

// Menu commands are run on real tiles, and their effects are read from three places: the scripted
// manager's call log, the recorded shell calls and the files on two temporary desktops. A test
// fills the manager, rebuilds the page so that tiles exist, then hands a command and a tile to the
// logic. Both seams are plain function pointers, so what they record or return lives in function
// statics that SetUp resets. Work that a command posts is seen only after PumpPending. This
// constant is the add tile's id as an int, the type TileIds gives.
const int kAdd = static_cast<int>(kAddTileItemId);

struct ShellCall {
    std::wstring file, parameters;
};
std::vector<ShellCall>& ShellCalls() {
    static std::vector<ShellCall> calls;
    return calls;
}
// ShellExecute reports success by a value above 32, so 42 makes the caller believe that Explorer
// started. Null strings are stored as empty ones.
HINSTANCE WINAPI RecordShell(HWND, LPCWSTR, LPCWSTR file, LPCWSTR parameters, LPCWSTR, INT) {
    ShellCalls().push_back({file ? file : L"", parameters ? parameters : L""});
    return reinterpret_cast<HINSTANCE>(42);
}

// The two desktops of the test's own.
std::wstring& CommonDesktop() {
    static std::wstring folder;
    return folder;
}
std::wstring& UserDesktop() {
    static std::wstring folder;
    return folder;
}
// Reads the two statics at the time of the call, so folders made by a later SetUp are picked up
// without installing the function again.
DesktopFolders TestDesktops() {
    return DesktopFolders{CommonDesktop(), UserDesktop()};
}

// Names of the plain files in a folder, sorted because the search promises no order. Directories
// are skipped, "." and ".." with them. A folder that can't be searched gives an empty list, the
// same as an empty folder.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

class ItemCommandsTest : public PageLogicTest {
protected:
    void SetUp() override {
        PageLogicTest::SetUp();
        m_programs = TempFolder(L"programs");
        CommonDesktop() = TempFolder(L"common-desktop");
        UserDesktop() = TempFolder(L"user-desktop");
        // Both folders have their paths by now. Installed earlier, the seam could hand out the
        // paths of the previous test.
        m_oldDesktops = SetDesktopFoldersFn(&TestDesktops);
        ShellCalls().clear();
        m_oldShell = SetShellExecuteFn(&RecordShell);
    }
    void TearDown() override {
        // The seams go back before the folders are removed and before the base class takes down
        // the page, so nothing later is answered from this test's desktops.
        SetShellExecuteFn(m_oldShell);
        SetDesktopFoldersFn(m_oldDesktops);
        RemoveFolder(CommonDesktop());
        RemoveFolder(UserDesktop());
        RemoveFolder(m_programs);
        PageLogicTest::TearDown();
    }
    // A program file of the test's own as the item's path.
    std::wstring ProgramFile(DWORD id, const std::wstring& file) {
        const std::wstring path = m_programs + L"\\" + file;
        // An empty file is enough: the shortcut needs an existing target, not one that runs.
        // CREATE_ALWAYS also empties a file left under the same name.
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(h);
        m_fake.Item(id)->m_path = path;
        return path;
    }

    std::wstring m_programs;
    DesktopFoldersFn m_oldDesktops = nullptr;
    ShellExecuteFn m_oldShell = nullptr;
};

TEST_F(ItemCommandsTest, TheRulesFactsCountTheItemsNotTheAddTile) {
    SetAddButton(1);
    AddPrograms(3);
    m_fake.AddFolderItem(10, L"Tools");
    // Parent 10 puts this item inside the folder, so it gets no tile of its own and counts only as
    // the folder's child.
    m_fake.AddProgram(11, L"Inside", 10);
    m_logic->RebuildPage();
    ASSERT_EQ((std::vector<int>{1, 2, 3, 10, kAdd}), TileIds());

    ItemMenuFacts facts;
    ASSERT_TRUE(m_logic->GetItemMenuFacts(Tile(1), &facts));
    EXPECT_EQ(0, facts.index);
    // Items 1, 2, 3 and 10 have the indexes 0 to 3. The page holds five tiles, but the add tile is
    // left out of the count, so the last index is 3 and not 4.
    EXPECT_EQ(3, facts.lastIndex);
    EXPECT_FALSE(facts.isFolder);
    EXPECT_TRUE(facts.hasPath && facts.canOpenLocation && facts.ordinaryProgram);

    ASSERT_TRUE(m_logic->GetItemMenuFacts(Tile(10), &facts));
    EXPECT_EQ(3, facts.index);
    EXPECT_EQ(3, facts.lastIndex);
    EXPECT_TRUE(facts.isFolder);
    EXPECT_EQ(1, facts.childCount);
    // One failing check covers three facts: the joined expression is false only when none of them
    // is set.
    EXPECT_FALSE(facts.hasPath || facts.canOpenLocation || facts.ordinaryProgram);
    EXPECT_FALSE(facts.editMode);

    Box()->SetEditMode(TRUE);
    ASSERT_TRUE(m_logic->GetItemMenuFacts(Tile(2), &facts));
    EXPECT_TRUE(facts.editMode);
    EXPECT_TRUE(m_logic->GetBlankMenuFacts().editMode);

    // The add tile and a vanished item have no facts: no menu.
    EXPECT_FALSE(m_logic->GetItemMenuFacts(Tile(kAddTileItemId), &facts));
    // The item goes from the manager alone. Its tile is still on the page, so the facts must come
    // from a fresh lookup and not from the tile.
    m_fake.RemoveItem(2);
    EXPECT_FALSE(m_logic->GetItemMenuFacts(Tile(2), &facts));
}

TEST_F(ItemCommandsTest, TheLocationOpensInExplorerOnlyForAPathThatStaysOneArgument) {
    AddPrograms(3);
    m_fake.AddFolderItem(10, L"Tools");
    m_logic->RebuildPage();
    m_fake.Item(2)->m_path = L"C:\\Program Files\\Two\\two.exe";
    // The path goes inside quotes after /select. The quote in this one would end that argument
    // early and turn the rest, /root,C:\, into a second argument for Explorer.
    m_fake.Item(3)->m_path = L"C:\\x.exe\" /root,C:\\";

    m_logic->RunItemMenuCommand(kItemCmdOpenLocation, Tile(2));
    ASSERT_EQ(1u, ShellCalls().size());
    EXPECT_EQ(L"explorer", ShellCalls()[0].file);
    EXPECT_EQ(L"/select,\"C:\\Program Files\\Two\\two.exe\"", ShellCalls()[0].parameters);
    // The item is fetched again for the command.
    EXPECT_EQ(L"GetItem 2", m_fake.calls.back());

    // A quote in the path, and a folder without a path: nothing opens.
    m_logic->RunItemMenuCommand(kItemCmdOpenLocation, Tile(3));
    m_logic->RunItemMenuCommand(kItemCmdOpenLocation, Tile(10));
    // The count is still the one call made for item 2.
    EXPECT_EQ(1u, ShellCalls().size());
}

TEST_F(ItemCommandsTest, DesktopShortcutsGetSafeFreeNamesOnTheUsersDesktopOnly) {
    AddPrograms(7);
    m_fake.AddFolderItem(10, L"Tools");
    // Item names become file names. A backslash or colon turns into an underscore, while other
    // characters stay: "..\x" keeps its dots and gives ".._x.lnk", which can no longer climb out
    // of the folder. A name of dots alone falls back to "Shortcut".
    struct Case {
        DWORD id;
        const wchar_t* name;
        const wchar_t* file;
    } cases[] = {
        {1, L"Notepad", L"Notepad.lnk"},
        {2, L"a\\b", L"a_b.lnk"},
        {3, L"..\\x", L".._x.lnk"},
        {4, L"x:y", L"x_y.lnk"},
        {5, L"...", L"Shortcut.lnk"},
        // The same name again: the first one stays, the new one is numbered.
        {6, L"Notepad", L"Notepad (2).lnk"},
    };
    // Names and paths are set before the rebuild, and each item gets its own program, so a link
    // that was overwritten would show by its target.
    for (const Case& c : cases) {
        m_fake.Item(c.id)->m_name = c.name;
        ProgramFile(c.id, L"prog" + std::to_wstring(c.id) + L".exe");
    }
    m_fake.Item(1)->m_arguments = L"/a \"b c\"";
    m_logic->RebuildPage();

    // The order of the cases matters: item 1 must have written Notepad.lnk before item 6 asks for
    // the same name and is moved on to "Notepad (2).lnk".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring written = m_logic->CreateDesktopShortcut(Tile(c.id));
        EXPECT_EQ(UserDesktop() + L"\\" + c.file, written);
        std::wstring target, arguments, working;
        ASSERT_TRUE(ResolveShortcut(written.c_str(), target, arguments, &working));
        // Compared without case, as Windows paths are; a resolved link may spell its target
        // differently.
        EXPECT_EQ(0, lstrcmpiW(m_fake.Item(c.id)->m_path.c_str(), target.c_str())) << target;
        EXPECT_EQ(m_fake.Item(c.id)->m_arguments, arguments);
        // The working folder is the one that holds the program.
        EXPECT_EQ(0, lstrcmpiW(m_programs.c_str(), working.c_str())) << working;
    }
    // The first Notepad still points to its own program.
    std::wstring target, arguments;
    ASSERT_TRUE(ResolveShortcut((UserDesktop() + L"\\Notepad.lnk").c_str(), target, arguments));
    EXPECT_EQ(0, lstrcmpiW(m_fake.Item(1)->m_path.c_str(), target.c_str()));
    EXPECT_EQ(L"/a \"b c\"", arguments);

    // A folder has no path: no shortcut. The common desktop stays untouched.
    EXPECT_EQ(L"", m_logic->CreateDesktopShortcut(Tile(10)));
    m_logic->RunItemMenuCommand(kItemCmdDesktopShortcut, Tile(10));
    // Six cases gave six files. The folder added none, whether asked directly or through the menu
    // command.
    EXPECT_EQ(6u, FilesIn(UserDesktop()).size());
    EXPECT_TRUE(FilesIn(CommonDesktop()).empty());
    // A shortcut changes nothing in the item list, so there is nothing to save.
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));
}

TEST_F(ItemCommandsTest, MovesToTheFrontAndToTheEndStopBeforeTheAddTileAndSave) {
    SetAddButton(1);
    AddPrograms(20);
    m_logic->RebuildPage();
    ASSERT_EQ(0, Box()->GetCurrentPage());

    // Twenty items have the indexes 0 to 19 and the add tile sits at 20. Moving to the end
    // therefore means index 19, in the manager as on the page.
    m_logic->RunItemMenuCommand(kItemCmdMoveLast, Tile(3));
    EXPECT_EQ((std::vector<std::wstring>{L"MoveItem 3 19"}), m_fake.Calls(L"MoveItem"));
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
    std::vector<int> ids = TileIds();
    ASSERT_EQ(21u, ids.size());
    EXPECT_EQ(3, ids[19]);
    EXPECT_EQ(kAdd, ids[20]);
    EXPECT_EQ(3, static_cast<int>(m_fake.TopIds().back()));
    // The page follows the moved tile: index 19 lies on the second page, and the move to the front
    // below brings the first page back.
    EXPECT_EQ(1, Box()->GetCurrentPage());

    m_logic->RunItemMenuCommand(kItemCmdMoveFirst, Tile(3));
    EXPECT_EQ(L"MoveItem 3 0", m_fake.Calls(L"MoveItem").back());
    EXPECT_EQ(2, m_fake.CountCalls(L"Save"));
    EXPECT_EQ(3, TileIds().front());
    EXPECT_EQ(3, static_cast<int>(m_fake.TopIds().front()));
    EXPECT_EQ(0, Box()->GetCurrentPage());
}

TEST_F(ItemCommandsTest, TheItemActionAsksTheItem) {
    AddPrograms(2);
    m_logic->RebuildPage();
    m_logic->RunItemMenuCommand(kItemCmdAction, Tile(2));
    EXPECT_EQ((std::vector<std::wstring>{L"DoAction 2"}), m_fake.Calls(L"DoAction"));
    // Removed behind the page's back: tile 1 still exists, but its item can't be fetched, so the
    // count of actions stays at one.
    m_fake.RemoveItem(1);
    m_logic->RunItemMenuCommand(kItemCmdAction, Tile(1));
    EXPECT_EQ(1, m_fake.CountCalls(L"DoAction"));
}

TEST_F(ItemCommandsTest, DeleteLeavesTheTileUntilTheMessageLoopRuns) {
    NotifyRecorder notes({L"OnLoadRecommend"});
    AddPrograms(3);
    m_logic->RebuildPage();
    bool destroyed = false;
    CXNBItem* tile = Tile(2);
    // The icon dies with the tile that holds it, so the flag shows the moment of the tile's
    // destruction without touching a freed tile.
    tile->SetIcon(new DestructionRecorder(&destroyed));

    // The command runs while the tile's own right click is still being handled. Deleting the tile
    // here would return into a destroyed object, so the deletion is left to the message loop, and
    // up to then neither page nor manager changes.
    m_logic->RunItemMenuCommand(kItemCmdDelete, tile);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(tile, Tile(2));
    EXPECT_EQ(0, m_fake.CountCalls(L"RemoveItem"));
    // The pending deletion now takes the item from both the page and the manager, saves once and
    // sends one notification.
    PumpPending();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ((std::vector<int>{1, 3, kAdd}), TileIds());
    EXPECT_EQ((std::vector<std::wstring>{L"RemoveItem 2"}), m_fake.Calls(L"RemoveItem"));
    EXPECT_EQ(1, m_fake.CountCalls(L"Save"));
    EXPECT_EQ(1, notes.Count(L"OnLoadRecommend"));
}

TEST_F(ItemCommandsTest, StartFromTheMenuAndIdsOfNoCommand) {
    NotifyRecorder notes({L"OnAllHide"});
    AddPrograms(2);
    m_logic->RebuildPage();
    m_logic->RunItemMenuCommand(kItemCmdRun, Tile(1));
    EXPECT_EQ((std::vector<std::wstring>{L"Run 1"}), m_fake.Calls(L"Run"));
    EXPECT_EQ(1, notes.Count(L"OnAllHide"));
    // Ids of no command, and none chosen, do nothing.
    const size_t calls = m_fake.calls.size();
    m_logic->RunItemMenuCommand(10099, Tile(1));
    m_logic->RunItemMenuCommand(0, Tile(1));
    // A real command id, but not one that this page acts on.
    m_logic->RunItemMenuCommand(kItemCmdMoveOut, Tile(1));
    // Comparing the length of the whole log shows that not even a lookup was made.
    EXPECT_EQ(calls, m_fake.calls.size());
}

TEST_F(ItemCommandsTest, TheBlankMenusCommandsAreNotifications) {
    // The recorder listens to all four names, so a command that fires the wrong one, or a second
    // one, fails too.
    NotifyRecorder notes({L"OnChangeEdit", L"OnAddApp", L"OnMsgCenter", L"OnImport"});
    struct Case {
        int id;
        const wchar_t* name;  // null: nothing
    } cases[] = {{kBlankCmdEditMode, L"OnChangeEdit"},
                 {kBlankCmdAddApp, L"OnAddApp"},
                 {kBlankCmdMessageCentre, L"OnMsgCenter"},
                 {kBlankCmdImport, L"OnImport"},
                 {10099, nullptr},
                 {0, nullptr}};
    for (const Case& c : cases) {
        // Emptied for each case, so that the names compared are those of this command alone.
        notes.entries.clear();
        m_logic->RunBlankMenuCommand(c.id);
        if (c.name)
            EXPECT_EQ((std::vector<std::wstring>{c.name}), notes.Names()) << c.id;
        else
            EXPECT_TRUE(notes.entries.empty()) << c.id;
    }
}

}  // namespace
