/*
 * Drives a self-closing notice window through its timers without waiting for real time. TestNotice
 * records the timers it is asked to start and stop, and the tests send WM_TIMER by hand. The
 * last-input time comes from a fake that reads two globals, so a test can pretend that the user
 * typed or that the time cannot be read. The flow under test is a polling timer that waits for
 * input, then a close countdown, which the mouse can hold back by resting on the notice.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "WindowTestSupport.h"
#include "notice/XTimerWnd.h"

namespace {

// The last-input time the notice sees; the seam over GetLastInputInfo.
DWORD g_lastInput = 1000;
BOOL g_inputReadable = TRUE;

// A failing call returns before it writes, so dwTime keeps whatever the caller put there.
BOOL WINAPI FakeLastInput(PLASTINPUTINFO info) {
    if (!g_inputReadable) return FALSE;
    info->dwTime = g_lastInput;
    return TRUE;
}

// A notice whose timers are recorded instead of started: the test sends
// WM_TIMER itself.
class TestNotice : public CXTimerWnd {
public:
    bool ShouldShow() override { return true; }
    // Counts the timeout and then closes, so the tests can tell a countdown that ran out from a
    // close by message.
    void OnTimeout() override {
        ++timeouts;
        CloseNotice();
    }
    std::map<UINT_PTR, UINT> running;  // id -> period
    std::vector<std::pair<UINT_PTR, UINT>> started;
    int timeouts = 0;

protected:
    // Starting a running id again overwrites its period, as SetTimer does for a window's timer.
    void StartTimer(UINT_PTR id, UINT elapse) override {
        running[id] = elapse;
        started.push_back({id, elapse});
    }
    void StopTimer(UINT_PTR id) override { running.erase(id); }
};

class Notice : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Create, so that 1000 is the input time in force when the notice appears.
        g_lastInput = 1000;
        g_inputReadable = TRUE;
        old = SetLastInputInfoFn(&FakeLastInput);
        notice = new TestNotice;
        notice->AddRef();
        RECT rc = {700, 600, 960, 720};
        hWnd = notice->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        // The real cursor must be off the notice, which covers (700, 600) to (960, 720), or it
        // could count as resting there.
        SetCursorPos(50, 50);  // away from the notice
    }
    void TearDown() override {
        notice->Release();
        SetLastInputInfoFn(old);
        Pump();
    }
    void Tick(UINT_PTR id) { SendMessageW(hWnd, WM_TIMER, id, 0); }
    // The mouse rests on the notice.
    void MouseOver() {
        SetCursorPos(800, 650);
        // Client (100, 50) is the cursor's screen point (800, 650) less the window's corner (700,
        // 600).
        SendMessageW(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(100, 50));
    }
    // True if the timer is running with exactly this period; a timer that is not running gives
    // false.
    bool Runs(UINT_PTR id, UINT period) {
        auto found = notice->running.find(id);
        return found != notice->running.end() && found->second == period;
    }

    LastInputInfoFn old = nullptr;
    TestNotice* notice = nullptr;
    HWND hWnd = nullptr;
};

}  // namespace

TEST_F(Notice, ShowsItselfTopmostWithoutTheFocusAndWaitsForInput) {
    wchar_t name[64] = {};
    GetClassNameW(hWnd, name, 64);
    EXPECT_STREQ(name, L"ZQTimerWnd");
    EXPECT_TRUE(IsWindowVisible(hWnd));
    EXPECT_TRUE(GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_NE(GetActiveWindow(), hWnd);
    EXPECT_TRUE(Runs(CXTimerWnd::kInputTimer, 100));
    // The input time still reads 1000, as at creation, so repeated ticks must not begin the
    // countdown.
    for (int i = 0; i < 3; ++i) Tick(CXTimerWnd::kInputTimer);  // no input yet
    EXPECT_FALSE(notice->IsCloseTimerRunning());
    EXPECT_EQ(notice->running.count(CXTimerWnd::kCloseTimer), 0u);
}

TEST_F(Notice, InputStartsFifteenSecondsThenItTimesOut) {
    // Input came before the first tick (the user was typing).
    g_lastInput = 1200;
    // The first tick already sees 1200 against 1000 at creation. A notice that took its starting
    // value at the first tick would miss this input and keep waiting.
    Tick(CXTimerWnd::kInputTimer);
    EXPECT_EQ(notice->running.count(CXTimerWnd::kInputTimer), 0u);
    EXPECT_TRUE(Runs(CXTimerWnd::kCloseTimer, 15000));
    EXPECT_TRUE(notice->IsCloseTimerRunning());
    Tick(CXTimerWnd::kCloseTimer);
    EXPECT_EQ(notice->timeouts, 1);
    EXPECT_FALSE(notice->IsCloseTimerRunning());
    EXPECT_EQ(notice->running.count(CXTimerWnd::kCloseTimer), 0u);
    EXPECT_EQ(notice->GetModalResult(), 2);
    EXPECT_TRUE(notice->IsModalEnded());
    EXPECT_FALSE(IsWindowVisible(hWnd));
}

TEST_F(Notice, UnreadableInputCountsAsInput) {
    // Were a failed read taken as no input, the notice would keep polling and never close by
    // itself.
    g_inputReadable = FALSE;
    Tick(CXTimerWnd::kInputTimer);
    EXPECT_TRUE(Runs(CXTimerWnd::kCloseTimer, 15000));
}

TEST_F(Notice, MouseOverPausesAndLeavingGivesFiveSeconds) {
    g_lastInput = 1200;
    Tick(CXTimerWnd::kInputTimer);
    ASSERT_TRUE(notice->IsCloseTimerRunning());
    MouseOver();  // 14 s into the countdown
    EXPECT_TRUE(notice->IsMouseTracked());
    EXPECT_FALSE(notice->IsCloseTimerRunning());
    EXPECT_EQ(notice->running.count(CXTimerWnd::kCloseTimer), 0u);
    // Leaving starts a fresh 5000 ms; neither the full 15000 nor the rest of the old countdown is
    // used.
    SendMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(notice->IsMouseTracked());
    EXPECT_TRUE(Runs(CXTimerWnd::kCloseTimer, 5000));
    EXPECT_EQ(notice->timeouts, 0);
}

// The move onto the notice is input too: it must not start the countdown
// while the mouse rests there.
TEST_F(Notice, RestingMouseHoldsTheCountdownBack) {
    MouseOver();
    g_lastInput = 1300;  // the move itself
    for (int i = 0; i < 5; ++i) Tick(CXTimerWnd::kInputTimer);
    EXPECT_FALSE(notice->IsCloseTimerRunning());
    EXPECT_EQ(notice->running.count(CXTimerWnd::kCloseTimer), 0u);
    SendMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(Runs(CXTimerWnd::kCloseTimer, 5000));
    EXPECT_EQ(notice->running.count(CXTimerWnd::kInputTimer), 0u);  // the wait is over
    Tick(CXTimerWnd::kInputTimer);  // a tick still queued changes nothing
    EXPECT_TRUE(Runs(CXTimerWnd::kCloseTimer, 5000));
}

// No tick has come yet, so the notice is still waiting for input. It ends with result 2 and
// without OnTimeout.
TEST_F(Notice, CloseMessageEndsItAtAnyTime) {
    SendMessageW(hWnd, CXTimerWnd::kCloseMessage, 0, 0);
    EXPECT_EQ(notice->GetModalResult(), 2);
    EXPECT_TRUE(notice->IsModalEnded());
    EXPECT_FALSE(IsWindowVisible(hWnd));
    EXPECT_EQ(notice->timeouts, 0);
}
