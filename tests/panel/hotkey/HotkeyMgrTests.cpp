// The hotkey manager over an Options.ini of each test's own. Hotkeys are
// global to the display, so these tests run one at a time (display lock).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "../options/OptionsScope.h"
#include "Options.h"
#include "hotkey/HotkeyMgr.h"
#include "notify/GeneralNotify.h"
#include "element/ObserverTemplates.h"

namespace {

// A plain window of the test that can hold a hotkey, standing for another
// program that took it.
class HotkeyHolder {
public:
    // A message-only window is enough to own a hotkey and never shows on screen.
    HotkeyHolder() {
        m_hwnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
    }
    ~HotkeyHolder() {
        // This simply fails when nothing was taken, so a holder whose Take was refused ends the
        // same way as one that succeeded.
        UnregisterHotKey(m_hwnd, 77);
        DestroyWindow(m_hwnd);
    }
    // The id 77 counts only within its own window, so several holders can use it at once. What
    // clashes between windows is the key combination, and then RegisterHotKey fails.
    bool Take(UINT mod, UINT vk) { return RegisterHotKey(m_hwnd, 77, mod, vk) != FALSE; }
    void Release() { UnregisterHotKey(m_hwnd, 77); }

private:
    HWND m_hwnd = nullptr;
};

// True when some window of this process holds the hotkey: another window
// cannot register it.
bool IsTaken(UINT mod, UINT vk) {
    // The probe gives back whatever it managed to register when it goes out of scope, so asking
    // leaves the hotkey as free as it was. The answer does not tell which window holds it.
    HotkeyHolder probe;
    return !probe.Take(mod, vk);
}

// Keeps the notifications a press causes as "name:param" strings in order of arrival, so one
// comparison checks the name, the parameter and the sequence.
class NotifyRecorder {
public:
    NotifyRecorder() : m_observer(this, &NotifyRecorder::OnNotify) {
        AddGeneralObserver(L"OnMainWnd", &m_observer);
        AddGeneralObserver(L"OnSrcShot", &m_observer);
    }
    // The observer was added by address under both names, so both entries must go before
    // m_observer is destroyed with this object.
    ~NotifyRecorder() {
        RemoveGeneralObserver(L"OnMainWnd", &m_observer);
        RemoveGeneralObserver(L"OnSrcShot", &m_observer);
    }
    int OnNotify(std::wstring name, int param) {
        seen.push_back(name + L":" + std::to_wstring(param));
        return 0;
    }
    std::vector<std::wstring> seen;

private:
    TGeneralObserverObj<NotifyRecorder> m_observer;
};

// The press gate takes plain functions without a context argument, so the answers live in static
// members that a test can flip between presses.
struct GateState {
    static BOOL fullScreen;
    static BOOL quiet;
    static bool panel;
    static BOOL IsFullScreen() { return fullScreen; }
    static BOOL IsQuiet() { return quiet; }
    static bool Panel() { return panel; }
};
BOOL GateState::fullScreen = FALSE;
BOOL GateState::quiet = FALSE;
bool GateState::panel = true;

class HotkeyMgrTest : public ::testing::Test {
protected:
    // The manager is one instance shared by all tests and keeps its values after UnregisterAll, so
    // ids 0 to 2 are also set to 0. m_options is a member and exists before this runs.
    void SetUp() override {
        mgr().UnregisterAll();
        for (int id = 0; id < 3; ++id) mgr().ChangeHotkey(id, 0);
        GateState::fullScreen = FALSE;
        GateState::quiet = FALSE;
        GateState::panel = true;
        mgr().SetPressGate({&GateState::IsFullScreen, &GateState::IsQuiet, &GateState::Panel});
    }
    // Hotkeys left registered would make the same combinations look taken in a later test, and the
    // gate would go on answering from GateState.
    void TearDown() override {
        mgr().UnregisterAll();
        mgr().SetPressGate(CHotkeyMgr::DefaultPressGate());
    }
    static CHotkeyMgr& mgr() { return CHotkeyMgr::GetInstance(); }
    // Changes only the stored options. The manager picks the values up when the matching Register
    // method runs, so Write has to come first. The modifier is in the HOTKEYF form, not the MOD
    // form.
    void Write(int id, int mod, int vk) {
        SetHotkeyModifier(id, mod);
        SetHotkeyVirtualKey(id, vk);
    }
    void RegisterAllInButtonOrder() {
        mgr().RegisterShowPanelHotkey();
        mgr().RegisterShowUrlHotkey();
        mgr().RegisterScreenShotHotkey();
    }
    // Sends the sink window what Windows would post for a real key press, then delivers the posted
    // notifications, so the recorder has both kinds when this returns.
    void Press(int id) {
        SendMessageW(mgr().GetSinkWindow(), WM_HOTKEY, id, 0);
        DispatchPostedGeneralNotify();
    }
    OptionsScope m_options;
};

}  // namespace

