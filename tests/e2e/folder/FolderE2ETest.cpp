// Folders end to end, in a fresh prefix and HOME: the staged program beside
// the stand-in taskbar, the user's list seeded through the stand-in
// component's exports with folders of one, four and ten programs that
// record how they were started. A folder tile opens the folder window over
// the panel; its tiles start their programs, leave the folder when dragged
// out and held, the last one taking the folder with it; its title renames
// the folder; the ten-item folder scrolls by the wheel.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "AppPageDriver.h"
#include "AppPathsScope.h"
#include "ProgramCopy.h"
#include "Processes.h"
#include "TestFolder.h"
#include "Waits.h"
#include "taskbar_process.h"

using namespace e2e;
using namespace apppage;

namespace {

// The default skin's folder window: 340 x 440, its page at (29, 74) of the
// window (the folder frame's left 14 and top 49, the page's gaps 15 and
// 25), cells of 86 x 90 every 98 across and 120 down; the title's middle at
// (170, 30).
const int kFolderWidth = 340, kFolderHeight = 440;
const POINT kFolderPage = {29, 74};
const POINT kFolderTitle = {170, 30};

// The floating copy of a dragged tile: a visible window of the program of
// the tile's size.
struct DragWindowSearch {
    DWORD pid;
    HWND found;
};
BOOL CALLBACK FindDragWindow(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<DragWindowSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    if (pid != s->pid || !IsWindowVisible(hwnd) || rc.right - rc.left != 86 ||
        rc.bottom - rc.top != 90)
        return TRUE;
    s->found = hwnd;
    return FALSE;
}

struct OwnedShownSearch {
    DWORD pid;
    HWND owner;
    int minHeight, maxHeight;
    bool found;
};
BOOL CALLBACK FindOwnedShown(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<OwnedShownSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    const int h = rc.bottom - rc.top;
    if (pid == s->pid && IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == s->owner &&
        h >= s->minHeight && h <= s->maxHeight)
        s->found = true;
    return !s->found;
}

class FolderE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_program.Ready());
        m_appData = m_files.File(L"AppData");
        CreateDirectoryW(m_appData.c_str(), nullptr);
        SetEnvironmentVariableW(L"APPDATA", m_appData.c_str());
    }

    // A copy of the recorder under the name, in the test's folder.
    std::wstring Program(const std::wstring& name) {
        const std::wstring path = m_files.File(name + L".exe");
        EXPECT_TRUE(CopyFileW(BuildPath(QL_RECORDER_EXE).c_str(), path.c_str(), FALSE));
        return path;
    }
    bool Started(const std::wstring& name) {
        return !ReadFileBytes(m_files.File(name + L".started.txt")).empty();
    }
    bool WaitStarted(const std::wstring& name) {
        return WaitUntil([&] { return Started(name); }, kWatchdogMs);
    }
    int Seed(const std::wstring& arguments) {
        return RunAndWait(L"\"" + m_program.File(L"standins\\DUZavuSeed.exe") + L"\" \"/library=" +
                          m_program.File(L"DUZavu.dll") + L"\" " + arguments);
    }
    std::vector<ListEntry> List() {
        const std::wstring out = m_files.File(L"list.txt");
        DeleteFileW(out.c_str());
        EXPECT_EQ(0, Seed(L"\"/out=" + out + L"\" print"));
        return ParseList(ReadFileBytes(out));
    }
    std::wstring ListText() { return Describe(List()); }
    // The top-level index of the item or folder of that name, or -1.
    int TopIndex(const std::wstring& name) {
        for (const ListEntry& e : List())
            if (e.kind != "child" && e.name == name) return e.index;
        return -1;
    }
    // "folder=<name>|<program>|..." of recorder copies named prefix01 ...
    std::wstring FolderOf(const std::wstring& name, const std::wstring& prefix, int count) {
        std::wstring arg = L" \"folder=" + name;
        for (int i = 1; i <= count; ++i) {
            wchar_t program[32];
            swprintf(program, 32, L"%ls%02d", prefix.c_str(), i);
            arg += L"|" + Program(program);
        }
        return arg + L"\"";
    }
    // The list every case starts from: three programs, then the folders
    // "Four" (Four01 ...), "Ten" and "One", tiles 0 to 5 of the first page.
    void SeedFolders() {
        ASSERT_EQ(
            0, Seed(L"\"program=" + Program(L"Prog01") + L"\" \"program=" + Program(L"Prog02") +
                    L"\" \"program=" + Program(L"Prog03") + L"\"" + FolderOf(L"Four", L"Four", 4) +
                    FolderOf(L"Ten", L"Ten", 10) + FolderOf(L"One", L"One", 1)));
        ASSERT_EQ(
            L"Prog01 Prog02 Prog03 Four[Four01, Four02, Four03, Four04] "
            L"Ten[Ten01, Ten02, Ten03, Ten04, Ten05, Ten06, Ten07, Ten08, Ten09, Ten10] "
            L"One[One01]",
            ListText());
    }

    void StartProgram() {
        ASSERT_TRUE(m_taskbar.Start(L"/edge=bottom"));
        ASSERT_TRUE(m_quenlow.Start(m_program.Exe(), L""));
        m_button = WaitForProcessWindow(L"ZQTaskBarBtn", m_quenlow.Pid(), m_quenlow.Handle());
        ASSERT_NE(nullptr, m_button);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_button) != FALSE; }, kWatchdogMs));
    }
    HWND Panel() const { return VisibleWindowOf(L"ZQOrvaneWnd", m_quenlow.Pid()); }
    HWND FolderWindow() const { return VisibleWindowOf(L"ZQFloderWnd", m_quenlow.Pid()); }
    HWND ShowPanel() {
        HWND panel = nullptr;
        for (int attempt = 0; attempt < 3 && !panel; ++attempt) {
            ClickWindowAsAUser(m_button);
            WaitUntil([&] { return (panel = Panel()) != nullptr; }, 8000);
        }
        EXPECT_NE(nullptr, panel) << "the button's click showed no panel";
        Sleep(800);  // the component's first report fills the page
        return panel;
    }
    // Hidden (which saves the list), by the button's click unless it is
    // hidden already.
    bool HidePanel() {
        for (int attempt = 0; attempt < 3 && Panel(); ++attempt) {
            Settle();
            ClickWindowAsAUser(m_button);
            WaitUntil([&] { return Panel() == nullptr; }, 8000);
        }
        return Panel() == nullptr;
    }
    // A pause for the program to take the input so far.
    static void Settle() { Sleep(150); }
    // Whether a visible window of the program owned by `owner` exists whose
    // height lies in [minHeight, maxHeight]: the folder window's zoom
    // pop-up, its title's editor, a context menu.
    bool OwnedShown(HWND owner, int minHeight, int maxHeight) const {
        OwnedShownSearch search = {m_quenlow.Pid(), owner, minHeight, maxHeight, false};
        EnumWindows(&FindOwnedShown, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // The folder tile k of the panel's page clicked, and its window.
    HWND OpenFolder(HWND panel, int k) {
        HWND folder = nullptr;
        Settle();
        if (!Click(TileCentre(panel, k))) return nullptr;
        WaitUntil([&] { return (folder = FolderWindow()) != nullptr; }, kWatchdogMs);
        // The window shows as its zoom starts; the zoom's pop-up lies over
        // it (and takes the mouse) until the last frame.
        Sleep(200);
        if (folder)
            WaitUntil(
                [&] {
                    if (OwnedShown(folder, 0, 10000)) return false;
                    Sleep(100);
                    return !OwnedShown(folder, 0, 10000);
                },
                kWatchdogMs);
        return folder;
    }
    static POINT FolderCell(HWND folder, int k) {
        RECT f;
        GetWindowRect(folder, &f);
        return POINT{f.left + kFolderPage.x + 98 * (k % 3) + 43,
                     f.top + kFolderPage.y + 120 * (k / 3) + 45};
    }
    // Presses on the point, drags to `to` in steps and holds it there with
    // small moves at least `holdMs` and until `until` holds (at most 8 s).
    void DragAndHold(POINT from, POINT to, DWORD holdMs, const std::function<bool()>& until) {
        MouseTo(from.x, from.y);
        Settle();
        MouseTo(from.x, from.y, MOUSEEVENTF_LEFTDOWN);
        Settle();
        MoveInSteps(from, to, 20);
        for (DWORD waited = 0; waited < 8000 && (waited < holdMs || !until()); waited += 100) {
            MouseTo(to.x + (waited / 100) % 2, to.y);
            Sleep(100);
        }
    }
    static void LetGo(POINT at) {
        MouseTo(at.x, at.y, MOUSEEVENTF_LEFTUP);
        Sleep(300);
    }
    // Left of the folder window, over an empty cell of the panel's page (a
    // tile held there would merge).
    static POINT BesideTheFolder(HWND panel) { return TileCentre(panel, 10); }
    static void TypeText(const std::wstring& text) {
        for (wchar_t c : text) {
            INPUT in[2] = {};
            in[0].type = in[1].type = INPUT_KEYBOARD;
            in[0].ki.wScan = in[1].ki.wScan = c;
            in[0].ki.dwFlags = KEYEVENTF_UNICODE;
            in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
            SendInput(2, in, sizeof(INPUT));
            Sleep(20);
        }
    }
    static void PressKey(WORD vk) {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof(INPUT));
        Sleep(50);
    }

    TestFolder m_files{L"folder-e2e"};
    std::wstring m_appData;
    ProgramCopy m_program{L"folder-e2e-program"};
    FakeTaskbarProcess m_taskbar;
    Process m_quenlow;
    HWND m_button = nullptr;
};

