// The web tabs end to end: the staged Quenlow.exe beside the stand-in
// taskbar, its panel opened by a click on the button, the games tab by a
// click on its tab. The web browser stand-in, registered for the browser
// class of the prefix, runs the script the case writes and logs its calls to
// a file of the case; the last case runs with Wine's own control.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "OptionsFile.h"
#include "ProgramCopy.h"
#include "Processes.h"
#include "ScreenShot.h"
#include "StandInLoader.h"
#include "TestFolder.h"
#include "Waits.h"
#include "taskbar_process.h"

using namespace e2e;

namespace {

const wchar_t kBrowserServerKey[] =
    L"Software\\Classes\\CLSID\\{8856F961-340A-11D0-A96B-00C04FD705A2}\\InprocServer32";
const char kGamesAddress[] = "https://pages.quenlow.invalid/game.html";

// Places in the default skin's panel (MainWnd.xml, PageWeb\PageMovie.xml).
const POINT kGamesTab = {166, 58};           // the second tab of "TabCtrlMain"
const RECT kContainer = {12, 84, 548, 430};  // "Container"
const POINT kRetry = {280, 319};             // "BtnRetry", centred 62 below the middle
const int kGap = 2;                          // "IECtrl"'s gaps

std::wstring ReadString(HKEY key, const wchar_t* name) {
    wchar_t value[MAX_PATH] = L"";
    DWORD size = sizeof(value) - sizeof(wchar_t), type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::wstring();
    return value;
}

void WriteString(HKEY key, const wchar_t* name, const std::wstring& value) {
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// The in-process server of the web browser class in the machine's 32-bit
// view, set for the case's life and put back afterwards.
class BrowserServer {
public:
    explicit BrowserServer(const std::wstring& path) {
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kBrowserServerKey, 0, nullptr, 0,
                            KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &m_key,
                            nullptr) != ERROR_SUCCESS)
            return;
        m_oldPath = ReadString(m_key, nullptr);
        m_oldModel = ReadString(m_key, L"ThreadingModel");
        WriteString(m_key, nullptr, path);
        WriteString(m_key, L"ThreadingModel", L"Apartment");
    }
    ~BrowserServer() {
        if (!m_key) return;
        WriteString(m_key, nullptr, m_oldPath);
        if (!m_oldModel.empty()) WriteString(m_key, L"ThreadingModel", m_oldModel);
        RegCloseKey(m_key);
    }
    bool Ready() const { return m_key != nullptr; }
    // The server a registration of an earlier, broken run may have left.
    const std::wstring& OldPath() const { return m_oldPath; }

private:
    HKEY m_key = nullptr;
    std::wstring m_oldPath, m_oldModel;
};

bool Mouse(int x, int y, DWORD flags = 0) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return SendInput(1, &in, sizeof(in)) == 1;
}

// A left click at the screen point, the mouse coming from elsewhere.
bool ClickAt(POINT pt) {
    bool ok = Mouse(pt.x > 300 ? pt.x - 200 : pt.x + 200, pt.y > 300 ? pt.y - 200 : pt.y + 200);
    Sleep(30);
    ok = Mouse(pt.x, pt.y) && ok;
    Sleep(30);
    ok = Mouse(pt.x, pt.y, MOUSEEVENTF_LEFTDOWN) && ok;
    Sleep(30);
    ok = Mouse(pt.x, pt.y, MOUSEEVENTF_LEFTUP) && ok;
    Sleep(30);
    return ok;
}

// The button's transparent pixels pass presses through: the mouse comes
// onto it over its picture (hover state, opaque), as a user's does.
bool ClickWindowAsAUser(HWND hwnd) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    const POINT middle = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    bool ok = true;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        ok = Mouse(rc.left - 8 + (middle.x - rc.left + 8) * i / steps,
                   rc.top - 8 + (middle.y - rc.top + 8) * i / steps) &&
             ok;
        Sleep(10);
    }
    Sleep(30);
    ok = Mouse(middle.x, middle.y, MOUSEEVENTF_LEFTDOWN) && ok;
    Sleep(30);
    ok = Mouse(middle.x, middle.y, MOUSEEVENTF_LEFTUP) && ok;
    Sleep(30);
    return ok;
}

