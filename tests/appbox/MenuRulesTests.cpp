// The app box's context menus: which rows each host shows and enables, and
// the two path rules behind the location and item-action rows.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "TestFolder.h"
#include "desktop/DesktopShortcuts.h"
#include "logic/LogicApp.h"
#include "menus/MenuCommands.h"
#include "menus/MenuRowRules.h"

// For gtest's messages.
std::ostream& operator<<(std::ostream& out, const MenuRowDecision& d) {
    // A row that is left out still prints its enabled value, although the comparison below ignores
    // it.
    return out << (d.shown ? "shown, enabled " : "left out, enabled ") << d.enabled;
}

namespace {

// Shown, enabled flag (-1: the description's).
struct Row {
    bool shown;
    int enabled;
};
// The enabled flag counts only for a row that is shown. A left-out row equals kOut whatever flag
// the decision carries, while kDescribed and kOn differ through -1 against 1.
bool operator==(const Row& a, const MenuRowDecision& b) {
    return a.shown == b.shown && (!a.shown || a.enabled == b.enabled);
}

const Row kOut = {false, -1};
const Row kDescribed = {true, -1};
const Row kOn = {true, 1};
// Shown but greyed, unlike kOut, where the row is not in the menu at all.
const Row kOff = {true, 0};

// A program for which both path rules say yes, at a position among items 0 to last. Tests start
// from it and change the one fact they are about.
ItemMenuFacts Program(int index, int last) {
    ItemMenuFacts f;
    f.hasPath = f.canOpenLocation = f.ordinaryProgram = true;
    f.index = index;
    f.lastIndex = last;
    return f;
}

TEST(ItemMenuRows, EachRowOnThePageAndInTheFolderWindow) {
    // With items 0 to 9, position 3 can move both ways, 0 cannot move to the front and 9 cannot
    // move to the end.
    ItemMenuFacts middle = Program(3, 9);
    ItemMenuFacts first = Program(0, 9);
    ItemMenuFacts last = Program(9, 9);
    ItemMenuFacts editing = Program(3, 9);
    editing.editMode = true;
    // A folder of the manager: no path, two items.
    ItemMenuFacts folder;
    folder.isFolder = true;
    folder.childCount = 2;
    folder.index = 2;
    folder.lastIndex = 9;
    ItemMenuFacts emptyFolder = folder;
    // Differs from folder only in the count, so the two delete rows show that the number of items
    // alone decides.
    emptyFolder.childCount = 0;
    // A shortcut in the application-data folder, a program of the system.
    ItemMenuFacts hidden = Program(3, 9);
    // The path itself is still there: the location and action rows must go because of the rules,
    // not because a path is missing.
    hidden.canOpenLocation = hidden.ordinaryProgram = false;

    struct Case {
        const char* what;
        int id;
        // A reference to one of the locals above, which therefore have to outlive the table.
        const ItemMenuFacts& facts;
        Row page, folderWindow;
    } cases[] = {
        {"start", kItemCmdRun, middle, kOn, kOn},
        {"start in edit mode", kItemCmdRun, editing, kOff, kOff},
        {"start a folder", kItemCmdRun, emptyFolder, kOut, kOn},
        {"location", kItemCmdOpenLocation, middle, kDescribed, kDescribed},
        {"location refused by the path rule", kItemCmdOpenLocation, hidden, kOut, kOut},
        {"location of no path", kItemCmdOpenLocation, folder, kOut, kOut},
        {"front of the middle", kItemCmdMoveFirst, middle, kOn, kOn},
        {"front of the first", kItemCmdMoveFirst, first, kOff, kOff},
        {"end of the middle", kItemCmdMoveLast, middle, kOn, kOn},
        {"end of the last", kItemCmdMoveLast, last, kOff, kOff},
        {"rename", kItemCmdRename, folder, kDescribed, kDescribed},
        {"shortcut", kItemCmdDesktopShortcut, middle, kDescribed, kDescribed},
        {"shortcut of no path", kItemCmdDesktopShortcut, folder, kOut, kOut},
        {"item action", kItemCmdAction, middle, kDescribed, kDescribed},
        {"item action refused by the path rule", kItemCmdAction, hidden, kOut, kOut},
        {"item action of no path", kItemCmdAction, folder, kOut, kOut},
        {"delete", kItemCmdDelete, middle, kOn, kOn},
        {"delete a folder with items", kItemCmdDelete, folder, kOff, kOff},
        {"delete an empty folder", kItemCmdDelete, emptyFolder, kOn, kOn},
        {"move out", kItemCmdMoveOut, middle, kOut, kDescribed},
        {"no command", 10099, middle, kDescribed, kDescribed},
    };
    // Each row is asked for both hosts with the same facts. They differ in two places: starting an
    // empty folder is left out on the page but enabled in the folder window, and moving out exists
    // only in the folder window. An id that is no command leaves the row as described.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.page, DecideItemMenuRow(MenuHost::kPage, c.id, c.facts));
        EXPECT_EQ(c.folderWindow, DecideItemMenuRow(MenuHost::kFolderWindow, c.id, c.facts));
    }
}

// Desktops of the test's own for the import row.
TestFolder* g_common = nullptr;
TestFolder* g_user = nullptr;
// A plain function, as the hook takes no context, so the two folders are reached through the
// globals. These must be set before the hook is used.
DesktopFolders TestDesktops() {
    return DesktopFolders{g_common->Path(), g_user->Path()};
}

