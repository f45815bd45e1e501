// The staged Quenlow.exe beside the stand-in taskbar, used as a user would:
// the panel's option button opens the option menu beside it, its rows open
// the settings window over the panel or end the program, and the settings
// window changes the hotkeys, start with Windows and the add tile. Mouse
// and keys go through SendInput; places inside the windows are those of the
// default skin. Screenshots of the menu and each page go to out/screenshots.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "AppPageDriver.h"
#include "AppPathsScope.h"  // BuildPath
#include "OptionsFile.h"
#include "ProgramCopy.h"
#include "Processes.h"
#include "ScreenShot.h"
#include "TestFolder.h"
#include "Waits.h"
#include "menu/MenuPlacement.h"
#include "taskbar_process.h"

using namespace e2e;

namespace {

// Places of the default skin, from its descriptions.
// The panel's option button: (632, 4)-(660, 30).
const POINT kOptionButton = {646, 17};
const int kOptionButtonLeft = 632, kOptionButtonBottom = 30;
// Menu rows are 28 pixels high below a 5-pixel margin: add a program,
// import desktop shortcuts, settings, feedback, exit.
enum OptionRow { kRowAddProgram, kRowImport, kRowSettings, kRowFeedback, kRowExit };
// The settings window, 480 x 380: its tabs, buttons, the first check box of
// a page and the panel hotkey's field.
const POINT kTabGeneral = {71, 60}, kTabHotkeys = {185, 60}, kTabAppBox = {299, 60};
const POINT kButtonOk = {332, 354};
const POINT kFirstCheckBox = {150, 146};
const POINT kPanelHotkeyField = {331, 151};

const wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

std::wstring ReadRunValue() {
    wchar_t buf[600] = L"";
    DWORD size = sizeof(buf) - sizeof(wchar_t), type = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::wstring();
    const LONG rc =
        RegQueryValueExW(key, L"Tavrin", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return std::wstring();
    buf[size / sizeof(wchar_t)] = 0;
    return buf;
}

bool HasRunValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    const bool has =
        RegQueryValueExW(key, L"Tavrin", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return has;
}

void DeleteRunValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueW(key, L"Tavrin");
    RegCloseKey(key);
}

// Keys pressed in order and released in reverse, through the system.
void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        inputs.push_back(in);
    }
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *--it;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    for (const INPUT& in : inputs) {
        SendInput(1, const_cast<INPUT*>(&in), sizeof(INPUT));
        Sleep(30);
    }
}

RECT RectOf(HWND hwnd) {
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    return rc;
}

POINT At(HWND hwnd, POINT inside) {
    const RECT rc = RectOf(hwnd);
    return POINT{rc.left + inside.x, rc.top + inside.y};
}

struct OwnedSearch {
    DWORD pid;
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnedMenu(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<OwnedSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->pid || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER) != s->owner)
        return TRUE;
    const RECT rc = RectOf(hwnd);
    wchar_t cls[64] = L"";
    GetClassNameW(hwnd, cls, 64);
    // The toolkit's menu window; the acceleration pop-up beside the panel
    // has a class of its own.
    if (rc.bottom - rc.top < 28 || lstrcmpW(cls, L"CXWindow") != 0) return TRUE;
    s->found = hwnd;
    return FALSE;
}

class SettingsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        DeleteFileW(GetOptionsFilePath().c_str());
        DeleteRunValue();
        // The component's app list in a folder of the case's own: the app
        // page shows its add tile alone.
        SetEnvironmentVariableW(L"APPDATA", m_appData.Path().c_str());
        ASSERT_TRUE(m_taskbar.Start(L"/edge=bottom"));
        ASSERT_TRUE(m_program.Ready());
        ASSERT_TRUE(m_quenlow.Start(m_program.Exe(), L""));
        SetEnvironmentVariableW(L"APPDATA", nullptr);
        m_button = WaitForProcessWindow(L"ZQTaskBarBtn", m_quenlow.Pid(), m_quenlow.Handle());
        ASSERT_NE(nullptr, m_button);
        ASSERT_TRUE(WaitUntil([&] { return ButtonInTray(); }, kWatchdogMs));
    }
    void TearDown() override {
        DeleteFileW(GetOptionsFilePath().c_str());
        DeleteRunValue();
        CoUninitialize();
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
    HWND Visible(const wchar_t* cls) const {
        return apppage::VisibleWindowOf(cls, m_quenlow.Pid());
    }
    HWND WaitVisible(const wchar_t* cls) {
        HWND found = nullptr;
        WaitUntil(
            [&] {
                PumpMessages();
                return (found = Visible(cls)) != nullptr;
            },
            kWatchdogMs);
        return found;
    }
    bool WaitGone(const wchar_t* cls) {
        return WaitUntil(
            [&] {
                PumpMessages();
                return Visible(cls) == nullptr;
            },
            kWatchdogMs);
    }

    // The panel, opened by a click on the button.
    HWND OpenPanel() {
        EXPECT_TRUE(apppage::ClickWindowAsAUser(m_button));
        return WaitVisible(L"ZQOrvaneWnd");
    }
    // The option menu over the panel.
    HWND OpenOptionMenu(HWND panel) {
        OwnedSearch search = {m_quenlow.Pid(), panel, nullptr};
        EXPECT_TRUE(apppage::Click(At(panel, kOptionButton)));
        WaitUntil(
            [&] {
                search.found = nullptr;
                EnumWindows(&FindOwnedMenu, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            kWatchdogMs);
        return search.found;
    }
    void ChooseRow(HWND menu, int row) {
        const RECT m = RectOf(menu);
        const POINT pt = {m.left + 40, m.top + 5 + row * 28 + 14};
        apppage::MouseTo(pt.x, pt.y);
        Sleep(200);  // the row under the cursor takes the hover first
        apppage::Click(pt);
    }
    // The settings window, opened from the option menu.
    HWND OpenSettings(HWND panel) {
        HWND menu = OpenOptionMenu(panel);
        EXPECT_NE(nullptr, menu) << "no option menu";
        if (!menu) return nullptr;
        ChooseRow(menu, kRowSettings);
        return WaitVisible(L"ZQSettingWnd");
    }
    void ClickIn(HWND hwnd, POINT inside) {
        apppage::Click(At(hwnd, inside));
        Sleep(150);
    }
    void Shot(HWND hwnd, const wchar_t* name) {
        Sleep(400);  // a window just shown is painted by its next repaint
        CreateDirectoryW(BuildPath(QL_SCREENSHOT_DIR).c_str(), nullptr);
        RECT rc = RectOf(hwnd);
        InflateRect(&rc, 16, 16);
        SaveScreenRect(rc, BuildPath(QL_SCREENSHOT_DIR) + L"\\" + name);
    }

    TestFolder m_appData{L"appdata"};
    FakeTaskbarProcess m_taskbar;
    ProgramCopy m_program{L"settings"};
    Process m_quenlow;
    HWND m_button = nullptr;
};

}  // namespace

// The option button opens its menu 45 pixels left of itself and below it
// (flipped where it would pass the work area); Settings opens the settings
// window over the panel; the taskbar button changes nothing meanwhile and
// Alt+F4 closes the settings, not the program.
TEST_F(SettingsE2E, OptionMenuOpensTheSettingsOverThePanel) {
    HWND panel = OpenPanel();
    ASSERT_NE(nullptr, panel);
    HWND menu = OpenOptionMenu(panel);
    ASSERT_NE(nullptr, menu) << "no option menu";
    const RECT p = RectOf(panel), m = RectOf(menu);
    RECT expected = {p.left + kOptionButtonLeft - 45, p.top + kOptionButtonBottom, 0, 0};
    expected.right = expected.left + (m.right - m.left);
    expected.bottom = expected.top + (m.bottom - m.top);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    KeepRectInArea(expected, work);
    EXPECT_EQ(expected.left, m.left);
    EXPECT_EQ(expected.top, m.top);
    EXPECT_GE(m.bottom - m.top, 5 * 28) << "five rows";
    Shot(menu, L"e2e-option-menu.png");

    ChooseRow(menu, kRowSettings);
    HWND settings = WaitVisible(L"ZQSettingWnd");
    ASSERT_NE(nullptr, settings);
    EXPECT_EQ(panel, GetWindow(settings, GW_OWNER));
    EXPECT_FALSE(IsWindowVisible(menu));
    Shot(settings, L"e2e-settings-general.png");

    // The taskbar button: neither the panel nor the settings move.
    EXPECT_TRUE(apppage::ClickWindowAsAUser(m_button));
    Sleep(500);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(panel));
    EXPECT_TRUE(IsWindowVisible(settings));

    ClickIn(settings, kTabHotkeys);
    Sleep(300);
    Shot(settings, L"e2e-settings-hotkeys.png");
    ClickIn(settings, kTabAppBox);
    Sleep(300);
    Shot(settings, L"e2e-settings-appbox.png");

    SetForegroundWindow(settings);
    ClickIn(settings, kTabGeneral);
    PressKeys({VK_MENU, VK_F4});
    EXPECT_TRUE(WaitGone(L"ZQSettingWnd")) << "Alt+F4 closes the settings";
    Sleep(500);
    EXPECT_TRUE(m_quenlow.Running()) << "and leaves the program running";
    EXPECT_TRUE(IsWindowVisible(m_button));
}