TEST_F(FolderE2E, AFolderTileOpensItsWindowOverThePanelAndATileInsideStartsItsProgram) {
    SeedFolders();
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    HWND folder = OpenFolder(panel, 3);
    ASSERT_NE(nullptr, folder) << "the folder tile opened no folder window";
    RECT p, f;
    GetWindowRect(panel, &p);
    GetWindowRect(folder, &f);
    EXPECT_EQ(kFolderWidth, f.right - f.left);
    EXPECT_EQ(kFolderHeight, f.bottom - f.top);
    EXPECT_EQ(p.left + ((p.right - p.left) - kFolderWidth) / 2, f.left);
    EXPECT_EQ(p.top + ((p.bottom - p.top) - kFolderHeight) / 2, f.top);
    EXPECT_EQ(panel, GetWindow(folder, GW_OWNER));

    ASSERT_EQ(folder, FolderWindow());
    ASSERT_TRUE(Click(FolderCell(folder, 1)));
    ASSERT_TRUE(WaitStarted(L"Four02"))
        << "the folder's tile started nothing; folder window " << (FolderWindow() != nullptr)
        << ", panel " << (Panel() != nullptr);
    EXPECT_FALSE(Started(L"Four01"));
    // Everything but the button hides.
    EXPECT_TRUE(WaitUntil([&] { return !Panel() && !FolderWindow(); }, kWatchdogMs));
    EXPECT_TRUE(IsWindowVisible(m_button));
}

