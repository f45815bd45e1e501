// The app page end to end, in a fresh prefix and HOME: the staged program
// beside the stand-in taskbar, the user's list seeded through the stand-in
// component's exports (programs that record how they were started, on two
// pages, and a folder). A click on the button shows the panel with the
// tiles where the skin puts them; clicks start programs, the add tile adds
// one through Wine's own dialog, edit mode's badge removes one, drags merge
// and reorder, a missing program asks before it goes, and the component's
// control channel reports progress and a failure. Right clicks open the item
// and blank menus, whose rows move, make desktop shortcuts (in the HOME's
// own Desktop), delete, switch edit mode and add a program.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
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

const DWORD kControlProgress = WM_APP + 0x310;
const DWORD kControlFailed = WM_APP + 0x311;
// The panel's edit button in the default skin: (596, 4)-(624, 30).
const POINT kEditButton = {610, 17};
// A tile's badge: 18 x 18 at its top right, 8 pixels in.
const POINT kBadgeInTile = {86 - 8 - 9, 9};

class AppPageE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_program.Ready());
        m_appData = m_files.File(L"AppData");
        CreateDirectoryW(m_appData.c_str(), nullptr);
        // The component keeps the list under APPDATA; the program started
        // from here and the seeding helper both see this one.
        SetEnvironmentVariableW(L"APPDATA", m_appData.c_str());
        m_channel = UniqueName(L"apppage-control");
        SetEnvironmentVariableW(L"DUZAVU_CONTROL", m_channel.c_str());
    }
    void TearDown() override { SetEnvironmentVariableW(L"DUZAVU_CONTROL", nullptr); }

    // A copy of the recorder under the name, in the test's folder.
    std::wstring Program(const std::wstring& name) {
        const std::wstring path = m_files.File(name + L".exe");
        EXPECT_TRUE(CopyFileW(BuildPath(QL_RECORDER_EXE).c_str(), path.c_str(), FALSE));
        return path;
    }
    std::string StartRecord(const std::wstring& name) {
        return ReadFileBytes(m_files.File(name + L".started.txt"));
    }
    bool WaitStarted(const std::wstring& name) {
        return WaitUntil([&] { return !StartRecord(name).empty(); }, kWatchdogMs);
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
    DWORD IdOf(const std::wstring& name) {
        for (const ListEntry& e : List())
            if (e.name == name) return e.id;
        return 0;
    }
    // Programs Prog01 ... ProgNN, each seeded at the top level.
    std::wstring Programs(int from, int to) {
        std::wstring args;
        for (int i = from; i <= to; ++i) {
            wchar_t name[16];
            swprintf(name, 16, L"Prog%02d", i);
            args += L" \"program=" + Program(name) + L"\"";
        }
        return args;
    }

    void StartProgram() {
        ASSERT_TRUE(m_taskbar.Start(L"/edge=bottom"));
        ASSERT_TRUE(m_quenlow.Start(m_program.Exe(), L""));
        m_button = WaitForProcessWindow(L"ZQTaskBarBtn", m_quenlow.Pid(), m_quenlow.Handle());
        ASSERT_NE(nullptr, m_button);
        ASSERT_TRUE(WaitUntil([&] { return ButtonInTray(); }, kWatchdogMs));
    }
    bool ButtonInTray() const {
        RECT b, k;
        HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
        if (!tray || !IsWindowVisible(m_button) || !GetWindowRect(m_button, &b) ||
            !GetWindowRect(tray, &k))
            return false;
        return b.left >= k.left && b.top >= k.top && b.right <= k.right && b.bottom <= k.bottom &&
               b.right > b.left;
    }
    HWND Panel() const { return VisibleWindowOf(L"ZQOrvaneWnd", m_quenlow.Pid()); }
    // The button's click and the panel with its page built and filled.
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
    bool HidePanel() {
        ClickWindowAsAUser(m_button);
        return WaitUntil([&] { return Panel() == nullptr; }, kWatchdogMs);
    }
    POINT InPanel(HWND panel, POINT offset) {
        RECT p;
        GetWindowRect(panel, &p);
        return POINT{p.left + offset.x, p.top + offset.y};
    }
    // Presses on the tile, drags to the point in steps and rests there.
    void DragTile(HWND panel, int tile, POINT to, DWORD restMs) {
        const POINT from = TileCentre(panel, tile);
        MouseTo(from.x, from.y);
        Sleep(60);
        MouseTo(from.x, from.y, MOUSEEVENTF_LEFTDOWN);
        Sleep(60);
        MoveInSteps(from, to, 20);
        // Small moves keep the drag alive while the tiles' timers run.
        for (DWORD waited = 0; waited < restMs; waited += 100) {
            MouseTo(to.x + (waited / 100) % 2, to.y);
            Sleep(100);
        }
    }
    void Release(POINT at) {
        MouseTo(at.x, at.y, MOUSEEVENTF_LEFTUP);
        Sleep(300);
    }
    // The question's box and its OK button (the rightmost one, or the one
    // left of Cancel).
    bool AnswerOk(bool withCancel) {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = VisibleWindowOf(L"ZQLayeredMsgbox", m_quenlow.Pid())); },
                       kWatchdogMs))
            return false;
        Sleep(300);
        RECT b;
        GetWindowRect(box, &b);
        const int okRight = b.right - 25 - (withCancel ? 80 + 14 : 0);
        Click(POINT{okRight - 40, b.bottom - 34});
        return WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, kWatchdogMs);
    }
    HWND Channel() const {
        return FindWindowExW(HWND_MESSAGE, nullptr, L"DUZavuControl", m_channel.c_str());
    }
    // A right click at the point, as a user's mouse gives it.
    void RightClick(POINT pt) {
        MouseTo(pt.x + 20, pt.y + 20);
        Sleep(30);
        MouseTo(pt.x, pt.y);
        Sleep(60);
        MouseTo(pt.x, pt.y, MOUSEEVENTF_RIGHTDOWN);
        Sleep(60);
        MouseTo(pt.x, pt.y, MOUSEEVENTF_RIGHTUP);
    }
    // The open context menu: a visible layered window of the program that
    // the panel owns (the acceleration pop-up has a class of its own).
    struct MenuSearchOf {
        DWORD pid;
        HWND panel, found;
    };
    static BOOL CALLBACK FindOpenMenu(HWND hwnd, LPARAM lp) {
        auto* s = reinterpret_cast<MenuSearchOf*>(lp);
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        if (pid != s->pid || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER) != s->panel)
            return TRUE;
        if (!(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) || ClassOf(hwnd) != L"CXWindow")
            return TRUE;
        s->found = hwnd;
        return FALSE;
    }
    HWND OpenMenu(HWND panel) const {
        MenuSearchOf search = {m_quenlow.Pid(), panel, nullptr};
        EnumWindows(&FindOpenMenu, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // Right clicks at the point until a menu is up; its window.
    HWND MenuAt(HWND panel, POINT pt) {
        HWND menu = nullptr;
        for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
            RightClick(pt);
            WaitUntil([&] { return (menu = OpenMenu(panel)) != nullptr; }, 3000);
        }
        if (menu) Sleep(200);
        return menu;
    }
    // The middle of the menu's row (28 pixels each below a 5-pixel margin).
    static POINT MenuRow(HWND menu, int row) {
        RECT m;
        GetWindowRect(menu, &m);
        return POINT{m.left + 40, m.top + 5 + row * 28 + 14};
    }
    bool ChooseRow(HWND panel, HWND menu, int row) {
        const POINT at = MenuRow(menu, row);
        MouseTo(at.x, at.y);
        Sleep(150);
        Click(at);
        return WaitUntil([&] { return OpenMenu(panel) == nullptr; }, kWatchdogMs);
    }
    static void Key(WORD vk) {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof(INPUT));
        Sleep(80);
    }
    // The .lnk files on the user's desktop of this prefix and HOME.
    static std::vector<std::wstring> DesktopLinks() {
        wchar_t desktop[MAX_PATH] = L"";
        SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop);
        std::vector<std::wstring> links;
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((std::wstring(desktop) + L"\\*.lnk").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) return links;
        do links.push_back(std::wstring(desktop) + L"\\" + data.cFileName);
        while (FindNextFileW(find, &data));
        FindClose(find);
        return links;
    }

    TestFolder m_files{L"apppage"};
    std::wstring m_appData, m_channel;
    ProgramCopy m_program{L"apppage-program"};
    FakeTaskbarProcess m_taskbar;
    Process m_quenlow;
    HWND m_button = nullptr;
};