TEST(HotkeyModifiers, ControlFormMapsToRegisterForm) {
    // Shift and Alt trade places between the two forms: HOTKEYF_SHIFT is 1 and MOD_SHIFT is 4,
    // while HOTKEYF_ALT is 4 and MOD_ALT is 1. Control is 2 in both. Shift with Control is
    // therefore stored as 3 and registered as 6. The extended-key flag has no counterpart and is
    // dropped.
    struct Row { int stored; UINT registered; } rows[] = {
        {0, 0},
        {HOTKEYF_SHIFT, MOD_SHIFT},
        {HOTKEYF_CONTROL, MOD_CONTROL},
        {HOTKEYF_ALT, MOD_ALT},
        {HOTKEYF_SHIFT | HOTKEYF_CONTROL, MOD_CONTROL | MOD_SHIFT},
        {HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT, MOD_CONTROL | MOD_SHIFT | MOD_ALT},
        {HOTKEYF_EXT, 0},
        {HOTKEYF_EXT | HOTKEYF_ALT, MOD_ALT},
    };
    for (const Row& r : rows) EXPECT_EQ(r.registered, HotkeyModifiersToRegister(r.stored)) << r.stored;
}

TEST_F(HotkeyMgrTest, RegistersTheStoredHotkeysAndUnregistersThem) {
    Write(kHotkeyShowZQ, HOTKEYF_SHIFT | HOTKEYF_CONTROL, 'A');
    Write(kHotkeyShowUrl, HOTKEYF_ALT, 'U');
    Write(kHotkeyScreenShot, HOTKEYF_CONTROL | HOTKEYF_ALT, VK_F9);
    RegisterAllInButtonOrder();

    // The map holds the stored form: 3 is Shift 1 plus Control 2, 4 is Alt, and 6 is Control 2
    // plus Alt 4.
    EXPECT_EQ(PackHotkey(3, 'A'), mgr().GetHotkey(kHotkeyShowZQ));
    EXPECT_EQ(PackHotkey(4, 'U'), mgr().GetHotkey(kHotkeyShowUrl));
    EXPECT_EQ(PackHotkey(6, VK_F9), mgr().GetHotkey(kHotkeyScreenShot));
    EXPECT_TRUE(IsTaken(MOD_CONTROL | MOD_SHIFT, 'A'));
    EXPECT_TRUE(IsTaken(MOD_ALT, 'U'));
    EXPECT_TRUE(IsTaken(MOD_CONTROL | MOD_ALT, VK_F9));

    mgr().UnregisterAll();
    EXPECT_FALSE(IsTaken(MOD_CONTROL | MOD_SHIFT, 'A'));
    EXPECT_EQ(PackHotkey(3, 'A'), mgr().GetHotkey(kHotkeyShowZQ)) << "the map keeps its values";
}

TEST_F(HotkeyMgrTest, AHotkeyHeldElsewhereIsResetOnlyForItsOwnKeys) {
    // The URL hotkey is registered before the screenshot one, so this also shows that a failure in
    // the middle neither stops the later registration nor wipes its stored keys.
    HotkeyHolder other;
    ASSERT_TRUE(other.Take(MOD_ALT, 'U'));
    Write(kHotkeyShowUrl, HOTKEYF_ALT, 'U');
    Write(kHotkeyScreenShot, HOTKEYF_CONTROL | HOTKEYF_ALT, VK_F9);
    RegisterAllInButtonOrder();

    EXPECT_EQ(0u, mgr().GetHotkey(kHotkeyShowUrl));
    EXPECT_EQ(0, GetHotkeyModifier(kHotkeyShowUrl));
    EXPECT_EQ(0, GetHotkeyVirtualKey(kHotkeyShowUrl));
    EXPECT_EQ(6, GetHotkeyModifier(kHotkeyScreenShot));
    EXPECT_EQ(VK_F9, GetHotkeyVirtualKey(kHotkeyScreenShot));
}

TEST_F(HotkeyMgrTest, AnEmptyHotkeyIsNeverRegistered) {
    Write(kHotkeyShowZQ, 0, 0);
    mgr().RegisterShowPanelHotkey();
    EXPECT_EQ(0u, mgr().GetHotkey(kHotkeyShowZQ));
    EXPECT_FALSE(IsTaken(0, 0));
    // After SetUp every id holds 0, yet 0 does not count as in use; otherwise two empty hotkeys
    // would be duplicates of each other.
    EXPECT_EQ(0, mgr().IsHotkeyInUse(0));
}