TEST_F(FolderE2E, ATileDraggedOutAndHeldLeavesTheFolderAndTheLastOneTakesTheFolder) {
    SeedFolders();
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    HWND folder = OpenFolder(panel, 3);
    ASSERT_NE(nullptr, folder);
    // Held outside past the folder window's timer: the window hides and the
    // tile goes on over the page, where it is let go.
    const POINT outside = BesideTheFolder(panel);
    auto folderGone = [&] { return FolderWindow() == nullptr; };
    DragAndHold(FolderCell(folder, 1), outside, 1200, folderGone);
    EXPECT_TRUE(folderGone()) << "the folder window stayed";
    EXPECT_NE(nullptr, Panel()) << "the panel went with the folder window";
    // The hidden window keeps the mouse: the tile's floating copy follows
    // the cursor on over the page.
    const POINT further = {outside.x + 40, outside.y + 10};
    MoveInSteps(outside, further, 5);
    Settle();
    DragWindowSearch drag = {m_quenlow.Pid(), nullptr};
    EnumWindows(&FindDragWindow, reinterpret_cast<LPARAM>(&drag));
    ASSERT_NE(nullptr, drag.found) << "no dragged tile over the page";
    RECT copy;
    GetWindowRect(drag.found, &copy);
    EXPECT_TRUE(PtInRect(&copy, further)) << copy.left << "," << copy.top;
    MoveInSteps(further, outside, 5);
    LetGo(outside);
    EXPECT_FALSE(IsWindow(drag.found) && IsWindowVisible(drag.found));
    ASSERT_TRUE(HidePanel());
    const std::wstring list = ListText();
    EXPECT_NE(std::wstring::npos, list.find(L"Four[Four01, Four03, Four04]")) << list;
    EXPECT_EQ(std::wstring::npos, list.find(L"Four02,")) << list;
    EXPECT_NE(std::wstring::npos, list.find(L"Four02")) << list;

    // The one-program folder: its last tile out, the folder is gone.
    const int one = TopIndex(L"One");
    ASSERT_GE(one, 0);
    panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    folder = OpenFolder(panel, one);
    ASSERT_NE(nullptr, folder);
    DragAndHold(FolderCell(folder, 0), BesideTheFolder(panel), 1200, folderGone);
    EXPECT_TRUE(folderGone()) << "the folder window stayed";
    LetGo(BesideTheFolder(panel));
    ASSERT_TRUE(HidePanel());
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::wstring now = ListText();
            return now.find(L"One[") == std::wstring::npos &&
                   now.find(L"One01") != std::wstring::npos;
        },
        kWatchdogMs))
        << ListText();
}