HWND FindOf(const wchar_t* className, DWORD pid) {
    HWND hwnd = nullptr;
    while ((hwnd = FindWindowExW(nullptr, hwnd, className, nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == pid) return hwnd;
    }
    return nullptr;
}

std::wstring Text(HWND hwnd) {
    wchar_t text[256] = L"";
    if (hwnd) GetWindowTextW(hwnd, text, 256);
    return text;
}

class WebTabE2E : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteFileW(GetOptionsFilePath().c_str());
        m_log = m_files.File(L"standin.log");
        m_script = m_files.File(L"standin.txt");
        SetEnvironmentVariableW(L"QL_WEBSTANDIN_LOG", m_log.c_str());
        SetEnvironmentVariableW(L"QL_WEBSTANDIN_SCRIPT", m_script.c_str());
        ASSERT_TRUE(WriteTextFile(m_script, Script()));
        // Wine's own control for the cases that ask for it: an earlier,
        // broken run may have left the stand-in registered.
        m_server.reset(new BrowserServer(UsesStandIn() ? std::wstring(webstandin::StandInPath())
                                                       : L"C:\\windows\\system32\\ieframe.dll"));
        ASSERT_TRUE(m_server->Ready());
        ASSERT_TRUE(m_taskbar.Start(L"/edge=bottom"));
        ASSERT_TRUE(m_program.Ready());
        ASSERT_TRUE(m_quenlow.Start(m_program.Exe(), L""));
        m_button = WaitForProcessWindow(L"ZQTaskBarBtn", m_quenlow.Pid(), m_quenlow.Handle());
        ASSERT_NE(nullptr, m_button);
        ASSERT_TRUE(WaitUntil([&] { return ButtonInTray(); }, kWatchdogMs));
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"QL_WEBSTANDIN_LOG", nullptr);
        SetEnvironmentVariableW(L"QL_WEBSTANDIN_SCRIPT", nullptr);
        DeleteFileW(GetOptionsFilePath().c_str());
    }
    virtual std::string Script() { return "ok\n"; }
    virtual bool UsesStandIn() { return true; }

    bool ButtonInTray() const {
        RECT b, k;
        HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
        if (!tray || !IsWindowVisible(m_button) || !GetWindowRect(m_button, &b) ||
            !GetWindowRect(tray, &k))
            return false;
        return b.left >= k.left && b.top >= k.top && b.right <= k.right && b.bottom <= k.bottom &&
               b.right > b.left;
    }
    HWND Panel() const { return FindOf(L"ZQOrvaneWnd", m_quenlow.Pid()); }
    bool PanelShown() const {
        HWND panel = Panel();
        return panel && IsWindowVisible(panel);
    }
    // Clicks the button and waits for the panel to show or hide.
    bool ClickButton(bool shows) {
        EXPECT_TRUE(ClickWindowAsAUser(m_button));
        return WaitUntil(
            [&] {
                PumpMessages();
                return PanelShown() == shows;
            },
            kWatchdogMs);
    }
    bool ClickInPanel(POINT at) {
        RECT p;
        GetWindowRect(Panel(), &p);
        return ClickAt({p.left + at.x, p.top + at.y});
    }
    HWND WebPopup() const { return FindOf(L"WEBWND", m_quenlow.Pid()); }
    bool WebPopupShown() const {
        HWND popup = WebPopup();
        return popup && IsWindowVisible(popup);
    }
    // Shown and laid out: the first showing may come just before the
    // layout that gives the pop-up its place and size.
    bool WebPopupPlaced() const {
        RECT rc;
        return WebPopupShown() && GetWindowRect(WebPopup(), &rc) && !IsRectEmpty(&rc);
    }
    // The stand-in's page window inside the pop-up's browser window.
    HWND PageView() const {
        HWND browser = FindWindowExW(WebPopup(), nullptr, L"XHtmlWnd", nullptr);
        return browser ? FindWindowExW(browser, nullptr, L"QlWebStandInView", nullptr) : nullptr;
    }
    std::vector<std::string> Log() const { return ReadLines(m_log); }
    bool WaitLog(const std::string& line) {
        return WaitForLine([&] { return Log(); }, line) >= 0;
    }
    int CountLog(const std::string& line) const {
        int n = 0;
        for (const std::string& l : Log()) n += l == line ? 1 : 0;
        return n;
    }
    void Shot(const wchar_t* name) {
        CreateDirectoryW(BuildShotDir().c_str(), nullptr);
        RECT p;
        GetWindowRect(Panel(), &p);
        SaveScreenRect(p, BuildShotDir() + L"\\" + name);
    }
    static std::wstring BuildShotDir() {
        std::wstring path = L"Z:";
        for (const char* c = QL_SCREENSHOT_DIR; *c; ++c)
            path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
        return path;
    }

    TestFolder m_files{L"web"};
    std::wstring m_log, m_script;
    std::unique_ptr<BrowserServer> m_server;
    FakeTaskbarProcess m_taskbar;
    ProgramCopy m_program{L"web"};
    Process m_quenlow;
    HWND m_button = nullptr;
};

class HeldLoad : public WebTabE2E {
protected:
    void SetUp() override {
        m_hold = CreateEventW(nullptr, TRUE, FALSE, m_holdName.c_str());
        WebTabE2E::SetUp();
    }
    void TearDown() override {
        WebTabE2E::TearDown();
        if (m_hold) CloseHandle(m_hold);
    }
    std::string Script() override {
        return "hold:" + std::string(m_holdName.begin(), m_holdName.end()) + "\n";
    }
    std::wstring m_holdName = UniqueName(L"webhold");
    HANDLE m_hold = nullptr;
};

class FailingLoad : public WebTabE2E {
protected:
    std::string Script() override { return "fail\nok\n"; }
};

class WinesOwnControl : public WebTabE2E {
protected:
    bool UsesStandIn() override { return false; }
};

}  // namespace

