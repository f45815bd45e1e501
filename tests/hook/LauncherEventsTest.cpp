// The launcher event thread against a message-only window.
#include <gtest/gtest.h>

#include <vector>

#include "LauncherEvents.h"

using namespace launcher;

namespace {

// Checks that the launcher event thread turns each signalled event into one window message and
// ends when its monitor event is set. The fixture gives the thread a message-only window, whose
// procedure notes messages 2000 to 2099 in a static list. That procedure runs on the test's own
// thread, so messages arrive only while PumpUntil dispatches them, and the list needs no lock. The
// list outlives a single case, so it is cleared whenever a recorder window is created.
struct Recorder {
    static std::vector<UINT>& Seen() {
        static std::vector<UINT> seen;
        return seen;
    }
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        // Everything outside the range must reach DefWindowProcW: answering WM_NCCREATE with 0
        // would make CreateWindowExW fail.
        if (msg >= 2000 && msg < 2100) {
            Seen().push_back(msg);
            return 0;
        }
        return ::DefWindowProcW(h, msg, wp, lp);
    }
};

// Only the first call registers the class. Later registrations fail because it exists, and the
// ignored result is harmless as the earlier class still serves.
HWND CreateRecorder() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Recorder::Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QlLauncherRecorder";
    ::RegisterClassW(&wc);
    Recorder::Seen().clear();
    return ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             wc.hInstance, nullptr);
}

// Pumps this thread's messages until `count` were recorded or the time is up.
void PumpUntil(size_t count, DWORD ms) {
    DWORD end = ::GetTickCount() + ms;
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
        // Counted only after the queue is drained, so surplus messages are in the list too and a
        // caller can see more than `count`.
        if (Recorder::Seen().size() >= count) return;
        // The signed difference survives a tick counter wrap: with end at 0x10 and the counter at
        // 0xFFFFFFF8, 24 ms are left.
        LONG left = static_cast<LONG>(end - ::GetTickCount());
        if (left <= 0) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
    }
}

class LauncherEventThread : public ::testing::Test {
protected:
    void SetUp() override {
        m_record.buttonWnd = CreateRecorder();
        ASSERT_NE(nullptr, m_record.buttonWnd);
        ASSERT_TRUE(CreateLauncherEvents(m_record));
        // Events of an earlier case may still be set: auto-reset, so one
        // wait clears each.
        for (HANDLE h : m_record.events) ::WaitForSingleObject(h, 0);
        ASSERT_TRUE(StartLauncherEventThread(m_record));
    }
    // The thread waits on these handles, so it is stopped before they are closed. This also runs
    // after cases that stopped it themselves.
    void TearDown() override {
        StopLauncherEventThread(m_record);
        for (HANDLE& h : m_record.events) {
            if (h) ::CloseHandle(h);
            h = nullptr;
        }
        if (m_record.buttonWnd) ::DestroyWindow(m_record.buttonWnd);
    }
    LauncherEvents m_record;
};

}  // namespace

TEST_F(LauncherEventThread, EachEventBecomesItsMessageOnce) {
    for (int i = kEventShellTrayPosChanged; i < kLauncherEventCount; ++i) {
        Recorder::Seen().clear();
        ASSERT_TRUE(::SetEvent(m_record.events[i]));
        PumpUntil(1, 5000);
        ASSERT_EQ(1u, Recorder::Seen().size()) << "event " << i;
        // The message number is 2023 plus the event's index, so index 3 must arrive as 2026.
        EXPECT_EQ(2023u + i, Recorder::Seen()[0]);
        PumpUntil(2, 100);  // a second message would show here
        EXPECT_EQ(1u, Recorder::Seen().size()) << "event " << i;
    }
}

TEST_F(LauncherEventThread, OpenedByNameFromAnotherHolder) {
    // The hook library opens the same names inside the taskbar's process.
    HANDLE rebar = ::CreateEventW(nullptr, FALSE, FALSE, L"ZQLauncherRebarPosChangedNotify");
    ASSERT_NE(nullptr, rebar);
    // CreateEventW also succeeds for an existing name; only the last error shows that the thread's
    // event was opened and no new one made.
    EXPECT_EQ(ERROR_ALREADY_EXISTS, ::GetLastError());
    ::SetEvent(rebar);
    ::CloseHandle(rebar);
    PumpUntil(1, 5000);
    ASSERT_EQ(1u, Recorder::Seen().size());
    EXPECT_EQ(UM_REBAR_POS_CHANGED, Recorder::Seen()[0]);
}

TEST_F(LauncherEventThread, MonitorEndsTheThreadAndNothingMoreIsPosted) {
    HANDLE thread = nullptr;
    // A handle of the case's own keeps the wait independent of what happens to the one in the
    // record.
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), m_record.thread, ::GetCurrentProcess(),
                                  &thread, SYNCHRONIZE, FALSE, 0));
    ::SetEvent(m_record.events[kEventMonitor]);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 500));
    ::CloseHandle(thread);
    ::SetEvent(m_record.events[kEventStartBtn]);
    PumpUntil(1, 200);
    EXPECT_TRUE(Recorder::Seen().empty());
    // Stopping must also succeed for a thread that has already ended, and must clear its handle.
    EXPECT_TRUE(StopLauncherEventThread(m_record));
    EXPECT_EQ(nullptr, m_record.thread);
}

TEST_F(LauncherEventThread, GoneButtonConsumesEventsSilently) {
    ::DestroyWindow(m_record.buttonWnd);
    ::SetEvent(m_record.events[kEventRebarPosChanging]);
    PumpUntil(1, 300);
    EXPECT_TRUE(Recorder::Seen().empty());
    // Keeps TearDown from destroying the same window a second time.
    m_record.buttonWnd = nullptr;
    StopLauncherEventThread(m_record);
    // Checked after the stop, when no other wait can take the event. A timeout means the
    // auto-reset event was already consumed.
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(m_record.events[kEventRebarPosChanging], 0))
        << "the thread took the event";
}

TEST(LauncherEvents, FilledRecordCreatesNothing) {
    LauncherEvents record;
    HANDLE marker = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // One handle that is not null is enough for the record to count as filled.
    record.events[kEventStartBtn] = marker;
    EXPECT_TRUE(CreateLauncherEvents(record));
    for (int i = 0; i < kEventStartBtn; ++i) EXPECT_EQ(nullptr, record.events[i]);
    EXPECT_EQ(marker, record.events[kEventStartBtn]);
    ::CloseHandle(marker);
}

TEST(LauncherEvents, ThreadEndsAtOnceWhenAnEventIsMissing) {
    LauncherEvents record;
    record.events[kEventMonitor] = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Runs on the test's own thread, so a wait here would hang the test. With a handle missing it
    // must return 0 before waiting.
    EXPECT_EQ(0u, LauncherEventThreadProc(&record));
    ::CloseHandle(record.events[kEventMonitor]);
}