// A visible window of the program owned by `owner`: the context menu.
struct OwnedSearch {
    DWORD pid;
    HWND owner;
    HWND found;
};
BOOL CALLBACK FindOwned(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<OwnedSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->pid || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER) != s->owner)
        return TRUE;
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    if (rc.bottom - rc.top < 28) return TRUE;  // a tooltip
    s->found = hwnd;
    return FALSE;
}

TEST_F(FolderE2E, MoveOutOfTheFolderPutsTheItemFirstOnThePageAndInTheList) {
    SeedFolders();
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    HWND folder = OpenFolder(panel, 3);
    ASSERT_NE(nullptr, folder);
    const POINT tile = FolderCell(folder, 1);
    OwnedSearch search = {m_quenlow.Pid(), folder, nullptr};
    auto menuUp = [&] {
        search.found = nullptr;
        EnumWindows(&FindOwned, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    };
    MouseTo(tile.x, tile.y);
    Settle();
    MouseTo(tile.x, tile.y, MOUSEEVENTF_RIGHTDOWN);
    Sleep(60);
    MouseTo(tile.x, tile.y, MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(WaitUntil(menuUp, kWatchdogMs)) << "the tile's menu did not come up";
    // Rows of 28 pixels below a 5 pixel margin: a child's nine rows, the
    // last one "Move out of the folder".
    RECT m;
    GetWindowRect(search.found, &m);
    ASSERT_EQ(5 + 9 * 28 + 5, m.bottom - m.top) << "not the nine rows of a child";
    const POINT moveOut = {m.left + 40, m.top + 5 + 8 * 28 + 14};
    MouseTo(moveOut.x, moveOut.y);
    Settle();
    ASSERT_TRUE(Click(moveOut));
    Settle();
    // The folder window stays with the three others; a click on its card
    // beside the tiles closes it.
    ASSERT_NE(nullptr, FolderWindow());
    RECT f;
    GetWindowRect(folder, &f);
    ASSERT_TRUE(Click(POINT{f.left + 170, f.bottom - 40}));
    EXPECT_TRUE(WaitUntil([&] { return FolderWindow() == nullptr; }, kWatchdogMs));
    EXPECT_NE(nullptr, Panel()) << "the panel went with the folder window";
    ASSERT_TRUE(HidePanel());
    EXPECT_TRUE(WaitUntil(
        [&] {
            return ListText().find(L"Four02 Prog01 Prog02 Prog03 Four[Four01, Four03, Four04] ") ==
                   0;
        },
        kWatchdogMs))
        << ListText();
}

TEST_F(FolderE2E, TheTitleRenamesTheFolder) {
    SeedFolders();
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    HWND folder = OpenFolder(panel, 3);
    ASSERT_NE(nullptr, folder);
    RECT f;
    GetWindowRect(folder, &f);
    ASSERT_TRUE(Click(POINT{f.left + kFolderTitle.x, f.top + kFolderTitle.y}));
    ASSERT_TRUE(WaitUntil([&] { return OwnedShown(folder, 20, 40); }, kWatchdogMs))
        << "the title's editor did not show";
    Sleep(300);
    PressKey(VK_BACK);  // the selected name goes
    TypeText(L"Games");
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !OwnedShown(folder, 20, 40); }, kWatchdogMs))
        << "Enter left the editor open";
    ASSERT_TRUE(HidePanel());
    EXPECT_TRUE(WaitUntil([&] { return ListText().find(L" Games[Four01") != std::wstring::npos; },
                          kWatchdogMs))
        << ListText();
}

