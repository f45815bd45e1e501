// The taskbar button window in the test's own process: a fake panel is
// registered with the window manager under "ZQOrvaneWnd", so the factory
// hands it out instead of building one, and notifications are recorded.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../panel/options/OptionsScope.h"
#include "AppPathsScope.h"
#include "CommandLine.h"
#include "resource/ResourcePackage.h"
#include "Options.h"
#include "element/ObserverTemplates.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "taskbar/TaskBarBtn.h"
#include "taskbar/TaskBarBtnClasses.h"
#include "taskbar/TaskBarBtnContainer.h"
#include "taskbar/TaskBarBtnItem.h"
#include "wndmgr/IWndMgr.h"
#include "menu/MenuDesc.h"
#include "taskbar_process.h"
#include "SystemMouse.h"

namespace {

// Its reference counts are constants, so nothing that releases it can delete it: the fixture owns
// it as a plain member.
class FakePanel : public IInnerWnd {
public:
    FakePanel() {
        m_hwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    ~FakePanel() { DestroyWindow(m_hwnd); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HWND GetHWnd() override { return m_hwnd; }
    IInnerWnd* FindWnd(const wchar_t*) override { return nullptr; }
    int HandleCommandLine() override { return 1; }
    BOOL Show() override {
        // The tests read this count to tell a panel shown directly from one toggled through the
        // OnMainWnd notification.
        ++shows;
        visible = true;
        return TRUE;
    }
    int Hide() override {
        visible = false;
        return 1;
    }
    BOOL IsVisible() override { return visible; }
    int shows = 0;
    bool visible = false;

private:
    HWND m_hwnd = nullptr;
};

// Records the named notifications in the order they arrive, from construction to destruction. The
// observer is registered by address, so the object has to stay where it was built.
class Notifications {
public:
    explicit Notifications(std::initializer_list<const wchar_t*> names) : m_observer(this, &Notifications::On) {
        for (const wchar_t* n : names) {
            m_names.push_back(n);
            AddGeneralObserver(n, &m_observer);
        }
    }
    ~Notifications() {
        for (const std::wstring& n : m_names) RemoveGeneralObserver(n, &m_observer);
    }
    int On(std::wstring name, int param) {
        // For example OnInstOk with 3 becomes "OnInstOk:3", so one comparison checks name,
        // parameter and order.
        seen.push_back(name + L":" + std::to_wstring(param));
        return 0;
    }
    std::vector<std::wstring> seen;

private:
    std::vector<std::wstring> m_names;
    TGeneralObserverObj<Notifications> m_observer;
};

// Dispatches what is already queued for this thread and returns without waiting; posted messages
// and due timers take effect here.
void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

class TaskBarBtnWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The button needs a taskbar to take its item's look from, and the
        // skin's pictures to take its size from.
        ASSERT_TRUE(m_taskbar.Start(L""));
        GetResourcePackage(L"TaskBarBtn")->Open(BuildPath(QL_TASKBAR_SKIN).c_str());
        RegisterTaskBarBtnClasses();
        GetWndMgr()->RegisterWnd(&m_panel, L"ZQOrvaneWnd");
        m_button = new CTaskBarBtn;
        // The test's own reference keeps m_button valid until TearDown gives it back.
        m_button->AddRef();
        m_container = new CTaskBarBtnContainer;
        m_container->SetName(L"TaskBarBtnContainer");
        // Set before Create, because the item is looked up in the container as soon as Create has
        // returned.
        m_button->SetRootFrame(m_container);
        RECT rc = {0, 0, 48, 40};
        ASSERT_NE(nullptr, m_button->Create(nullptr, &rc, nullptr, WS_POPUP, WS_EX_TOOLWINDOW));
        CTaskBarBtnItem* item = m_container->FindMainItem();
        ASSERT_NE(nullptr, item) << "the first placement made the item";
        ASSERT_GT(item->GetWidth(), 0) << "the skin's strip gave it its size";
    }
    void TearDown() override {
        GetWndMgr()->RemoveAll();  // drops the button (its only reference) and the fake panel
        m_button->Release();
        Pump();
    }
    // The parsed line stays in the process-wide instance, so each call has to replace what the one
    // before it left.
    void RunCommandLine(const wchar_t* text) {
        CCommandLine::GetInstance().Parse(text);
        m_button->RunCommandLineActions();
    }
    LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageW(m_button->GetHWnd(), msg, wp, lp); }

    FakeTaskbarProcess m_taskbar;
    OptionsScope m_options;
    FakePanel m_panel;
    CTaskBarBtn* m_button = nullptr;
    CTaskBarBtnContainer* m_container = nullptr;
};

}  // namespace