TEST_F(AppPageE2E, TilesFromTheSkinStartTheirProgramsOnBothPages) {
    const std::wstring recorder = Program(L"Recorder");
    ASSERT_EQ(0, Seed(L"\"program=" + recorder + L"|--mark one two|Recorder\"" + Programs(2, 17) +
                      L" \"folder=工具|" + Program(L"ToolA") + L"|" + Program(L"ToolB") + L"\""));
    ASSERT_EQ(20u, List().size());  // 17 programs, the folder and its two
    StartProgram();

    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(Click(TileCentre(panel, 0)));
    ASSERT_TRUE(WaitStarted(L"Recorder")) << "the first tile started nothing";
    EXPECT_NE(std::string::npos, StartRecord(L"Recorder").find("--mark one two"));
    EXPECT_TRUE(WaitUntil([&] { return Panel() == nullptr; }, kWatchdogMs))
        << "the panel stays after a program started";

    // The wheel turns to page 1, whose first tile is the sixteenth program.
    panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    Wheel(TileCentre(panel, 7), -WHEEL_DELTA);
    Sleep(1500);
    ASSERT_TRUE(Click(TileCentre(panel, 0)));
    ASSERT_TRUE(WaitStarted(L"Prog16")) << "no tile of page 1 started";
    EXPECT_TRUE(StartRecord(L"Prog02").empty());
}

