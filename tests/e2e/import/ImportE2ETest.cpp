// Desktop shortcuts end to end, in a fresh prefix and HOME: the staged
// program beside the stand-in taskbar, the user's list seeded through the
// stand-in component's exports, shortcuts on the prefix's two desktops to
// programs that record how they were started. A second start's
// "/InstOk=<id>" brings up the notice beside the button, whose Remove
// deletes the program's shortcut; the panel's import rows move shortcuts
// into the app page and delete only those the list holds without them.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppPageDriver.h"
#include "AppPathsScope.h"
#include "OptionsFile.h"
#include "ProgramCopy.h"
#include "Processes.h"
#include "ScreenShot.h"
#include "TestFolder.h"
#include "Waits.h"
#include "options/Options.h"
#include "taskbar_process.h"

using namespace e2e;
using namespace apppage;

namespace {

std::wstring SpecialFolder(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// Where a point of the notice lies, from its skin (330 x 210, the outer
// 10 pixels shadow): the box at the bottom left, Remove at the bottom right.
const POINT kNoticeCheckBox = {45, 144};
const POINT kNoticeRemove = {245, 175};
// The import window's parts (540 x 460 in its skin): the first tile's
// middle, the step to the next tile in a row, and the buttons, Import and
// Done in the same place at the bottom right.
const POINT kFirstTile = {37 + 43, 94 + 45};
const int kTileStep = 94;
const POINT kImportButton = {385, 424};
const POINT kDoneButton = {475, 424};
// The panel's option button in the default skin: (632, 4)-(660, 30).
const POINT kOptionButton = {646, 17};

void Key(WORD vk) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    Sleep(80);
}

class ImportE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_program.Ready());
        m_appData = m_files.File(L"AppData");
        CreateDirectoryW(m_appData.c_str(), nullptr);
        SetEnvironmentVariableW(L"APPDATA", m_appData.c_str());
        DeleteFileW(GetOptionsFilePath().c_str());
        m_userDesktop = SpecialFolder(CSIDL_DESKTOPDIRECTORY);
        m_commonDesktop = SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
        ASSERT_FALSE(m_userDesktop.empty());
        ASSERT_FALSE(m_commonDesktop.empty());
        ClearDesktops();
    }
    void TearDown() override { ClearDesktops(); }

    void ClearDesktops() {
        for (const std::wstring& folder : {m_userDesktop, m_commonDesktop}) {
            WIN32_FIND_DATAW data;
            HANDLE find = FindFirstFileW((folder + L"\\*.lnk").c_str(), &data);
            if (find == INVALID_HANDLE_VALUE) continue;
            do {
                const std::wstring path = folder + L"\\" + data.cFileName;
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
    }

    // A copy of the recorder under the name, in the test's folder.
    std::wstring Program(const std::wstring& name) {
        const std::wstring path = m_files.File(name + L".exe");
        EXPECT_TRUE(CopyFileW(BuildPath(QL_RECORDER_EXE).c_str(), path.c_str(), FALSE));
        return path;
    }
    std::wstring Shortcut(const std::wstring& desktop, const std::wstring& name,
                          const std::wstring& target) {
        const std::wstring lnk = desktop + L"\\" + name + L".lnk";
        CoInitialize(nullptr);
        IShellLinkW* link = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IShellLinkW, reinterpret_cast<void**>(&link)))) {
            link->SetPath(target.c_str());
            link->SetIconLocation(target.c_str(), 0);
            IPersistFile* file = nullptr;
            if (SUCCEEDED(
                    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
                EXPECT_EQ(S_OK, file->Save(lnk.c_str(), TRUE));
                file->Release();
            }
            link->Release();
        }
        CoUninitialize();
        return lnk;
    }

    // A shortcut to a shell folder that is no file (the control panel).
    std::wstring ShortcutToNoFile(const std::wstring& desktop, const std::wstring& name) {
        const std::wstring lnk = desktop + L"\\" + name + L".lnk";
        CoInitialize(nullptr);
        PIDLIST_ABSOLUTE pidl = nullptr;
        if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_CONTROLS, &pidl)) || !pidl)
            SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &pidl);
        IShellLinkW* link = nullptr;
        if (pidl && SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                               IID_IShellLinkW, reinterpret_cast<void**>(&link)))) {
            link->SetIDList(pidl);
            IPersistFile* file = nullptr;
            if (SUCCEEDED(
                    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
                EXPECT_EQ(S_OK, file->Save(lnk.c_str(), TRUE));
                file->Release();
            }
            link->Release();
        }
        if (pidl) CoTaskMemFree(pidl);
        CoUninitialize();
        return lnk;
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
    // OrvaneConfigEx.ini beside the program copy switches the notice on.
    void SwitchNoticeOn() {
        ASSERT_TRUE(WritePrivateProfileStringW(L"OrvaneSet", L"InstallCompleteSwitch", L"1",
                                               m_program.File(L"OrvaneConfigEx.ini").c_str()));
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
    // A second start of the program with the switch, handed over to the first.
    void SecondStart(const std::wstring& arguments) {
        Process second;
        ASSERT_TRUE(second.Start(m_program.Exe(), arguments));
        EXPECT_EQ(0u, second.WaitForExit());
    }
    HWND Notice() const { return VisibleWindowOf(L"ZQTimerWnd", m_quenlow.Pid()); }
    HWND ImportWindow() const { return VisibleWindowOf(L"ZQImportIconWnd", m_quenlow.Pid()); }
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
    // The option menu's second row, "Import desktop shortcuts", by the keys.
    HWND ImportFromOptionMenu(HWND panel) {
        Click(InWindow(panel, kOptionButton));
        Sleep(600);
        Key(VK_DOWN);
        Key(VK_DOWN);
        Key(VK_RETURN);
        HWND wnd = nullptr;
        WaitUntil([&] { return (wnd = ImportWindow()) != nullptr; }, kWatchdogMs);
        Sleep(500);  // painted
        return wnd;
    }
    // The blank menu's third row, "Import desktop shortcuts", by the keys,
    // after a right click on the page's empty space.
    HWND ImportFromBlankMenu(HWND panel) {
        const POINT empty = TileCentre(panel, 7);
        MouseTo(empty.x, empty.y);
        Sleep(60);
        MouseTo(empty.x, empty.y, MOUSEEVENTF_RIGHTDOWN);
        Sleep(60);
        MouseTo(empty.x, empty.y, MOUSEEVENTF_RIGHTUP);
        Sleep(600);
        for (int i = 0; i < 3; ++i) Key(VK_DOWN);
        Key(VK_RETURN);
        HWND wnd = nullptr;
        WaitUntil([&] { return (wnd = ImportWindow()) != nullptr; }, kWatchdogMs);
        Sleep(500);  // painted
        return wnd;
    }
    POINT TileOfImport(HWND wnd, int k) {
        return InWindow(wnd, POINT{kFirstTile.x + k * kTileStep, kFirstTile.y});
    }
    std::vector<std::wstring> Names(const std::vector<ListEntry>& list) {
        std::vector<std::wstring> names;
        for (const ListEntry& e : list) names.push_back(e.name);
        return names;
    }
    POINT InWindow(HWND hwnd, POINT offset) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return POINT{r.left + offset.x, r.top + offset.y};
    }
    void Shot(HWND hwnd, const wchar_t* name) {
        CreateDirectoryW(ShotDir().c_str(), nullptr);
        RECT r;
        GetWindowRect(hwnd, &r);
        InflateRect(&r, 12, 12);
        SaveScreenRect(r, ShotDir() + L"\\" + name);
    }
    static std::wstring ShotDir() {
        std::wstring path = L"Z:";
        for (const char* c = QL_SCREENSHOT_DIR; *c; ++c)
            path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
        return path;
    }

    TestFolder m_files{L"import"};
    std::wstring m_appData, m_userDesktop, m_commonDesktop;
    ProgramCopy m_program{L"import-program"};
    FakeTaskbarProcess m_taskbar;
    Process m_quenlow;
    HWND m_button = nullptr;
};

}  // namespace