TEST_F(HeldLoad, TabShowsLoadingThenThePageInAPopupOverTheContainer) {
    ASSERT_TRUE(ClickButton(true));
    ASSERT_TRUE(ClickInPanel(kGamesTab));
    ASSERT_TRUE(WaitLog("#1 Holding for " + std::string(m_holdName.begin(), m_holdName.end())));
    EXPECT_EQ(1, CountLog(std::string("#1 Navigate ") + kGamesAddress));
    Sleep(300);  // the loading frame drawn
    EXPECT_FALSE(WebPopupShown()) << "the loading frame shows, not the browser";
    Shot(L"web-loading.png");

    SetEvent(m_hold);
    ASSERT_TRUE(WaitUntil([&] { return WebPopupPlaced(); }, kWatchdogMs));
    RECT p = {}, w = {};
    GetWindowRect(Panel(), &p);
    HWND popup = WebPopup();
    ASSERT_TRUE(GetWindowRect(popup, &w)) << popup;
    EXPECT_EQ(w.left, p.left + kContainer.left + kGap);
    EXPECT_EQ(w.top, p.top + kContainer.top + kGap);
    EXPECT_EQ(w.right, p.left + kContainer.right - kGap);
    EXPECT_EQ(w.bottom, p.top + kContainer.bottom - kGap);
    EXPECT_EQ(GetWindow(WebPopup(), GW_OWNER), Panel());
    EXPECT_EQ(Text(PageView()), L"https://pages.quenlow.invalid/game.html");
    // The page read the host's settings; the completed load was refreshed
    // once.
    EXPECT_TRUE(WaitLog("#1 Refresh"));
    EXPECT_GE(FindLine(Log(), "#1 GetHostInfo 0x00000000 flags 0x0024001F"), 0);
    Sleep(300);
    Shot(L"web-page.png");

    // Hiding the panel hides the pop-up; showing it brings it back.
    ASSERT_TRUE(ClickButton(false));
    EXPECT_FALSE(WebPopupShown());
    ASSERT_TRUE(ClickButton(true));
    EXPECT_TRUE(WaitUntil([&] { return WebPopupShown(); }, kWatchdogMs));
}

TEST_F(HeldLoad, ALateLoadWhileThePanelIsHiddenLeavesNothingOnTheDesktop) {
    ASSERT_TRUE(ClickButton(true));
    ASSERT_TRUE(ClickInPanel(kGamesTab));
    ASSERT_TRUE(WaitLog("#1 Holding for " + std::string(m_holdName.begin(), m_holdName.end())));
    ASSERT_TRUE(ClickButton(false));
    SetEvent(m_hold);
    ASSERT_TRUE(WaitLog(std::string("#1 Loaded ") + kGamesAddress));
    ASSERT_TRUE(WaitLog("#1 Refresh"));
    Sleep(500);  // whatever the load set off has run
    EXPECT_FALSE(WebPopupShown()) << "the browser stands on the desktop";
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(ClickButton(true));
    EXPECT_TRUE(WaitUntil([&] { return WebPopupShown(); }, kWatchdogMs));
}

TEST_F(FailingLoad, ErrorFrameThenRetryNavigatesAgainAndLoads) {
    ASSERT_TRUE(ClickButton(true));
    ASSERT_TRUE(ClickInPanel(kGamesTab));
    // The browser's own error page loads after the failure: no page shown.
    ASSERT_TRUE(WaitLog(std::string("#1 Loaded res://webstandin/neterror.htm#") + kGamesAddress));
    Sleep(300);
    EXPECT_FALSE(WebPopupShown()) << "the error frame shows, not the browser";
    EXPECT_EQ(0, CountLog("#1 Refresh"));
    Shot(L"web-error.png");

    ASSERT_TRUE(ClickInPanel(kRetry));
    EXPECT_TRUE(WaitUntil(
        [&] { return CountLog(std::string("#1 Navigate ") + kGamesAddress) == 2; }, kWatchdogMs))
        << "Retry navigates again";
    ASSERT_TRUE(WaitUntil([&] { return WebPopupShown(); }, kWatchdogMs));
    EXPECT_EQ(Text(PageView()), L"https://pages.quenlow.invalid/game.html");
}

TEST_F(WinesOwnControl, ThePanelStillTogglesAndLeavesNoBrowserBehind) {
    ASSERT_TRUE(ClickButton(true));
    ASSERT_TRUE(ClickInPanel(kGamesTab));
    ASSERT_TRUE(WaitUntil([&] { return WebPopup() != nullptr; }, kWatchdogMs));
    Sleep(3000);  // Wine's control reports its failure within a second or so
    EXPECT_FALSE(WebPopupShown()) << "no page is drawn, so the browser never shows";
    EXPECT_TRUE(Log().empty()) << "Wine's own control, not the stand-in";
    Shot(L"web-wine-control.png");
    ASSERT_TRUE(ClickButton(false));
    EXPECT_FALSE(WebPopupShown());
    ASSERT_TRUE(ClickButton(true));
    ASSERT_TRUE(ClickButton(false));
    EXPECT_FALSE(WebPopupShown());
}