// Each row gives a command line, the notifications expected in order and the number of direct
// shows. The first row proves that InstOk wins over a Start on the same line, the third that the
// key is taken in lower case too. OnMainWnd is observed although no row expects it, so a toggle in
// place of a show would fail.
TEST_F(TaskBarBtnWindow, CommandLineActions) {
    struct Row { const wchar_t* line; std::vector<std::wstring> notes; int shows; } rows[] = {
        {L"/InstOk=3 /Start=CmdStart", {L"OnInstOk:3"}, 0},
        {L"/Start=CmdStart", {}, 1},
        {L"/start=taskstart", {}, 1},
        {L"/Start=AcceStart", {L"OnRefresh:0", L"OnAcceStart:0"}, 1},
        {L"/Start=Other", {}, 0},
        {L"/Other=1", {}, 0},
    };
    for (const Row& r : rows) {
        Notifications notes({L"OnInstOk", L"OnRefresh", L"OnAcceStart", L"OnMainWnd"});
        // The recorder is new for each row, but the panel lives as long as the fixture, so its
        // count is reset by hand.
        m_panel.shows = 0;
        RunCommandLine(r.line);
        EXPECT_EQ(r.notes, notes.seen) << r.line;
        EXPECT_EQ(r.shows, m_panel.shows) << r.line;
    }
}

TEST_F(TaskBarBtnWindow, AcceStartWaitsWhileTheFileDialogIsOpen) {
    Notifications notes({L"OnRefresh", L"OnAcceStart"});
    GetFileDialogOpenFlag() = 1;
    RunCommandLine(L"/Start=AcceStart");
    // Cleared before the checks, so the shared flag does not stay set for later tests.
    GetFileDialogOpenFlag() = 0;
    EXPECT_TRUE(notes.seen.empty());
    EXPECT_EQ(0, m_panel.shows);
}