TEST_F(ImportE2E, InstOkBringsTheNoticeBesideTheButtonAndRemoveDeletesTheShortcut) {
    const std::wstring paint = Program(L"Paint Studio");
    ASSERT_EQ(0, Seed(L"\"program=" + paint + L"\" \"program=" + Program(L"Other") + L"\""));
    const DWORD id = IdOf(L"Paint Studio");
    ASSERT_NE(0u, id);
    const std::wstring lnk = Shortcut(m_userDesktop, L"Paint Studio", paint);
    const std::wstring other = Shortcut(m_userDesktop, L"Other", m_files.File(L"Other.exe"));
    SwitchNoticeOn();
    StartProgram();

    const DWORD asked = GetTickCount();
    SecondStart(L"/InstOk=" + std::to_wstring(id));
    HWND notice = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (notice = Notice()) != nullptr; }, kWatchdogMs))
        << "no notice came";
    EXPECT_GE(GetTickCount() - asked, 2500u) << "the notice came before its three seconds";
    Sleep(500);  // painted
    // Beside the button, on the taskbar's top edge.
    const RECT n = WindowRectOf(notice), b = WindowRectOf(m_button),
               k = WindowRectOf(FindWindowW(L"Shell_TrayWnd", nullptr));
    EXPECT_EQ(k.top, n.bottom);
    EXPECT_EQ(b.left, n.left);
    EXPECT_EQ(330, n.right - n.left);
    EXPECT_NE(notice, GetForegroundWindow());
    Shot(notice, L"install-notice.png");

    ASSERT_TRUE(Click(InWindow(notice, kNoticeCheckBox)));
    Sleep(300);
    ASSERT_TRUE(Click(InWindow(notice, kNoticeRemove)));
    EXPECT_TRUE(WaitUntil([&] { return !FileExists(lnk); }, kWatchdogMs))
        << "Remove left the program's shortcut";
    EXPECT_TRUE(FileExists(other));
    EXPECT_TRUE(WaitUntil([&] { return Notice() == nullptr; }, kWatchdogMs));
    EXPECT_EQ(1, GetInstallComplete());
    // The program keeps its item.
    EXPECT_EQ(id, IdOf(L"Paint Studio"));

    // The choice is final: a new install of the other program shows nothing.
    SecondStart(L"/InstOk=" + std::to_wstring(IdOf(L"Other")));
    Sleep(5000);
    EXPECT_EQ(nullptr, Notice());
    EXPECT_TRUE(FileExists(other));
}