// Keys typed into the panel hotkey's field and OK: [HotKey] holds them and
// the new hotkey toggles the panel.
TEST_F(SettingsE2E, ATypedHotkeyIsStoredAndTogglesThePanel) {
    HWND panel = OpenPanel();
    ASSERT_NE(nullptr, panel);
    HWND settings = OpenSettings(panel);
    ASSERT_NE(nullptr, settings);
    ClickIn(settings, kTabHotkeys);
    Sleep(300);
    ClickIn(settings, kPanelHotkeyField);
    PressKeys({VK_CONTROL, VK_MENU, 'M'});
    Sleep(200);
    ClickIn(settings, kButtonOk);
    ASSERT_TRUE(WaitGone(L"ZQSettingWnd"));
    // Ctrl and Alt in the hotkey control's form: 2 | 4.
    EXPECT_EQ(6, ReadOptionInt(L"HotKey", L"ModShowZQ", -1));
    EXPECT_EQ('M', ReadOptionInt(L"HotKey", L"VkSHowZQ", -1));

    EXPECT_TRUE(apppage::ClickWindowAsAUser(m_button));
    EXPECT_TRUE(WaitGone(L"ZQOrvaneWnd")) << "the button hides the panel";
    PressKeys({VK_CONTROL, VK_MENU, 'M'});
    EXPECT_NE(nullptr, WaitVisible(L"ZQOrvaneWnd")) << "the new hotkey shows it";
}

// Start with Windows switched off, then on again: no Run value, then the
// program's quoted path with " /from=autorun".
TEST_F(SettingsE2E, StartWithWindowsOffThenOn) {
    HWND panel = OpenPanel();
    ASSERT_NE(nullptr, panel);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        HWND settings = OpenSettings(panel);
        ASSERT_NE(nullptr, settings);
        ClickIn(settings, kFirstCheckBox);
        ClickIn(settings, kButtonOk);
        ASSERT_TRUE(WaitGone(L"ZQSettingWnd"));
        EXPECT_EQ(on ? 1 : 0, ReadOptionInt(L"TaskBarBtn", L"StartFlag", -1));
        if (on) {
            EXPECT_EQ(0, lstrcmpiW((L"\"" + m_program.Exe() + L"\" /from=autorun").c_str(),
                                   ReadRunValue().c_str()))
                << std::string(ReadRunValue().begin(), ReadRunValue().end());
        } else {
            EXPECT_FALSE(HasRunValue());
        }
    }
}

// The add tile switched off: the app page drops it at once, with the panel
// still open.
TEST_F(SettingsE2E, ClearingTheAddTileRemovesItAtOnce) {
    HWND panel = OpenPanel();
    ASSERT_NE(nullptr, panel);
    Sleep(500);
    int width = 0;
    const std::vector<DWORD> before = apppage::Capture(panel, &width);
    HWND settings = OpenSettings(panel);
    ASSERT_NE(nullptr, settings);
    ClickIn(settings, kTabAppBox);
    Sleep(300);
    ClickIn(settings, kFirstCheckBox);
    ClickIn(settings, kButtonOk);
    ASSERT_TRUE(WaitGone(L"ZQSettingWnd"));
    EXPECT_EQ(0, ReadOptionInt(L"Quenly", L"AddButtonSwitch", -1));
    EXPECT_TRUE(IsWindowVisible(panel));
    Sleep(500);
    const std::vector<DWORD> after = apppage::Capture(panel, &width);
    RECT tile = apppage::TileRect(panel, 0);
    const RECT p = RectOf(panel);
    OffsetRect(&tile, -p.left, -p.top);
    const int area = (tile.right - tile.left) * (tile.bottom - tile.top);
    EXPECT_GT(apppage::ChangedPixels(before, after, width, tile), area / 20)
        << "the first cell no longer shows the add tile";
}

// The exit row ends the program with code 0 once the hook's window was told
// to stop.
namespace {
// The hook library's window as the program looks for it at exit.
struct HookWindow {
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == 3025) ++told;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    static int told;
};
int HookWindow::told = 0;
}  // namespace

TEST_F(SettingsE2E, TheExitRowEndsTheProgramAfterTellingTheHook) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &HookWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZQLauncherWnd";
    RegisterClassW(&wc);
    HWND hook = CreateWindowExW(0, L"ZQLauncherWnd", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                wc.hInstance, nullptr);
    HookWindow::told = 0;

    HWND panel = OpenPanel();
    ASSERT_NE(nullptr, panel);
    HWND menu = OpenOptionMenu(panel);
    ASSERT_NE(nullptr, menu);
    ChooseRow(menu, kRowExit);
    EXPECT_EQ(0u, m_quenlow.WaitForExit());
    EXPECT_EQ(1, HookWindow::told) << "3025 to the hook window at exit";
    DestroyWindow(hook);
    UnregisterClassW(L"ZQLauncherWnd", GetModuleHandleW(nullptr));
}