TEST_F(HotkeyMgrTest, ChangesAreRefusedClearedOrRestored) {
    Write(kHotkeyShowZQ, HOTKEYF_CONTROL, 'Q');
    Write(kHotkeyScreenShot, HOTKEYF_CONTROL, 'S');
    RegisterAllInButtonOrder();

    // The value of another id, or the id's own value: refused, nothing moves.
    EXPECT_EQ(0, mgr().ChangeHotkey(kHotkeyScreenShot, PackHotkey(HOTKEYF_CONTROL, 'Q')));
    EXPECT_EQ(0, mgr().ChangeHotkey(kHotkeyScreenShot, PackHotkey(HOTKEYF_CONTROL, 'S')));
    EXPECT_EQ(PackHotkey(2, 'S'), mgr().GetHotkey(kHotkeyScreenShot));
    EXPECT_EQ(PackHotkey(2, 'Q'), mgr().GetHotkey(kHotkeyShowZQ));

    // A free value: registered and written.
    EXPECT_EQ(1, mgr().ChangeHotkey(kHotkeyScreenShot, PackHotkey(HOTKEYF_ALT, 'P')));
    EXPECT_TRUE(IsTaken(MOD_ALT, 'P'));
    // A successful change also gives up the id's previous combination.
    EXPECT_FALSE(IsTaken(MOD_CONTROL, 'S'));
    EXPECT_EQ(4, GetHotkeyModifier(kHotkeyScreenShot));
    EXPECT_EQ('P', GetHotkeyVirtualKey(kHotkeyScreenShot));

    // A value held elsewhere: the old hotkey comes back.
    {
        // Control+T is free in the manager's own map, so only the registration itself can fail
        // here. The map and the options must both still say Alt+P afterwards.
        HotkeyHolder other;
        ASSERT_TRUE(other.Take(MOD_CONTROL, 'T'));
        EXPECT_EQ(0, mgr().ChangeHotkey(kHotkeyScreenShot, PackHotkey(HOTKEYF_CONTROL, 'T')));
        EXPECT_EQ(PackHotkey(4, 'P'), mgr().GetHotkey(kHotkeyScreenShot));
        EXPECT_EQ('P', GetHotkeyVirtualKey(kHotkeyScreenShot));
    }
    EXPECT_TRUE(IsTaken(MOD_ALT, 'P'));

    // Clearing: succeeds, writes 0 and 0, nothing stays registered.
    EXPECT_EQ(1, mgr().ChangeHotkey(kHotkeyScreenShot, 0));
    EXPECT_FALSE(IsTaken(MOD_ALT, 'P'));
    EXPECT_EQ(0, GetHotkeyModifier(kHotkeyScreenShot));
    EXPECT_EQ(0, GetHotkeyVirtualKey(kHotkeyScreenShot));

    // Valid ids are 0 to 2, so 3 is refused whatever the value.
    EXPECT_EQ(0, mgr().ChangeHotkey(3, PackHotkey(HOTKEYF_ALT, 'Z')));
}

TEST_F(HotkeyMgrTest, PressesBecomeNotificationsUnlessTheProgramMustKeepQuiet) {
    NotifyRecorder recorder;
    struct Row {
        BOOL fullScreen, quiet;
        bool panel;
        int id;
        std::vector<std::wstring> expected;
    } rows[] = {
        {FALSE, FALSE, true, 0, {L"OnMainWnd:1"}},
        {FALSE, FALSE, true, 2, {L"OnMainWnd:2"}},
        {FALSE, FALSE, true, 1, {L"OnSrcShot:0"}},
        {FALSE, FALSE, true, 3, {}},
        {TRUE, FALSE, true, 0, {}},
        {FALSE, TRUE, true, 1, {}},
        {FALSE, FALSE, false, 2, {}},
    };
    // Each row sets all three answers, so none carries over from the row before. The last three
    // rows flip one answer each, showing that any single one silences a press.
    for (const Row& r : rows) {
        recorder.seen.clear();
        GateState::fullScreen = r.fullScreen;
        GateState::quiet = r.quiet;
        GateState::panel = r.panel;
        Press(r.id);
        EXPECT_EQ(r.expected, recorder.seen) << "id " << r.id << " full screen " << r.fullScreen
                                             << " quiet " << r.quiet << " panel " << r.panel;
    }
}

TEST_F(HotkeyMgrTest, TheShowPanelHotkeyIsPostedTheScreenshotFiredAtOnce) {
    NotifyRecorder recorder;
    // The messages are sent directly because Press would deliver the posted notification at once
    // and hide the difference. The panel hotkey goes first, yet its notification arrives second.
    SendMessageW(mgr().GetSinkWindow(), WM_HOTKEY, kHotkeyShowZQ, 0);
    SendMessageW(mgr().GetSinkWindow(), WM_HOTKEY, kHotkeyScreenShot, 0);
    EXPECT_EQ(std::vector<std::wstring>{L"OnSrcShot:0"}, recorder.seen);
    DispatchPostedGeneralNotify();
    EXPECT_EQ((std::vector<std::wstring>{L"OnSrcShot:0", L"OnMainWnd:1"}), recorder.seen);
}