TEST_F(ImportE2E, TheOptionMenusImportMovesTheTickedShortcutsIntoTheAppPage) {
    ASSERT_EQ(0, Seed(L"\"program=" + Program(L"Seeded") + L"\""));
    const std::wstring gamma = Shortcut(m_commonDesktop, L"Gamma", Program(L"Gamma"));
    const std::wstring alpha = Shortcut(m_userDesktop, L"Alpha", Program(L"Alpha"));
    const std::wstring beta = Shortcut(m_userDesktop, L"Beta", Program(L"Beta"));
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    int width = 0;
    const std::vector<DWORD> pageBefore = Capture(panel, &width);

    HWND wnd = ImportFromOptionMenu(panel);
    ASSERT_NE(nullptr, wnd) << "the option menu's import row opened no window";
    Shot(wnd, L"import-before.png");
    // Three ticked tiles, the common desktop's first: the third is unticked.
    ASSERT_TRUE(Click(TileOfImport(wnd, 2)));
    Sleep(300);
    Shot(wnd, L"import-unticked.png");
    ASSERT_TRUE(Click(InWindow(wnd, kImportButton)));
    Sleep(600);
    Shot(wnd, L"import-after.png");

    // Two of the three are in the list now, the common desktop's with them,
    // and exactly their shortcut files are gone.
    const std::vector<std::wstring> names = Names(List());
    ASSERT_EQ(3u, names.size()) << "the import did not add two programs";
    EXPECT_EQ(L"Seeded", names[0]);
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), L"Gamma"));
    for (const std::wstring& lnk : {gamma, alpha, beta}) {
        const std::wstring name =
            lnk.substr(lnk.rfind(L'\\') + 1, lnk.size() - lnk.rfind(L'\\') - 5);
        const bool imported = std::find(names.begin(), names.end(), name) != names.end();
        EXPECT_TRUE(WaitUntil([&] { return FileExists(lnk) != imported; }, kWatchdogMs))
            << std::string(name.begin(), name.end()) << (imported ? " stays" : " went");
    }

    ASSERT_TRUE(Click(InWindow(wnd, kDoneButton)));
    ASSERT_TRUE(WaitUntil([&] { return ImportWindow() == nullptr; }, kWatchdogMs));
    // The page shows the two new tiles after the seeded one, and the add
    // tile after them.
    Sleep(500);
    ASSERT_EQ(panel, Panel()) << "the panel hid with the import";
    MouseTo(InWindow(panel, POINT{20, 17}).x, InWindow(panel, POINT{20, 17}).y);
    Sleep(300);
    const std::vector<DWORD> pageAfter = Capture(panel, &width);
    auto cell = [&](int k) {
        RECT r = TileRect(panel, k);
        RECT p;
        GetWindowRect(panel, &p);
        OffsetRect(&r, -p.left, -p.top);
        return r;
    };
    EXPECT_LT(ChangedPixels(pageBefore, pageAfter, width, cell(0)), 50);
    EXPECT_GT(ChangedPixels(pageBefore, pageAfter, width, cell(1)), 200);
    EXPECT_GT(ChangedPixels(pageBefore, pageAfter, width, cell(2)), 200);
    EXPECT_GT(ChangedPixels(pageBefore, pageAfter, width, cell(3)), 200);
    EXPECT_LT(ChangedPixels(pageBefore, pageAfter, width, cell(4)), 50);
    Shot(panel, L"import-page.png");
}

