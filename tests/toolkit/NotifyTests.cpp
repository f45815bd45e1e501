/*
 * Checks the two message-based notification helpers. The first half subscribes listeners to named
 * notifications and covers the order of delivery, changes made to the subscriptions while a
 * delivery runs, and posted records that arrive through the hub window. The second half covers the
 * sink that routes a hidden window's messages to member functions of its owner, including its
 * shared window class and its destruction on another thread. Posted messages need a pump, so those
 * tests call PumpMessages or dispatch by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PumpMessages.h"
#include "notify/GeneralNotify.h"
#include "notify/MessageCallbackSink.h"

namespace {

// Logs each call as "tag:name:param", for example "B:T1:9", and then runs the optional action. The
// action runs inside the delivery, which lets a test change subscriptions or post records halfway
// through one.
struct Listener : IGeneralObserver {
    Listener(std::vector<std::wstring>* log, const wchar_t* tag) : log(log), tag(tag) {}
    int OnNotify(std::wstring name, int param) override {
        log->push_back(tag + L":" + name + L":" + std::to_wstring(param));
        if (action) action();
        return 0;
    }
    std::vector<std::wstring>* log;
    std::wstring tag;
    std::function<void()> action;
};

// Each test uses names of its own so subscriptions of others never interfere.
TEST(GeneralNotifyTest, SubscriptionOrderAndDuplicates) {
    std::vector<std::wstring> log;
    Listener a(&log, L"A"), b(&log, L"B");
    EXPECT_EQ(E_FAIL, AddGeneralObserver(L"T1", nullptr));
    EXPECT_EQ(S_OK, AddGeneralObserver(L"T1", &b));
    EXPECT_EQ(S_OK, AddGeneralObserver(L"T1", &a));
    EXPECT_EQ(E_FAIL, AddGeneralObserver(L"T1", &b));
    EXPECT_NE(nullptr, GetGeneralNotifyWindow());

    EXPECT_EQ(0, FireGeneralNotify(L"T1", 9));
    EXPECT_EQ((std::vector<std::wstring>{L"B:T1:9", L"A:T1:9"}), log);

    log.clear();
    FireGeneralNotify(L"t1", 1);  // names are case-sensitive
    FireGeneralNotify(L"Nobody", 1);
    EXPECT_TRUE(log.empty());

    EXPECT_EQ(S_OK, RemoveGeneralObserver(L"T1", &b));
    EXPECT_EQ(E_FAIL, RemoveGeneralObserver(L"T1", &b));
    FireGeneralNotify(L"T1", 2);
    EXPECT_EQ((std::vector<std::wstring>{L"A:T1:2"}), log);
    // The listeners live on the stack, so each test must unsubscribe them before it returns or the
    // hub would keep pointers to dead objects.
    RemoveGeneralObserver(L"T1", &a);
}

TEST(GeneralNotifyTest, SubscriptionDuringDeliveryWaitsForTheNextNotification) {
    std::vector<std::wstring> log;
    Listener a(&log, L"A"), b(&log, L"B");
    AddGeneralObserver(L"T2", &a);
    a.action = [&] { AddGeneralObserver(L"T2", &b); };
    FireGeneralNotify(L"T2", 0);
    EXPECT_EQ(1u, log.size());
    a.action = nullptr;
    FireGeneralNotify(L"T2", 0);
    // One entry from the first round plus one each from A and B in the second.
    EXPECT_EQ(3u, log.size());
    RemoveGeneralObserver(L"T2", &a);
    RemoveGeneralObserver(L"T2", &b);
}

TEST(GeneralNotifyTest, ObserverRemovedOrDestroyedEarlierInTheDeliveryIsNotCalled) {
    std::vector<std::wstring> log;
    struct Owned : Listener {
        using Listener::Listener;
        // Unsubscribing in the destructor is what makes deletion in the middle of a delivery
        // possible.
        ~Owned() override { RemoveGeneralObserver(L"T3", this); }
    };
    Listener first(&log, L"1");
    std::unique_ptr<Owned> second(new Owned(&log, L"2"));
    Listener third(&log, L"3");
    AddGeneralObserver(L"T3", &first);
    AddGeneralObserver(L"T3", second.get());
    AddGeneralObserver(L"T3", &third);
    // Runs while the first observer is being called, before the other two have had their turn. A
    // delivery that walked a plain copy of the list would then call the deleted second observer.
    first.action = [&] {
        second.reset();
        RemoveGeneralObserver(L"T3", &third);
    };
    FireGeneralNotify(L"T3", 0);
    EXPECT_EQ((std::vector<std::wstring>{L"1:T3:0"}), log);

    // Removed and subscribed again by an earlier observer: a new
    // subscription, first called by the next notification.
    log.clear();
    AddGeneralObserver(L"T3", &third);
    first.action = [&] {
        RemoveGeneralObserver(L"T3", &third);
        AddGeneralObserver(L"T3", &third);
    };
    FireGeneralNotify(L"T3", 0);
    EXPECT_EQ(1u, log.size());
    RemoveGeneralObserver(L"T3", &first);
    RemoveGeneralObserver(L"T3", &third);
}

TEST(GeneralNotifyTest, PostedNotificationsArriveFromTheFirstHubMessage) {
    std::vector<std::wstring> log;
    Listener a(&log, L"A");
    AddGeneralObserver(L"T4", &a);
    // Clears messages left by earlier tests, so that the counts below are exact.
    PumpMessages();
    PostGeneralNotify(L"T4", 1);
    PostGeneralNotify(L"T4", 2);
    PostGeneralNotify(L"T4", 3);
    EXPECT_TRUE(log.empty());

    MSG msg;
    // Takes a single message for the hub window. Dispatching it delivers all three queued records
    // in the order they were posted.
    ASSERT_TRUE(PeekMessageW(&msg, GetGeneralNotifyWindow(), 0, 0, PM_REMOVE));
    EXPECT_EQ(WM_QL_GENERAL_NOTIFY, msg.message);
    DispatchMessageW(&msg);
    EXPECT_EQ((std::vector<std::wstring>{L"A:T4:1", L"A:T4:2", L"A:T4:3"}), log);
    EXPECT_EQ(2, PumpMessages());  // the other two find an empty queue
    EXPECT_EQ(3u, log.size());

    // A record posted during the delivery waits for its own message.
    a.action = [&] {
        // The size check makes this fire once: record 4 brings the log to 4 entries and posts
        // record 5, whose arrival makes it 5.
        if (log.size() == 4) PostGeneralNotify(L"T4", 5);
    };
    PostGeneralNotify(L"T4", 4);
    ASSERT_TRUE(PeekMessageW(&msg, GetGeneralNotifyWindow(), 0, 0, PM_REMOVE));
    DispatchMessageW(&msg);
    EXPECT_EQ(4u, log.size());
    PumpMessages();
    EXPECT_EQ(5u, log.size());
    RemoveGeneralObserver(L"T4", &a);
}

TEST(GeneralNotifyTest, HubWindowIsAHiddenMessageOnlyWindow) {
    // The null log is never touched, as nothing fires T5.
    Listener a(nullptr, L"A");
    AddGeneralObserver(L"T5", &a);
    HWND hub = GetGeneralNotifyWindow();
    ASSERT_NE(nullptr, hub);
    wchar_t text[64] = {};
    GetWindowTextW(hub, text, 64);
    EXPECT_STREQ(L"CGeneralObserverMgrWnd", text);
    wchar_t cls[64] = {};
    GetClassNameW(hub, cls, 64);
    EXPECT_EQ(0, wcsncmp(cls, L"x_GeneralNotify", 15));
    EXPECT_FALSE(IsWindowVisible(hub));
    RemoveGeneralObserver(L"T5", &a);
}

// Packs the message and its parameters into one number: WM_USER + 1 with wParam 2 and lParam 3
// gives 1 * 100 + 5 = 105. The answer field sets whether the handler reports the message as
// handled.
class SinkOwner {
public:
    SinkOwner() : sink(this) { sink.m_handlers[WM_USER + 1] = &SinkOwner::OnUser; }
    int OnUser(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        seenHwnd = hwnd;
        seen = static_cast<int>(msg - WM_USER) * 100 + static_cast<int>(wParam + lParam);
        return answer;
    }
    CMessageCallbackSink<SinkOwner> sink;
    HWND seenHwnd = nullptr;
    int seen = 0;
    int answer = 1;
};

TEST(MessageSinkTest, MessagesReachTheOwnersMembers) {
    SinkOwner owner;
    EXPECT_EQ(nullptr, owner.sink.GetHwnd());
    ASSERT_TRUE(owner.sink.Create());
    HWND hwnd = owner.sink.GetHwnd();
    ASSERT_NE(nullptr, hwnd);
    EXPECT_TRUE(owner.sink.Create());  // the existing window is kept
    EXPECT_EQ(hwnd, owner.sink.GetHwnd());
    EXPECT_FALSE(IsWindowVisible(hwnd));
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    EXPECT_EQ(0, wcsncmp(cls, L"ZenpaxCorvellMsgDelegateWnd", 27));

    EXPECT_EQ(1, SendMessageW(hwnd, WM_USER + 1, 2, 3));
    EXPECT_EQ(105, owner.seen);
    EXPECT_EQ(hwnd, owner.seenHwnd);

    // Not handled (0) goes on to DefWindowProcW, which answers 0 here.
    owner.answer = 0;
    EXPECT_EQ(0, SendMessageW(hwnd, WM_USER + 1, 0, 0));
    // No entry for WM_TIMER: DefWindowProcW.
    EXPECT_EQ(0, owner.sink.Dispatch(hwnd, WM_TIMER, 1, 0));
    // A null handler entry must behave like a missing one.
    owner.sink.m_handlers[WM_TIMER] = nullptr;
    EXPECT_EQ(0, owner.sink.Dispatch(hwnd, WM_TIMER, 1, 0));

    PostMessageW(hwnd, WM_USER + 1, 7, 0);
    // Reset after posting, which is early enough because the posted message waits in the queue
    // until the pump runs. It then yields 100 + 7.
    owner.seen = 0;
    PumpMessages();
    EXPECT_EQ(107, owner.seen);
}

TEST(MessageSinkTest, TwoSinksOfDifferentOwnersInOneTickKeepTheirOwnDispatch) {
    struct OtherOwner {
        int OnUser(HWND, UINT, WPARAM wParam, LPARAM) {
            seen.push_back(static_cast<int>(wParam));
            return 42;
        }
        std::vector<int> seen;
    } other;
    SinkOwner owner;
    CMessageCallbackSink<OtherOwner> otherSink(&other);
    otherSink.m_handlers[WM_USER + 1] = &OtherOwner::OnUser;
    ASSERT_TRUE(owner.sink.Create());
    ASSERT_TRUE(otherSink.Create());
    wchar_t first[64] = {}, second[64] = {};
    GetClassNameW(owner.sink.GetHwnd(), first, 64);
    GetClassNameW(otherSink.GetHwnd(), second, 64);
    EXPECT_STREQ(first, second);  // one class, whatever the tick

    EXPECT_EQ(1, SendMessageW(owner.sink.GetHwnd(), WM_USER + 1, 1, 0));
    EXPECT_EQ(101, owner.seen);
    EXPECT_TRUE(other.seen.empty());
    owner.seen = 0;
    // The handler returns 42 but the sender gets 1, so a nonzero return means "handled" and is not
    // passed on as the result.
    EXPECT_EQ(1, SendMessageW(otherSink.GetHwnd(), WM_USER + 1, 5, 0));
    EXPECT_EQ((std::vector<int>{5}), other.seen);
    EXPECT_EQ(0, owner.seen);  // the other owner's handler ran, not this one's
}

TEST(MessageSinkTest, SinksOfManyTicksShareOneClassThatGoesWithTheLast) {
    HINSTANCE module = GetModuleHandleW(nullptr);
    std::unique_ptr<SinkOwner> first(new SinkOwner);
    ASSERT_TRUE(first->sink.Create());
    wchar_t name[64] = {};
    GetClassNameW(first->sink.GetHwnd(), name, 64);
    std::vector<std::unique_ptr<SinkOwner>> later;
    for (int i = 0; i < 3; ++i) {
        const DWORD tick = GetTickCount();
        // Waits for the tick count to change, for at most 200 sleeps, so that the sinks are
        // created in different ticks and a class name built from the tick would show up as a
        // mismatch.
        for (int wait = 0; wait < 200 && GetTickCount() == tick; ++wait) Sleep(1);
        later.emplace_back(new SinkOwner);
        ASSERT_TRUE(later.back()->sink.Create());
        wchar_t other[64] = {};
        GetClassNameW(later.back()->sink.GetHwnd(), other, 64);
        EXPECT_STREQ(name, other);
    }
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    first.reset();
    EXPECT_TRUE(GetClassInfoExW(module, name, &wc));  // others still use it
    // The class itself carries just DefWindowProcW, so a sink's own dispatch belongs to its window
    // and not to the class.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(&DefWindowProcW), wc.lpfnWndProc);
    later.clear();
    EXPECT_FALSE(GetClassInfoExW(module, name, &wc));

    // A new sink registers it again and works.
    SinkOwner again;
    ASSERT_TRUE(again.sink.Create());
    EXPECT_EQ(1, SendMessageW(again.sink.GetHwnd(), WM_USER + 1, 2, 0));
    EXPECT_EQ(102, again.seen);
}

// The thread that made a sink pumps its messages until told to stop.
struct SinkThread {
    SinkThread() {
        // Both events are manual-reset, so once set they stay set however often they are waited
        // on.
        ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread = CreateThread(nullptr, 0, &SinkThread::Run, this, 0, nullptr);
    }
    ~SinkThread() {
        // Stop is signalled and the thread waited for before the handles are closed, because Run
        // still uses them.
        SetEvent(stop);
        WaitForSingleObject(thread, 5000);
        CloseHandle(thread);
        CloseHandle(ready);
        CloseHandle(stop);
    }
    static DWORD WINAPI Run(void* param) {
        SinkThread* self = static_cast<SinkThread*>(param);
        self->owner = new SinkOwner;
        self->owner->sink.Create();
        // Set after the owner is stored and its window created, so a test that has waited for
        // ready can use both.
        SetEvent(self->ready);
        // Just the stop event ends the loop. An arriving message or the 5 second timeout leads to
        // another pump and another wait.
        while (MsgWaitForMultipleObjects(1, &self->stop, FALSE, 5000, QS_ALLINPUT) != WAIT_OBJECT_0)
            PumpMessages();
        return 0;
    }
    HANDLE ready, stop, thread;
    // This initializer runs before the constructor body starts the thread, so it cannot overwrite
    // the pointer that Run stores.
    SinkOwner* volatile owner = nullptr;
};

TEST(MessageSinkTest, SinkDestroyedOnAnotherThreadClosesItsWindowThere) {
    SinkThread t;
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(t.ready, 5000));
    HWND hwnd = t.owner->sink.GetHwnd();
    ASSERT_TRUE(IsWindow(hwnd));
    // Windows lets a window be destroyed only by the thread that created it, so the sink has to
    // leave the closing to that thread, which is still pumping.
    delete t.owner;  // here, not on the window's thread
    // Until its thread closes it, the window runs no code of the sink's module.
    const LONG_PTR proc = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    // Either outcome is right, depending on whether the other thread has already closed the
    // window.
    EXPECT_TRUE(!IsWindow(hwnd) || proc == reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    for (int wait = 0; wait < 500 && IsWindow(hwnd); ++wait) Sleep(10);
    EXPECT_FALSE(IsWindow(hwnd));
    // A thread's windows also vanish when it ends, so the thread must still be running for the
    // check above to prove anything.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(t.thread, 0));  // closed by the live thread
}

TEST(MessageSinkTest, DestructionDestroysTheWindow) {
    HWND hwnd = nullptr;
    {
        SinkOwner owner;
        owner.sink.Create();
        hwnd = owner.sink.GetHwnd();
        EXPECT_TRUE(IsWindow(hwnd));
    }
    EXPECT_FALSE(IsWindow(hwnd));
    SinkOwner unowned;
    unowned.sink.m_owner = nullptr;
    // The handler entry is still in place, so the null owner alone has to keep Dispatch from
    // calling it.
    EXPECT_EQ(0, unowned.sink.Dispatch(nullptr, WM_USER + 1, 0, 0));
}

}  // namespace