TEST_F(TaskBarBtnWindow, AHandOverWithAnActionIsNotUndoneByTheToggleThatFollows) {
    Notifications notes({L"OnMainWnd"});
    // Plays a second start: the command line is sent with WM_COPYDATA, then the toggle message is
    // posted and dispatched by Pump.
    auto handOver = [&](const wchar_t* text) {
        std::wstring copy(text);
        // The size counts the terminating null: "/Start=CmdStart" has 15 characters, so 16 * 2 =
        // 32 bytes are passed.
        COPYDATASTRUCT cds = {1824, static_cast<DWORD>((copy.size() + 1) * sizeof(wchar_t)), &copy[0]};
        EXPECT_EQ(1, Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
        PostMessageW(m_button->GetHWnd(), 11110, 0, 0);
        Pump();
    };
    handOver(L"/Start=CmdStart");
    EXPECT_EQ(1, m_panel.shows);
    EXPECT_TRUE(notes.seen.empty()) << "the panel stays shown";
    // The toggle now gets through, so the first hand-over held back just the one that followed it.
    handOver(L"/from=desktop");
    EXPECT_EQ((std::vector<std::wstring>{L"OnMainWnd:0"}), notes.seen) << "a plain second start toggles";
}

TEST_F(TaskBarBtnWindow, ItemEventsOpenThePanel) {
    CTaskBarBtnItem* item = m_container->FindMainItem();
    ASSERT_NE(nullptr, item);
    Notifications notes({L"OnMainWnd"});
    BOOL handled = FALSE;
    item->OnMessage(item, WM_LBUTTONUP, 0, 0, &handled);
    EXPECT_EQ((std::vector<std::wstring>{L"OnMainWnd:0"}), notes.seen);

    // Resting on the item opens the panel only with hover launch on, and
    // a click within the next 500 ms focuses it instead of toggling.
    SetHoverLaunch(0);
    // Sending the timer message by hand runs the hover step at once, with no real waiting.
    SendMessageW(item->GetTimerWindow(), WM_TIMER, CTaskBarBtnItem::kHoverTimer, 0);
    EXPECT_EQ(0, m_panel.shows);
    SetHoverLaunch(1);
    SendMessageW(item->GetTimerWindow(), WM_TIMER, CTaskBarBtnItem::kHoverTimer, 0);
    EXPECT_EQ(1, m_panel.shows);
    EXPECT_EQ(0, item->IsClickArmed());
    notes.seen.clear();
    item->OnMessage(item, WM_LBUTTONUP, 0, 0, &handled);
    EXPECT_TRUE(notes.seen.empty());
    // Stands for the end of the 500 ms, after which the same click toggles again.
    SendMessageW(item->GetTimerWindow(), WM_TIMER, CTaskBarBtnItem::kRearmTimer, 0);
    item->OnMessage(item, WM_LBUTTONUP, 0, 0, &handled);
    EXPECT_EQ((std::vector<std::wstring>{L"OnMainWnd:0"}), notes.seen);
}

TEST_F(TaskBarBtnWindow, StartButtonClicksOpenThePanelOnlyInStartButtonMode) {
    Notifications notes({L"OnMainWnd"});
    Send(2028);
    EXPECT_TRUE(notes.seen.empty());
}

TEST_F(TaskBarBtnWindow, KeyboardCloseAndWmCloseAreIgnored) {
    Send(WM_SYSCOMMAND, SC_CLOSE, 0);
    Send(WM_CLOSE);
    EXPECT_TRUE(IsWindow(m_button->GetHWnd()));
}

TEST_F(TaskBarBtnWindow, OnUpdateItemRebuildsTheItem) {
    CTaskBarBtnItem* before = m_container->FindMainItem();
    ASSERT_NE(nullptr, before);
    FireGeneralNotify(L"OnUpdateItem", 0);
    CTaskBarBtnItem* after = m_container->FindMainItem();
    ASSERT_NE(nullptr, after);
    // One frame means that no second item was added beside the first.
    EXPECT_EQ(1, m_container->GetFrameCount());
}

namespace {
// Closes the first menu window owned by the button that shows up, and
// records that one did.
struct MenuCloser {
    // The state is static because the enumeration and timer callbacks are plain functions; the
    // test resets it before the timer starts.
    static HWND owner;
    static bool seen;
    // TRUE goes on to the next window and FALSE ends the enumeration. Once seen is set, later
    // ticks click nothing more.
    static BOOL CALLBACK Find(HWND hwnd, LPARAM) {
        RECT m;
        GetWindowRect(hwnd, &m);
        // The menu, not a tooltip of the button (shown at the cursor, empty
        // until it has a text).
        if (seen || GetWindow(hwnd, GW_OWNER) != owner || !IsWindowVisible(hwnd) ||
            m.bottom - m.top < 28 || ClassOf(hwnd) == L"tooltips_class32")
            return TRUE;
        seen = true;
        // The second row, "Start with Windows", chosen by the mouse: rows of
        // 28 pixels below the tree's 5 pixel margin.
        SystemClick(m.left + 40, m.top + 5 + 28 + 14, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        return FALSE;
    }
    static BOOL CALLBACK CloseAny(HWND hwnd, LPARAM) {
        if (GetWindow(hwnd, GW_OWNER) == owner && IsWindowVisible(hwnd)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return TRUE;
    }
    // Runs from whichever loop dispatches the timer, the menu's own included, which is how the
    // test can act while the menu holds the thread.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), &Find, 0);
        // A watchdog: whatever opened is closed after a few seconds.
        if (++ticks > 40) EnumThreadWindows(GetCurrentThreadId(), &CloseAny, 0);
    }
    // Counts from the start of the timer, not from the menu's opening: at 100 ms a tick, the 41st
    // comes after about 4.1 seconds.
    static int ticks;
};
HWND MenuCloser::owner = nullptr;
int MenuCloser::ticks = 0;
bool MenuCloser::seen = false;
}  // namespace

TEST_F(TaskBarBtnWindow, ARightClickOnTheItemShowsTheButtonsMenu) {
    MenuDesc desc;
    desc.items.resize(4);
    for (int i = 0; i < 4; ++i) {
        // The rows get the ids 20001 to 20004, so the one clicked is 20002.
        desc.items[i].id = 20001 + i;
        desc.items[i].text = L"Row";
    }
    GetSkinMenuMap()[L"XTaskBarBtnORV"] = desc;
    MenuCloser::owner = m_button->GetHWnd();
    MenuCloser::seen = false;
    MenuCloser::ticks = 0;
    SetStartFlag(1);
    // Without a window the timer belongs to the thread and gets a new id, which KillTimer needs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &MenuCloser::Tick);
    CTaskBarBtnItem* item = m_container->FindMainItem();
    ASSERT_NE(nullptr, item);
    const RECT rc = item->GetScreenRect();
    const POINT centre = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    // The stand-in restacks its Start button (and with it the taskbar) on a
    // timer, and the button raises itself again on its next check: a click
    // that met the taskbar is given again.
    for (int attempt = 0; attempt < 5 && !MenuCloser::seen; ++attempt) {
        HWND under = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] {
                // The button can raise itself only when its timer is dispatched, so the wait has
                // to pump.
                Pump();
                under = WindowFromPoint(centre);
                return under == m_button->GetHWnd();
            },
            3000))
            << "the button lies above the taskbar; under the point: " << ClassOf(under);
        // A system click goes to whatever window is on top at the point, hence the check before
        // it.
        SystemClick(centre.x, centre.y, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        // The menu's loop runs inside the dispatch of the release.
        WaitUntil(
            [] {
                Pump();
                return MenuCloser::seen;
            },
            1500);
    }
    KillTimer(nullptr, timer);
    GetSkinMenuMap().erase(L"XTaskBarBtnORV");
    EXPECT_TRUE(MenuCloser::seen);
    EXPECT_EQ(0, GetStartFlag()) << "the chosen row turned start with Windows off";
}

TEST_F(TaskBarBtnWindow, TheOnceASecondCheckNeverTakesTheActivation) {
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 300, 300, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    SetActiveWindow(other);
    Pump();
    // Unless the other window holds the foreground here, the checks at the end would prove
    // nothing.
    ASSERT_EQ(other, GetForegroundWindow());
    for (int i = 0; i < 3; ++i) Send(WM_TIMER, CTaskBarBtn::kCheckTimer);
    Pump();
    EXPECT_EQ(other, GetForegroundWindow());
    // Both windows belong to this thread, so its active window would show the button taking over.
    EXPECT_NE(m_button->GetHWnd(), GetActiveWindow());
    DestroyWindow(other);
}