// The blank menu's import: a shortcut to something that is no file is
// listed with the shortcut itself as its path, so its file stays while the
// others go.
TEST_F(ImportE2E, TheBlankMenusImportKeepsAShortcutItsItemNeeds) {
    ASSERT_EQ(0, Seed(L"\"program=" + Program(L"Seeded") + L"\""));
    const std::wstring noFile = ShortcutToNoFile(m_userDesktop, L"Control Panel");
    const std::wstring alpha = Shortcut(m_userDesktop, L"Alpha", Program(L"Alpha"));
    const std::wstring gamma = Shortcut(m_commonDesktop, L"Gamma", Program(L"Gamma"));
    StartProgram();
    HWND panel = ShowPanel();
    ASSERT_NE(nullptr, panel);
    HWND wnd = ImportFromBlankMenu(panel);
    ASSERT_NE(nullptr, wnd) << "the blank menu's import row opened no window";
    ASSERT_TRUE(Click(InWindow(wnd, kImportButton)));
    Sleep(600);

    const std::vector<ListEntry> list = List();
    ASSERT_EQ(4u, list.size()) << Describe(list);
    std::wstring noFilePath;
    for (const ListEntry& e : list)
        if (e.name == L"Control Panel") noFilePath = e.path;
    EXPECT_EQ(0, lstrcmpiW(noFile.c_str(), noFilePath.c_str())) << noFilePath;
    EXPECT_TRUE(WaitUntil([&] { return !FileExists(alpha) && !FileExists(gamma); }, kWatchdogMs))
        << "the imported shortcuts stayed";
    EXPECT_TRUE(FileExists(noFile)) << "the shortcut its item starts went";
    ASSERT_TRUE(Click(InWindow(wnd, kDoneButton)));
    EXPECT_TRUE(WaitUntil([&] { return ImportWindow() == nullptr; }, kWatchdogMs));
    EXPECT_TRUE(FileExists(noFile));
}