TEST_F(AppPageE2E, TheAddTileAddsAProgramChosenInWinesDialog) {
    ASSERT_EQ(0, Seed(Programs(1, 3)));
    const std::wstring added = Program(L"Added");
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(Click(TileCentre(panel, 3)));  // the add tile after three programs

    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = VisibleWindowOf(L"#32770", m_quenlow.Pid())); },
                          kWatchdogMs))
        << "the add tile opened no dialog";
    Sleep(500);
    HWND name = GetDlgItem(dialog, cmb13);
    if (!name) name = GetDlgItem(dialog, edt1);
    ASSERT_NE(nullptr, name);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(added.c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return IdOf(L"Added") != 0; }, kWatchdogMs))
        << "the chosen program is not in the list";
    EXPECT_EQ(L"Prog01 Prog02 Prog03 Added", Describe(List()));
    // The panel stayed while the dialog was open.
    EXPECT_NE(nullptr, Panel());
}

TEST_F(AppPageE2E, EditModesBadgeRemovesAProgram) {
    ASSERT_EQ(0, Seed(Programs(1, 4)));
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(Click(InPanel(panel, kEditButton)));
    Sleep(300);
    const RECT tile = TileRect(panel, 1);
    ASSERT_TRUE(Click(POINT{tile.left + kBadgeInTile.x, tile.top + kBadgeInTile.y}));
    ASSERT_TRUE(WaitUntil([&] { return IdOf(L"Prog02") == 0; }, kWatchdogMs))
        << "the badge removed nothing";
    ASSERT_TRUE(HidePanel());
    EXPECT_EQ(L"Prog01 Prog03 Prog04", Describe(List()));
}

TEST_F(AppPageE2E, DraggingOntoATileMergesAndOntoAnEmptyPlaceReorders) {
    ASSERT_EQ(0, Seed(Programs(1, 5)));
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);

    // Held on Prog01's icon beyond 300 ms: the two become a new folder in
    // Prog01's place.
    const POINT onFirst = TileCentre(panel, 0);
    DragTile(panel, 3, onFirst, 900);
    Release(onFirst);
    ASSERT_TRUE(WaitUntil([&] { return IdOf(L"新建文件夹") != 0; }, kWatchdogMs))
        << "no folder was made: " << Describe(List()).size();
    EXPECT_EQ(L"新建文件夹[Prog01, Prog04] Prog02 Prog03 Prog05", Describe(List()));

    // Prog02 rests on Prog05's title (the tile, not its icon), which makes
    // room, then goes on to the empty cells and is let go there.
    const RECT fifth = TileRect(panel, 3);
    const POINT onTitle = {fifth.left + 43, fifth.top + 80};
    DragTile(panel, 1, onTitle, 900);
    const POINT empty = TileCentre(panel, 7);
    MoveInSteps(onTitle, empty, 10);
    Release(empty);
    // Kept in the component until the panel hides.
    EXPECT_EQ(L"新建文件夹[Prog01, Prog04] Prog02 Prog03 Prog05", Describe(List()));
    ASSERT_TRUE(HidePanel());
    EXPECT_TRUE(WaitUntil(
        [&] { return Describe(List()) == L"新建文件夹[Prog01, Prog04] Prog03 Prog05 Prog02"; },
        kWatchdogMs))
        << "the reorder was not saved when the panel hid";
}

