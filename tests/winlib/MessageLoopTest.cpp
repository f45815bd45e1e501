/*
 * Runs message loops with filters that may take a message before it is dispatched and with
 * handlers for idle time, and checks that a module keeps one loop for each thread. Filter and Idle
 * note their calls, and the action a test gives them changes the loop's lists, posts messages or
 * runs a second loop in the middle of a pass. Some tests call PreTranslateMessage or OnIdle
 * directly, others let Run read the thread's real queue. That queue is shared by the tests of the
 * thread, so none may leave a message or a quit behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WlAppModule.h"
#include "WlMessageLoop.h"

namespace {

// The name is logged before the action runs, so the log shows who was asked even if the action
// changes the list. Without an action the filter declines each message.
struct Filter : wl::CMessageFilter {
    std::string name;
    std::vector<std::string>* log;
    std::function<BOOL(MSG*)> action;
    Filter(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    BOOL PreTranslateMessage(MSG* msg) override {
        log->push_back(name);
        return action ? action(msg) : FALSE;
    }
};

struct Idle : wl::CIdleHandler {
    int calls = 0;
    std::function<BOOL()> action;
    BOOL OnIdle() override {
        ++calls;
        return action ? action() : FALSE;
    }
};

const UINT kTestMsg = WM_APP + 7;

// Throws away what is left in the thread's queue without dispatching it, so that the next test
// starts with an empty one.
void Drain() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
}

}  // namespace

TEST(MessageLoop, FiltersRunLastAddedFirstUntilOneTakesTheMessage) {
    wl::CMessageLoop loop;
    std::vector<std::string> log;
    Filter a("a", &log), b("b", &log), c("c", &log);
    EXPECT_TRUE(loop.AddMessageFilter(&a));
    EXPECT_TRUE(loop.AddMessageFilter(&b));
    EXPECT_TRUE(loop.AddMessageFilter(&c));
    EXPECT_FALSE(loop.AddMessageFilter(&c));  // once only
    // The order of calls is c, b, a. Since b takes the message, a is not asked and the log ends at
    // b.
    b.action = [](MSG*) { return TRUE; };
    MSG msg = {};
    EXPECT_TRUE(loop.PreTranslateMessage(&msg));
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b"}));
}

TEST(MessageLoop, FiltersRemovedOrAddedDuringAWalkAreSafe) {
    wl::CMessageLoop loop;
    std::vector<std::string> log;
    Filter a("a", &log), b("b", &log), c("c", &log), added("added", &log);
    loop.AddMessageFilter(&a);
    loop.AddMessageFilter(&b);
    loop.AddMessageFilter(&c);
    // c removes itself and the not yet called b, and adds a new filter.
    c.action = [&](MSG*) {
        loop.RemoveMessageFilter(&c);
        loop.RemoveMessageFilter(&b);
        loop.AddMessageFilter(&added);
        return FALSE;
    };
    MSG msg = {};
    EXPECT_FALSE(loop.PreTranslateMessage(&msg));
    // The walk was to go c, b, a. b was removed before its turn and is skipped, and the filter
    // added meanwhile waits for the next walk, where it comes first as the latest one.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
    log.clear();
    EXPECT_FALSE(loop.PreTranslateMessage(&msg));
    EXPECT_EQ(log, (std::vector<std::string>{"added", "a"}));
    EXPECT_FALSE(loop.RemoveMessageFilter(&b));
}

TEST(MessageLoop, NestedWalkOfTheSameFiltersKeepsBothWalksSound) {
    wl::CMessageLoop loop;
    std::vector<std::string> log;
    Filter outer("outer", &log), inner("inner", &log);
    loop.AddMessageFilter(&inner);
    loop.AddMessageFilter(&outer);
    bool nested = false;
    // A nested loop (a pop-up menu) offers messages to the same filters and
    // removes one of them meanwhile.
    outer.action = [&](MSG* m) {
        if (!nested) {
            // Set before the nested walk, because that walk calls this same action again and would
            // otherwise recurse without end.
            nested = true;
            loop.PreTranslateMessage(m);
            loop.RemoveMessageFilter(&inner);
        }
        return FALSE;
    };
    MSG msg = {};
    loop.PreTranslateMessage(&msg);
    // The first "outer" is the outer walk. The nested walk adds "outer" and "inner", and then
    // inner is removed, so the outer walk finds nothing more to call when it resumes.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "outer", "inner"}));
    log.clear();
    loop.PreTranslateMessage(&msg);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
}

TEST(MessageLoop, RunDispatchesFiltersAndIdlesThenEndsOnQuit) {
    wl::CMessageLoop loop;
    std::vector<std::string> log;
    Filter f("f", &log);
    Idle idle;
    int posted = 0;
    f.action = [&](MSG* m) {
        if (m->message == kTestMsg) {
            ++posted;
            if (posted == 3) PostQuitMessage(42);
            // The message was posted to the thread and has no window, so the filter is the one
            // place where it can be handled.
            return TRUE;
        }
        return FALSE;
    };
    // Each idle pass posts the next message until three were taken.
    idle.action = [&] {
        // The queue is empty at first, so Run has to make an idle pass before it waits for a
        // message, or nothing would ever wake it.
        PostThreadMessageW(GetCurrentThreadId(), kTestMsg, 0, 0);
        return FALSE;
    };
    loop.AddMessageFilter(&f);
    loop.AddIdleHandler(&idle);
    EXPECT_EQ(loop.Run(), 42);
    EXPECT_EQ(posted, 3);
    // Three passes are needed to post three messages; more are allowed, as other messages can
    // bring further idle time.
    EXPECT_GE(idle.calls, 3);
    EXPECT_EQ(wl::CMessageLoop::NestingDepth(), 0);
    Drain();
}

TEST(MessageLoop, QuitInANestedLoopIsPostedAgainForTheOuterOne) {
    wl::CMessageLoop outer, inner;
    std::vector<std::string> log;
    Filter f("f", &log);
    int innerCode = -1;
    f.action = [&](MSG* m) {
        if (m->message == kTestMsg) {
            EXPECT_EQ(wl::CMessageLoop::NestingDepth(), 1);
            // Posted before the inner loop starts, so that loop ends at once with 9. The outer
            // loop can return 9 as well only if the inner one puts the quit back.
            PostQuitMessage(9);
            innerCode = inner.Run();  // ends on the quit, posts it again
            return TRUE;
        }
        return FALSE;
    };
    outer.AddMessageFilter(&f);
    PostThreadMessageW(GetCurrentThreadId(), kTestMsg, 0, 0);
    EXPECT_EQ(outer.Run(), 9);
    EXPECT_EQ(innerCode, 9);
    MSG m;
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // not posted twice
}

TEST(MessageLoop, IdleHandlerRemovedDuringItsPassIsNotCalledAgain) {
    wl::CMessageLoop loop;
    Idle a, b;
    a.action = [&] {
        loop.RemoveIdleHandler(&a);
        loop.RemoveIdleHandler(&b);
        return TRUE;
    };
    loop.AddIdleHandler(&a);
    loop.AddIdleHandler(&b);
    // a's TRUE is the result of the first pass, and b is skipped because a removed it before its
    // turn. The second pass finds no handlers and gives FALSE.
    EXPECT_TRUE(loop.OnIdle(0));
    EXPECT_FALSE(loop.OnIdle(1));
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
}

TEST(MessageLoop, IdleMessagesExcludeMovesPaintsAndCaretTimer) {
    struct Case {
        UINT msg;
        BOOL idle;
    } cases[] = {{WM_MOUSEMOVE, FALSE}, {WM_NCMOUSEMOVE, FALSE}, {WM_PAINT, FALSE},
                 {0x0118, FALSE},       {WM_KEYDOWN, TRUE},      {WM_TIMER, TRUE}};
    for (const auto& c : cases) {
        // Only the message number is set, so the answer has to follow from it alone.
        MSG m = {};
        m.message = c.msg;
        EXPECT_EQ(wl::CMessageLoop::IsIdleMessage(&m), c.idle) << c.msg;
    }
}

namespace {
// Registers a loop on a thread of its own while the starting thread has one registered too. The
// result travels back as the exit code, 1 for success.
DWORD WINAPI RegisterOnOtherThread(void* arg) {
    auto* module = static_cast<wl::CAppModule*>(arg);
    wl::CMessageLoop loop;
    BOOL ok = module->AddMessageLoop(&loop) && module->GetMessageLoop() == &loop;
    // The loop lives on this thread's stack, so it must be out of the module before the function
    // returns.
    module->RemoveMessageLoop();
    return ok ? 1 : 0;
}
}  // namespace

TEST(AppModule, KeepsOneMessageLoopPerThread) {
    wl::CAppModule module;
    module.Init(nullptr);
    wl::CMessageLoop a, b;
    EXPECT_EQ(module.GetMessageLoop(), nullptr);
    EXPECT_TRUE(module.AddMessageLoop(&a));
    EXPECT_FALSE(module.AddMessageLoop(&b));
    EXPECT_EQ(module.GetMessageLoop(), &a);
    EXPECT_EQ(module.GetMessageLoop(GetCurrentThreadId()), &a);

    HANDLE thread = CreateThread(nullptr, 0, RegisterOnOtherThread, &module, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // If the wait times out, the exit code read below is STILL_ACTIVE and not 1, so the test fails
    // instead of hanging.
    WaitForSingleObject(thread, 10000);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    EXPECT_EQ(code, 1u);
    // RemoveMessageLoop on the other thread took away that thread's entry and left this one alone.
    EXPECT_EQ(module.GetMessageLoop(), &a);

    EXPECT_TRUE(module.RemoveMessageLoop());
    EXPECT_EQ(module.GetMessageLoop(), nullptr);
    module.Term();
}