TEST_F(FolderE2E, TheTenItemFolderScrollsByTheWheel) {
    SeedFolders();
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    HWND folder = OpenFolder(panel, 4);
    ASSERT_NE(nullptr, folder);
    // Three rows show; the fourth, with the tenth program, lies below the
    // view until the wheel turns it up (three steps of 40 pixels reach the
    // end, 120 below the top).
    const POINT middle = FolderCell(folder, 4);
    MouseTo(middle.x, middle.y);
    Settle();
    for (int step = 0; step < 3; ++step) {
        Wheel(middle, -WHEEL_DELTA);
        Settle();
    }
    POINT tenth = FolderCell(folder, 9);
    tenth.y -= 120;
    ASSERT_TRUE(Click(tenth));
    EXPECT_TRUE(WaitStarted(L"Ten10")) << "the tenth tile is not where the wheel put it";
    EXPECT_FALSE(Started(L"Ten07"));
}

// The exit command after a folder was opened: the folder window and its
// logic go with the window manager's windows before the component library
// is released, so the library finds no reference of the program left.
TEST_F(FolderE2E, TheExitCommandReleasesTheFolderWindowsManagerBeforeTheLibrary) {
    SeedFolders();
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, OpenFolder(panel, 3));
    ASSERT_TRUE(HidePanel());
    // The panel hides the other windows one after the other.
    EXPECT_TRUE(WaitUntil([&] { return FolderWindow() == nullptr; }, kWatchdogMs));

    RECT b;
    GetWindowRect(m_button, &b);
    const POINT centre = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    OwnedSearch search = {m_quenlow.Pid(), m_button, nullptr};
    auto menuUp = [&] {
        search.found = nullptr;
        EnumWindows(&FindOwned, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    };
    for (int attempt = 0; attempt < 5 && !menuUp(); ++attempt) {
        MouseTo(centre.x, centre.y);
        Sleep(60);
        MouseTo(centre.x, centre.y, MOUSEEVENTF_RIGHTDOWN);
        Sleep(60);
        MouseTo(centre.x, centre.y, MOUSEEVENTF_RIGHTUP);
        WaitUntil(menuUp, 1500);
    }
    ASSERT_TRUE(menuUp()) << "the button's menu did not come up";
    // Rows of 28 pixels below a 5 pixel margin: the fourth is the exit row.
    RECT m;
    GetWindowRect(search.found, &m);
    const POINT exitRow = {m.left + 40, m.top + 5 + 3 * 28 + 14};
    MouseTo(exitRow.x, exitRow.y);
    Sleep(200);
    Click(exitRow);
    EXPECT_EQ(0u, m_quenlow.WaitForExit());
    const std::string log = ReadFileBytes(m_appData + L"\\Quenlow\\DUZavu.log");
    EXPECT_NE(std::string::npos, log.find("the app manager is destroyed")) << log;
    EXPECT_EQ(std::string::npos, log.find("still held")) << log;
}

}  // namespace