TEST_F(AppPageE2E, AProgramGoneFromDiskAsksAndOkRemovesIt) {
    ASSERT_EQ(0, Seed(Programs(1, 2) + L" \"program=" + Program(L"Gone") + L"\""));
    ASSERT_TRUE(DeleteFileW(m_files.File(L"Gone.exe").c_str()));
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(Click(TileCentre(panel, 2)));
    ASSERT_TRUE(AnswerOk(true)) << "no question came, or it did not close";
    EXPECT_TRUE(WaitUntil([&] { return IdOf(L"Gone") == 0; }, kWatchdogMs));
    EXPECT_EQ(L"Prog01 Prog02", Describe(List()));
}

TEST_F(AppPageE2E, TheControlChannelsProgressShowsTheBarAndAFailureRemovesTheItem) {
    ASSERT_EQ(0, Seed(Programs(1, 2)));
    const DWORD second = IdOf(L"Prog02");
    ASSERT_NE(0u, second);
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(WaitUntil([&] { return Channel() != nullptr; }, kWatchdogMs));

    int width = 0;
    const std::vector<DWORD> before = Capture(panel, &width);
    PostMessageW(Channel(), kControlProgress, second, 60);
    Sleep(800);
    const std::vector<DWORD> during = Capture(panel, &width);
    RECT p;
    GetWindowRect(panel, &p);
    RECT bar = TileRect(panel, 1);
    OffsetRect(&bar, -p.left, -p.top);
    const RECT barArea = {bar.left + 18, bar.top + 46, bar.left + 18 + 50, bar.top + 46 + 6};
    int drawn = 0;
    for (DWORD px : before) drawn += px != 0;
    EXPECT_GT(ChangedPixels(before, during, width, barArea), 100)
        << "no loading bar showed; " << drawn << " drawn pixels of " << before.size()
        << "; changed in the tile " << ChangedPixels(before, during, width, bar)
        << "; changed anywhere " << ChangedPixels(before, during, width, RECT{0, 0, 2000, 2000});

    PostMessageW(Channel(), kControlFailed, second, 0);
    ASSERT_TRUE(AnswerOk(false)) << "the failure asked nothing";
    EXPECT_TRUE(WaitUntil([&] { return IdOf(L"Prog02") == 0; }, kWatchdogMs));
    EXPECT_EQ(L"Prog01", Describe(List()));
}

// The item menu of a program's tile lists the eight rows; "move to the end"
// chosen by the keys puts it after the others, saved at once.
TEST_F(AppPageE2E, TheItemMenuMovesATileToTheEndByTheKeys) {
    ASSERT_EQ(0, Seed(Programs(1, 4)));
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    HWND menu = MenuAt(panel, TileCentre(panel, 1));
    ASSERT_NE(nullptr, menu) << "a right click on a tile opened no menu";
    RECT m;
    GetWindowRect(menu, &m);
    EXPECT_EQ(8 * 28 + 10, m.bottom - m.top) << "not the eight rows of a program";
    // Rows: start, location, front, end ...
    for (int i = 0; i < 4; ++i) Key(VK_DOWN);
    Key(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return OpenMenu(panel) == nullptr; }, kWatchdogMs))
        << "Enter did not close the menu";
    EXPECT_TRUE(
        WaitUntil([&] { return Describe(List()) == L"Prog01 Prog03 Prog04 Prog02"; }, kWatchdogMs))
        << Describe(List());
    ASSERT_TRUE(HidePanel());
    EXPECT_EQ(L"Prog01 Prog03 Prog04 Prog02", Describe(List()));
}

// "Desktop shortcut" twice: two links to the program on this HOME's
// desktop, the second numbered; "delete" then removes the item.
TEST_F(AppPageE2E, TheItemMenuMakesDesktopShortcutsAndDeletes) {
    ASSERT_EQ(0, Seed(Programs(1, 3)));
    ASSERT_TRUE(DesktopLinks().empty());
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    for (int round = 0; round < 2; ++round) {
        HWND menu = MenuAt(panel, TileCentre(panel, 0));
        ASSERT_NE(nullptr, menu) << "no menu, round " << round;
        ASSERT_TRUE(ChooseRow(panel, menu, 5));
        ASSERT_TRUE(
            WaitUntil([&] { return DesktopLinks().size() == size_t(round + 1); }, kWatchdogMs))
            << "no shortcut, round " << round;
    }
    std::vector<std::wstring> links = DesktopLinks();
    std::sort(links.begin(), links.end());
    ASSERT_EQ(2u, links.size());
    EXPECT_NE(std::wstring::npos, links[0].find(L"\\Prog01 (2).lnk")) << links[0];
    EXPECT_NE(std::wstring::npos, links[1].find(L"\\Prog01.lnk")) << links[1];
    for (const std::wstring& link : links) {
        std::wstring target;
        CoInitialize(nullptr);
        IShellLinkW* shell = nullptr;
        IPersistFile* file = nullptr;
        wchar_t path[MAX_PATH] = L"";
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IShellLinkW, reinterpret_cast<void**>(&shell))) &&
            SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
            SUCCEEDED(file->Load(link.c_str(), STGM_READ)))
            shell->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH);
        if (file) file->Release();
        if (shell) shell->Release();
        CoUninitialize();
        EXPECT_EQ(0, lstrcmpiW(m_files.File(L"Prog01.exe").c_str(), path)) << path;
    }

    HWND menu = MenuAt(panel, TileCentre(panel, 2));
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(ChooseRow(panel, menu, 7));
    EXPECT_TRUE(WaitUntil([&] { return IdOf(L"Prog03") == 0; }, kWatchdogMs))
        << "delete removed nothing";
    EXPECT_EQ(L"Prog01 Prog02", Describe(List()));
}

