/*
 * Runs modal dialogs on one thread by posting numbered steps that execute inside the dialog's
 * message loop. A test stores a lambda in steps, posts kStep with its number, then calls DoModal,
 * which blocks until the step ends it; checks on the owner follow the return. Owner supplies the
 * window that is disabled meanwhile, and NewDialog the dialog whose reference the test releases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "WindowTestSupport.h"

namespace {

const UINT kStep = WM_APP + 40;

// A dialog whose steps are posted to it; each step is a test action.
class ScriptedDialog : public CXWindow {
public:
    std::map<WPARAM, std::function<void()>> steps;
    BEGIN_MSG_MAP(ScriptedDialog)
    MESSAGE_HANDLER(kStep, OnStep)
    CHAIN_MSG_MAP(CXWindow)
    END_MSG_MAP()
    LRESULT OnStep(UINT, WPARAM wp, LPARAM, BOOL&) {
        // A number with no stored action is ignored; steps[wp] would insert an empty function, and
        // calling that throws.
        auto found = steps.find(wp);
        if (found != steps.end()) found->second();
        return 0;
    }
};

ScriptedDialog* NewDialog(HWND owner) {
    auto* d = new ScriptedDialog();
    // This reference belongs to the caller, so the object outlives its window and can still be
    // used after DoModal returns.
    d->AddRef();
    RECT rc = {200, 200, 400, 320};
    d->Create(owner, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    return d;
}

struct Owner {
    CXWindow* w;
    HWND hWnd;
    Owner() {
        w = new CXWindow();
        w->AddRef();
        RECT rc = {50, 50, 650, 450};
        hWnd = w->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    }
    ~Owner() {
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        w->Release();
        // Drains messages left in the thread's queue so that they don't reach the next test.
        Pump();
    }
};

}  // namespace

TEST(DoModal, ResultStoredByTheDialogEndsTheLoopAndEnablesTheOwner) {
    Owner owner;
    ScriptedDialog* d = NewDialog(owner.hWnd);
    HWND hWnd = d->m_hWnd;
    bool ownerDisabledMeanwhile = false;
    d->steps[1] = [&] {
        ownerDisabledMeanwhile = !IsWindowEnabled(owner.hWnd);
        d->EndModal(7);
    };
    // Posted before the loop exists, the message waits in the queue until DoModal dispatches it.
    PostMessageW(hWnd, kStep, 1, 0);
    EXPECT_EQ(d->DoModal(owner.hWnd, TRUE, SW_SHOWNOACTIVATE), 7);
    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner.hWnd));
    EXPECT_FALSE(IsWindow(hWnd));
    d->Release();
}

TEST(DoModal, EndsWhenTheWindowGoesAwayByAnyRoute) {
    struct Route {
        const char* name;
        std::function<void(HWND)> close;
    } routes[] = {
        {"posted close", [](HWND h) { PostMessageW(h, WM_CLOSE, 0, 0); }},
        {"sent close", [](HWND h) { SendMessageW(h, WM_CLOSE, 0, 0); }},
        {"Alt+F4", [](HWND h) { SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"DestroyWindow", [](HWND h) { DestroyWindow(h); }},
    };
    for (const auto& route : routes) {
        Owner owner;
        ScriptedDialog* d = NewDialog(owner.hWnd);
        HWND hWnd = d->m_hWnd;
        d->steps[1] = [&] { route.close(hWnd); };
        PostMessageW(hWnd, kStep, 1, 0);
        // None of these routes calls EndModal, and the result is then 1.
        EXPECT_EQ(d->DoModal(owner.hWnd, FALSE, SW_SHOWNOACTIVATE), 1) << route.name;
        EXPECT_FALSE(IsWindow(hWnd)) << route.name;
        EXPECT_TRUE(IsWindowEnabled(owner.hWnd)) << route.name;
        d->Release();
    }
}

TEST(DoModal, NestedLoopsKeepTheOwnerDisabledUntilTheOuterEnds) {
    Owner owner;
    ScriptedDialog* outer = NewDialog(owner.hWnd);
    ScriptedDialog* inner = NewDialog(owner.hWnd);
    bool outerDisabledInInner = false, ownerDisabledAfterInner = false,
         outerEnabledAfterInner = false;
    int innerResult = 0;
    inner->steps[1] = [&] {
        outerDisabledInInner = !IsWindowEnabled(outer->m_hWnd);
        inner->EndModal(3);
    };
    outer->steps[1] = [&] {
        // Two loops are stacked here: the outer step enters the inner DoModal, goes on when that
        // returns 3, and then ends its own loop with 4. The owner must stay disabled in between,
        // since the outer dialog is still modal.
        PostMessageW(inner->m_hWnd, kStep, 1, 0);
        innerResult = inner->DoModal(owner.hWnd, FALSE, SW_SHOWNOACTIVATE);
        ownerDisabledAfterInner = !IsWindowEnabled(owner.hWnd);
        outerEnabledAfterInner = IsWindowEnabled(outer->m_hWnd) != 0;
        outer->EndModal(4);
    };
    PostMessageW(outer->m_hWnd, kStep, 1, 0);
    EXPECT_EQ(outer->DoModal(owner.hWnd, FALSE, SW_SHOWNOACTIVATE), 4);
    EXPECT_EQ(innerResult, 3);
    EXPECT_TRUE(outerDisabledInInner);
    EXPECT_TRUE(ownerDisabledAfterInner);
    EXPECT_TRUE(outerEnabledAfterInner);
    EXPECT_TRUE(IsWindowEnabled(owner.hWnd));
    inner->Release();
    outer->Release();
}

TEST(DoModal, QuitInsideTheLoopIsPostedAgain) {
    Owner owner;
    ScriptedDialog* d = NewDialog(owner.hWnd);
    HWND hWnd = d->m_hWnd;
    d->steps[1] = [] { PostQuitMessage(5); };
    PostMessageW(hWnd, kStep, 1, 0);
    d->DoModal(owner.hWnd, FALSE, SW_SHOWNOACTIVATE);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_TRUE(IsWindowEnabled(owner.hWnd));
    MSG m;
    // The loop takes WM_QUIT off the queue, so it has to post it again for an enclosing loop to
    // see it. Removing it here also keeps it from the following tests.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 5u);
    d->Release();
}

TEST(DoModal, CentredOverTheOwnerAndTopmostLikeIt) {
    Owner owner;
    SetWindowPos(owner.hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ScriptedDialog* d = NewDialog(owner.hWnd);
    RECT placed = {};
    bool topmost = false;
    d->steps[1] = [&] {
        // Measured inside the step, as the window no longer exists once DoModal returns.
        GetWindowRect(d->m_hWnd, &placed);
        topmost = (GetWindowLongPtrW(d->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        d->EndModal(1);
    };
    PostMessageW(d->m_hWnd, kStep, 1, 0);
    d->DoModal(owner.hWnd, TRUE, SW_SHOWNOACTIVATE);
    // The owner spans 50 to 650 and 50 to 450, so its centre is (350,250). The dialog was created
    // around (300,260) and must have been moved.
    EXPECT_EQ((placed.left + placed.right) / 2, 350);
    EXPECT_EQ((placed.top + placed.bottom) / 2, 250);
    EXPECT_TRUE(topmost);
    d->Release();
}
