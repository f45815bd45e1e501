// The option logic's two windows: the import window for "OnImport" (modal
// over a window of this process, else the panel; never over another modal
// pop-up) and the install-complete notice 3 s after the last "OnInstOk",
// shown without taking the foreground from another program.
#include "NoticeFixture.h"

#include <functional>
#include <memory>

#include "AppPathsScope.h"
#include "PanelFixture.h"
#include "import/ImportIconWnd.h"
#include "singletons/Singletons.h"
#include "tools/LogicOption.h"

using namespace noticetest;

namespace {

// Runs `look` once from a thread timer while a nested loop runs, then
// posts `close` to the window of the class; a watchdog ends whatever is
// left after 10 s.
class WhileModal {
public:
    WhileModal(const wchar_t* className, std::function<void(HWND)> look)
        : m_class(className), m_look(std::move(look)) {
        Self() = this;
        m_timer = SetTimer(nullptr, 0, 400, &Tick);
        m_watchdog = SetTimer(nullptr, 0, 10000, &Watchdog);
    }
    ~WhileModal() {
        KillTimer(nullptr, m_timer);
        KillTimer(nullptr, m_watchdog);
        Self() = nullptr;
    }
    bool seen = false;
    bool watchdogFired = false;

private:
    static WhileModal*& Self() {
        static WhileModal* self = nullptr;
        return self;
    }
    HWND Find() const {
        HWND hwnd = nullptr;
        while ((hwnd = FindWindowExW(nullptr, hwnd, m_class.c_str(), nullptr))) {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid == GetCurrentProcessId()) return hwnd;
        }
        return nullptr;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        WhileModal* self = Self();
        if (!self || self->seen) return;
        HWND hwnd = self->Find();
        if (!hwnd) return;
        self->seen = true;
        self->m_look(hwnd);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
        WhileModal* self = Self();
        if (!self) return;
        self->watchdogFired = true;
        if (HWND hwnd = self->Find()) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }
    std::wstring m_class;
    std::function<void(HWND)> m_look;
    UINT_PTR m_timer = 0, m_watchdog = 0;
};

// Another program whose window has the foreground (the modal-window
// helper); ended with the object.
class ForegroundProgram {
public:
    ForegroundProgram() {
        const std::wstring eventName = UniqueName(L"frontready");
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        std::wstring cmd = L"\"" + BuildPath(QL_MODALHELPER_EXE) + L"\" QLFrontWindow " + eventName;
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        if (CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                           &m_process)) {
            HANDLE waits[] = {ready, m_process.hProcess};
            m_ready = WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
        }
        CloseHandle(ready);
    }
    ~ForegroundProgram() {
        if (!m_process.hProcess) return;
        PostThreadMessageW(m_process.dwThreadId, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(m_process.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    bool ready() const { return m_ready; }
    HWND Window() const { return FindWindowW(L"QLFrontWindow", nullptr); }

private:
    PROCESS_INFORMATION m_process = {};
    bool m_ready = false;
};

bool WaitFor(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        Pump();
        Sleep(20);
    }
    return true;
}

class LogicOptionNotice : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        m_lnk = Link(m_user, L"Paint Studio", m_program);
    }
    std::wstring m_lnk;
};

}  // namespace

TEST_F(LogicOptionNotice, TheLastInstOkWithinTheWaitIsTheOneConsidered) {
    CLogicOption option;
    ASSERT_NE(nullptr, option.GetSinkHwnd());
    SetSwitch(L"0");  // every attempt stops at the switch: nothing is shown
    m_fake.calls.clear();
    FireGeneralNotify(L"OnInstOk", 5);
    FireGeneralNotify(L"OnInstOk", 7);
    EXPECT_EQ(7, option.GetInstallId());
    // The timer is running, once.
    EXPECT_TRUE(KillTimer(option.GetSinkHwnd(), CLogicOption::kInstOkTimer));
    SetTimer(option.GetSinkHwnd(), CLogicOption::kInstOkTimer, 3000, nullptr);

    SetSwitch(L"1");
    m_fake.AddProgram(7, L"Seven")->m_path = m_files.File(L"Seven.exe");
    SendMessageW(option.GetSinkHwnd(), WM_TIMER, CLogicOption::kInstOkTimer, 0);
    // One attempt, for 7: its item is looked up on both desktops and no
    // shortcut is found, so nothing is shown or written.
    EXPECT_EQ(0, m_fake.CountCalls(L"GetItem 5"));
    EXPECT_EQ(2, m_fake.CountCalls(L"GetItem 7"));
    EXPECT_FALSE(KillTimer(option.GetSinkHwnd(), CLogicOption::kInstOkTimer));
    EXPECT_EQ(nullptr, FindWindowW(L"ZQTimerWnd", nullptr));
    EXPECT_EQ(L"0", GetInstallCompleteTime());
}