TEST(BlankMenuRows, EachRowOnThePageAndInTheFolderWindow) {
    TestFolder common(L"common"), user(L"user");
    g_common = &common;
    g_user = &user;
    // From here on the import row counts links on the test's own desktops, not on those of the
    // machine.
    DesktopFoldersFn old = SetDesktopFoldersFn(&TestDesktops);
    BlankMenuFacts normal, editing;
    editing.editMode = true;

    struct Case {
        const char* what;
        int id;
        const BlankMenuFacts& facts;
        Row page, folderWindow;
    } cases[] = {
        {"edit mode", kBlankCmdEditMode, normal, kOn, kOn},
        {"edit mode while editing", kBlankCmdEditMode, editing, kOff, kOff},
        {"add a program", kBlankCmdAddApp, normal, kDescribed, kOut},
        {"message centre", kBlankCmdMessageCentre, normal, kDescribed, kOut},
        {"no command", 10099, normal, kDescribed, kOut},
    };
    // Only the edit mode row appears in the folder window; there an unknown id is left out too,
    // whereas the page shows it as described.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.page, DecideBlankMenuRow(MenuHost::kPage, c.id, c.facts));
        EXPECT_EQ(c.folderWindow, DecideBlankMenuRow(MenuHost::kFolderWindow, c.id, c.facts));
    }

    // The import row follows the shortcuts on the two desktops.
    ASSERT_TRUE(WriteTextFile(user.File(L"a.lnk"), "x"));
    // One link on each desktop makes two in all, one short of what the import needs, so the row is
    // shown but greyed.
    ASSERT_TRUE(WriteTextFile(common.File(L"b.lnk"), "x"));
    EXPECT_EQ(kOff, DecideBlankMenuRow(MenuHost::kPage, kBlankCmdImport, normal));
    // The third link turns the row on without new facts being passed in: the desktops are counted
    // when the row is decided.
    ASSERT_TRUE(WriteTextFile(user.File(L"c.lnk"), "x"));
    EXPECT_EQ(kOn, DecideBlankMenuRow(MenuHost::kPage, kBlankCmdImport, normal));
    EXPECT_EQ(kOut, DecideBlankMenuRow(MenuHost::kFolderWindow, kBlankCmdImport, normal));
    // The former hook comes back while both folders still exist, so nothing can ask for them after
    // they are gone.
    SetDesktopFoldersFn(old);
}

std::wstring ShellAppData() {
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, path);
    return path;
}

TEST(ItemPathRules, CanOpenLocationHidesOnlyShortcutsOfTheApplicationDataFolder) {
    // The shell's folder, which under Wine need not be %APPDATA%.
    const std::wstring appData = ShellAppData();
    // With an empty folder name the rows below would no longer lie in the application-data folder
    // and would test something else.
    ASSERT_FALSE(appData.empty());
    std::wstring upper = appData;
    CharUpperBuffW(&upper[0], DWORD(upper.size()));
    // Guards the row with the folder in capitals: if both spellings were equal, that row would
    // expect TRUE for the very path the rule hides.
    ASSERT_NE(appData, upper);
    struct Case {
        std::wstring path;
        BOOL result;
    } cases[] = {
        {appData + L"\\Corvell\\Links\\Editor.lnk", FALSE},
        {appData + L"\\Corvell\\Links\\Editor.LNK", FALSE},
        {appData + L"\\Corvell\\Editor.exe", TRUE},
        {L"C:\\Links\\Editor.lnk", TRUE},
        // The folder is found as written, letter case and all.
        {upper + L"\\Editor.lnk", TRUE},
        // No path, nothing to open.
        {L"", FALSE},
    };
    // Two conditions must meet before a path is hidden: it lies in the application-data folder and
    // ends in .lnk, in any letter case. The .exe in that folder and the .lnk outside it each meet
    // only one.
    for (const Case& c : cases)
        EXPECT_EQ(c.result, CLogicApp::CanOpenLocation(c.path.c_str())) << c.path;
    EXPECT_FALSE(CLogicApp::CanOpenLocation(nullptr));
}

TEST(ItemPathRules, AnOrdinaryProgramIsAnExeOutsideTheSystemsFolders) {
    wchar_t windows[MAX_PATH], system[MAX_PATH];
    ASSERT_NE(0u, GetWindowsDirectoryW(windows, MAX_PATH));
    ASSERT_NE(0u, GetSystemDirectoryW(system, MAX_PATH));
    // Unlike the application-data rule above, this one has to recognise the system's folder in any
    // letter case, so C:\WINDOWS is refused like C:\windows.
    std::wstring upperWindows = windows;
    CharUpperBuffW(&upperWindows[0], DWORD(upperWindows.size()));
    struct Case {
        std::wstring path;
        BOOL result;
    } cases[] = {
        {std::wstring(windows) + L"\\notepad.exe", FALSE},
        {std::wstring(system) + L"\\winecfg.exe", FALSE},
        {upperWindows + L"\\REGEDIT.EXE", FALSE},
        {L"C:\\X\\readme.txt", FALSE},
        {L"C:\\X\\Links\\Editor.lnk", FALSE},
        {L"C:\\X\\ZENPAWAPP.exe", FALSE},
        {L"C:\\X\\zenpawapp.EXE", FALSE},
        {L"C:\\X\\ZenpawApp.exe", FALSE},
        {L"C:\\X\\A.EXE", TRUE},
        {L"D:\\Games\\play.exe", TRUE},
        {L"", FALSE},
    };
    // Being an .exe is not enough: the Windows and system folders are excluded, and one program
    // name is refused in any folder and letter case. C:\X\A.EXE shows that the extension may be in
    // capitals.
    for (const Case& c : cases)
        EXPECT_EQ(c.result, CLogicApp::IsOrdinaryProgramPath(c.path.c_str())) << c.path;
    EXPECT_FALSE(CLogicApp::IsOrdinaryProgramPath(nullptr));
}

}  // namespace