// The blank menu: "edit mode" shows the badges (one removes its item), and
// "add a program" opens the open-file dialog.
TEST_F(AppPageE2E, TheBlankMenuSwitchesEditModeAndAddsAProgram) {
    ASSERT_EQ(0, Seed(Programs(1, 3)));
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    const POINT empty = TileCentre(panel, 7);
    HWND menu = MenuAt(panel, empty);
    ASSERT_NE(nullptr, menu) << "a right click on empty space opened no menu";
    RECT m;
    GetWindowRect(menu, &m);
    EXPECT_EQ(2 * 28 + 10, m.bottom - m.top) << "not the two rows of the blank menu";
    ASSERT_TRUE(ChooseRow(panel, menu, 0));
    Sleep(300);
    const RECT tile = TileRect(panel, 1);
    ASSERT_TRUE(Click(POINT{tile.left + kBadgeInTile.x, tile.top + kBadgeInTile.y}));
    ASSERT_TRUE(WaitUntil([&] { return IdOf(L"Prog02") == 0; }, kWatchdogMs))
        << "no badge after the blank menu's edit mode";

    // A press on the empty grid leaves edit mode; then "add a program".
    Click(empty);
    Sleep(300);
    menu = MenuAt(panel, empty);
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(ChooseRow(panel, menu, 1));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = VisibleWindowOf(L"#32770", m_quenlow.Pid())); },
                          kWatchdogMs))
        << "add a program opened no dialog";
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(
        WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, kWatchdogMs));
    EXPECT_EQ(L"Prog01 Prog03", Describe(List()));
}

// The button's context menu: a visible window of the program owned by the
// button that is no tooltip.
struct MenuSearch {
    DWORD pid;
    HWND button;
    HWND found;
};
BOOL CALLBACK FindMenu(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<MenuSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->pid || hwnd == s->button || !IsWindowVisible(hwnd)) return TRUE;
    if (GetWindow(hwnd, GW_OWNER) != s->button) return TRUE;
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    if (rc.bottom - rc.top < 28 || ClassOf(hwnd) == L"tooltips_class32") return TRUE;
    s->found = hwnd;
    return FALSE;
}

// The exit command after the page was used: the page and its logic go with
// the panel before the component library is released, so the library finds
// no reference of the program left, and the list is saved on the way out.
TEST_F(AppPageE2E, TheExitCommandReleasesThePagesManagerBeforeTheLibrary) {
    ASSERT_EQ(0, Seed(Programs(1, 3)));
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(HidePanel());

    RECT b;
    GetWindowRect(m_button, &b);
    const POINT centre = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    MenuSearch search = {m_quenlow.Pid(), m_button, nullptr};
    auto menuUp = [&] {
        search.found = nullptr;
        EnumWindows(&FindMenu, reinterpret_cast<LPARAM>(&search));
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
    MouseTo(m.left + 40, m.top + 5 + 3 * 28 + 14);
    Sleep(200);
    Click(POINT{m.left + 40, m.top + 5 + 3 * 28 + 14});
    EXPECT_EQ(0u, m_quenlow.WaitForExit());

    const std::string log = ReadFileBytes(m_appData + L"\\Quenlow\\DUZavu.log");
    EXPECT_NE(std::string::npos, log.find("the app manager is destroyed")) << log;
    EXPECT_EQ(std::string::npos, log.find("still held")) << log;
    EXPECT_EQ(L"Prog01 Prog02 Prog03", Describe(List()));
}

}  // namespace