TEST_F(LogicOptionNotice, ShowsBesideTheButtonWithoutTakingTheForeground) {
    ForegroundProgram front;
    ASSERT_TRUE(front.ready());
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == front.Window(); }, 10000))
        << "the helper's window never came to the front";
    CLogicOption option;
    HWND shown = nullptr;
    HWND foreground = nullptr;
    bool active = true;
    WhileModal look(L"ZQTimerWnd", [&](HWND hwnd) {
        shown = IsWindowVisible(hwnd) ? hwnd : nullptr;
        foreground = GetForegroundWindow();
        active = GetActiveWindow() == hwnd;
    });
    FireGeneralNotify(L"OnInstOk", kAppId);
    SendMessageW(option.GetSinkHwnd(), WM_TIMER, CLogicOption::kInstOkTimer, 0);
    EXPECT_TRUE(look.seen);
    EXPECT_FALSE(look.watchdogFired);
    EXPECT_NE(nullptr, shown);
    EXPECT_EQ(front.Window(), foreground);
    EXPECT_FALSE(active);
    EXPECT_EQ(front.Window(), GetForegroundWindow());
    EXPECT_EQ(std::to_wstring(kTen), GetInstallCompleteTime());
}

TEST_F(LogicOptionNotice, ImportIsModalOverThePanelAndNeverOverAnotherPopUp) {
    paneltest::PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    HWND panel = f.PanelHwnd();
    struct Seen {
        HWND owner = nullptr;
        BOOL ownerEnabled = TRUE;
    };
    // No owner, and one of another process: the panel.
    for (HWND param : {HWND(nullptr), GetDesktopWindow()}) {
        Seen seen;
        WhileModal look(L"ZQImportIconWnd", [&](HWND hwnd) {
            seen.owner = GetWindow(hwnd, GW_OWNER);
            seen.ownerEnabled = IsWindowEnabled(panel);
        });
        FireGeneralNotify(L"OnImport", static_cast<int>(reinterpret_cast<INT_PTR>(param)));
        EXPECT_TRUE(look.seen);
        EXPECT_EQ(panel, seen.owner);
        EXPECT_FALSE(seen.ownerEnabled);
        EXPECT_TRUE(IsWindowEnabled(panel));
    }
    // A window of this process is the owner it asks for.
    {
        ClassWindow mine(L"QLImportOwner", true);
        Seen seen;
        WhileModal look(L"ZQImportIconWnd",
                        [&](HWND hwnd) { seen.owner = GetWindow(hwnd, GW_OWNER); });
        FireGeneralNotify(L"OnImport", static_cast<int>(reinterpret_cast<INT_PTR>(mine.hwnd)));
        EXPECT_EQ(mine.hwnd, seen.owner);
    }
    // The option menu's import row asks for it over the panel.
    {
        CLogicOption option;
        Seen seen;
        WhileModal look(L"ZQImportIconWnd",
                        [&](HWND hwnd) { seen.owner = GetWindow(hwnd, GW_OWNER); });
        option.RunOptionCommand(CLogicOption::kImportIcons, panel);
        EXPECT_TRUE(look.seen);
        EXPECT_EQ(panel, seen.owner);
    }
    // Under a modal pop-up, or while the file dialog is open: nothing.
    struct Gate {
        const char* what;
        std::function<void()> arrange, restore;
    };
    std::unique_ptr<ClassWindow> box;
    const Gate gates[] = {
        {"a message box", [&] { box.reset(new ClassWindow(L"ZQLayeredMsgbox", true)); },
         [&] { box.reset(); }},
        {"the file dialog", [] { GetFileDialogOpenFlag() = 1; },
         [] { GetFileDialogOpenFlag() = 0; }},
    };
    for (const Gate& gate : gates) {
        gate.arrange();
        int opened = 0;
        WhileModal look(L"ZQImportIconWnd", [&](HWND) { ++opened; });
        FireGeneralNotify(L"OnImport", 0);
        EXPECT_EQ(0, opened) << gate.what;
        gate.restore();
    }
}
