/*
 * Creates real windows bound to C++ objects and checks the binding, the order in which message
 * maps are searched, superclassed system controls, reflected notifications and the ways a window
 * and its object can end. The test classes name their window class in GetWndClassInfo and record
 * in map handlers what reaches them. Where the object may be gone before the check, they write
 * through pointers into variables of the test. A window that is destroyed first clears m_hWnd and
 * gives one OnFinalMessage; an object that is destroyed first takes its window with it and gets no
 * final call.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WlWindowImpl.h"

namespace {

class BaseWnd : public wl::CWindowImpl {
public:
    std::vector<UINT> seen;
    // Starts as neither null nor a real handle, so an object that has heard no message differs
    // from one that heard it while still unbound.
    HWND handleAtFirstMessage = reinterpret_cast<HWND>(1);
    int finals = 0;
    int baseUser = 0;

    void GetWndClassInfo(wl::CWndClassInfo& info) override { info.className = L"WlTestBase"; }
    void OnFinalMessage(HWND) override { ++finals; }

    // The range entry stands first and sees each message. It clears handled, so the search goes on
    // to the two entries below it; with handled left set they would never be reached.
    BEGIN_MSG_MAP(BaseWnd)
    MESSAGE_RANGE_HANDLER(0, 0xFFFFFFFFu, OnAny)
    MESSAGE_HANDLER(WM_USER + 1, OnUser1)
    MESSAGE_HANDLER(WM_USER + 2, OnUser2)
    END_MSG_MAP()

    LRESULT OnAny(UINT msg, WPARAM, LPARAM, BOOL& handled) {
        // Only the first message is of interest here, and seen is still empty at that point
        // because the push comes after this test.
        if (seen.empty()) handleAtFirstMessage = m_hWnd;
        seen.push_back(msg);
        handled = FALSE;
        return 0;
    }
    LRESULT OnUser1(UINT, WPARAM, LPARAM, BOOL&) {
        ++baseUser;
        // handled is left as it came, which counts as handled, so 11 becomes the result of
        // SendMessage.
        return 11;
    }
    LRESULT OnUser2(UINT, WPARAM, LPARAM, BOOL&) { return 12; }
};

class DerivedWnd : public BaseWnd {
public:
    int derivedUser = 0;
    BOOL passOn = FALSE;
    void GetWndClassInfo(wl::CWndClassInfo& info) override { info.className = L"WlTestDerived"; }

    // The entry for the derived class has to stand before the chain, since BaseWnd has a handler
    // for the same message and the first one that handles it wins.
    BEGIN_MSG_MAP(DerivedWnd)
    MESSAGE_HANDLER(WM_USER + 2, OnUser2Derived)
    CHAIN_MSG_MAP(BaseWnd)
    END_MSG_MAP()

    LRESULT OnUser2Derived(UINT, WPARAM, LPARAM, BOOL& handled) {
        ++derivedUser;
        // With passOn set, handled becomes FALSE, the 22 is dropped and the chained map answers
        // with 12.
        handled = !passOn;
        return 22;
    }
};

// Makes a window of 100 by 50 without a parent. It is not shown, as WS_VISIBLE is missing. The
// object must outlive the call, since it is bound to the window.
HWND CreatePopup(wl::CWindowImpl& w) {
    RECT rc = {10, 10, 110, 60};
    return w.Create(nullptr, &rc, L"", WS_POPUP, 0);
}

}  // namespace

TEST(WindowImpl, BoundFromTheFirstMessageAndClearedAfterTheLast) {
    BaseWnd w;
    HWND hWnd = CreatePopup(w);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(w.m_hWnd, hWnd);
    ASSERT_FALSE(w.seen.empty());
    // The object already knows its handle when the first message arrives,
    // which comes before WM_CREATE.
    EXPECT_EQ(w.handleAtFirstMessage, hWnd);
    EXPECT_NE(std::find(w.seen.begin(), w.seen.end(), WM_NCCREATE), w.seen.end());
    EXPECT_NE(w.seen.front(), static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(wl::CWindowImpl::FromHandle(hWnd), &w);

    // DestroyWindow sends its messages before it returns, so the cleared handle and the final call
    // can be checked straight away.
    EXPECT_TRUE(DestroyWindow(hWnd));
    EXPECT_EQ(w.m_hWnd, nullptr);
    EXPECT_EQ(w.finals, 1);
    EXPECT_EQ(w.seen.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(WindowImpl, DerivedMapRunsFirstAndChainsToTheBase) {
    DerivedWnd w;
    ASSERT_NE(CreatePopup(w), nullptr);
    // The derived map has no entry for this message, so the answer comes through the chain.
    EXPECT_EQ(SendMessageW(w, WM_USER + 1, 0, 0), 11);  // base only
    EXPECT_EQ(SendMessageW(w, WM_USER + 2, 0, 0), 22);  // derived wins
    w.passOn = TRUE;
    EXPECT_EQ(SendMessageW(w, WM_USER + 2, 0, 0), 12);  // derived cleared handled
    // The derived handler ran in both cases, also when it passed the message on.
    EXPECT_EQ(w.derivedUser, 2);
    // Unhandled messages get default processing.
    SetWindowTextW(w, L"abc");
    wchar_t text[8] = {};
    GetWindowTextW(w, text, 8);
    EXPECT_STREQ(text, L"abc");
    w.DestroyWindow();
}

TEST(WindowImpl, ClassRegisteredOnceForManyWindows) {
    BaseWnd a, b;
    ASSERT_NE(CreatePopup(a), nullptr);
    ASSERT_NE(CreatePopup(b), nullptr);
    // Equal atoms mean that both windows share one registered class. The second Create must
    // therefore find the class instead of failing because the name is taken.
    EXPECT_EQ(GetClassLongPtrW(a, GCW_ATOM), GetClassLongPtrW(b, GCW_ATOM));
    a.DestroyWindow();
    b.DestroyWindow();
}

namespace {

// Ends itself from inside its own handlers, either by destroying the window or by deleting the
// object. finals must be set before a message that ends the window, because it is used unchecked;
// deleted may stay null.
class SelfDestroyingWnd : public wl::CWindowImpl {
public:
    int* finals = nullptr;
    bool* deleted = nullptr;
    bool deleteOnFinal = false;
    bool sawNcDestroyWhileInside = false;
    void GetWndClassInfo(wl::CWndClassInfo& info) override {
        info.className = L"WlTestSelfDestroy";
    }
    ~SelfDestroyingWnd() override {
        if (deleted) *deleted = true;
    }

    BEGIN_MSG_MAP(SelfDestroyingWnd)
    MESSAGE_HANDLER(WM_USER, OnDestroyMe)
    MESSAGE_HANDLER(WM_USER + 1, OnDeleteMe)
    END_MSG_MAP()

    LRESULT OnDestroyMe(UINT, WPARAM, LPARAM, BOOL&) {
        // WM_DESTROY and WM_NCDESTROY are handled inside this call, nested in the WM_USER that is
        // still running. The object has to survive until this handler has returned.
        DestroyWindow();
        // Still inside a message of the window: the final call waits.
        sawNcDestroyWhileInside = (m_hWnd == nullptr && *finals == 0);
        return 5;
    }
    LRESULT OnDeleteMe(UINT, WPARAM, LPARAM, BOOL&) {
        // No member may be touched after this line. The window procedure that called the handler
        // must likewise go on without the object and still deliver the 7.
        delete this;  // a final Release from a handler
        return 7;
    }
    void OnFinalMessage(HWND) override {
        // Counted before the delete, since the pointer is a member of the object that goes away.
        ++*finals;
        if (deleteOnFinal) delete this;
    }
};

}  // namespace

TEST(WindowImpl, DestroyFromInsideAHandlerGivesOneFinalCallAtTheEnd) {
    int finals = 0;
    bool deleted = false;
    // On the heap because OnFinalMessage deletes it; the test must neither delete it again nor use
    // w after the WM_USER message.
    auto* w = new SelfDestroyingWnd;
    w->finals = &finals;
    w->deleted = &deleted;
    w->deleteOnFinal = true;
    ASSERT_NE(CreatePopup(*w), nullptr);
    // Copied while the object exists, as the handle is needed for IsWindow after it is gone.
    HWND hWnd = w->m_hWnd;
    // The 5 arrives although the object was deleted before SendMessage returned, so the result is
    // kept apart from the object.
    EXPECT_EQ(SendMessageW(hWnd, WM_USER, 0, 0), 5);
    EXPECT_EQ(finals, 1);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST(WindowImpl, ObjectDeletedByItsOwnHandlerLeavesTheWindowUnbound) {
    int finals = 0;
    bool deleted = false;
    auto* w = new SelfDestroyingWnd;
    w->finals = &finals;
    w->deleted = &deleted;
    ASSERT_NE(CreatePopup(*w), nullptr);
    HWND hWnd = w->m_hWnd;
    EXPECT_EQ(SendMessageW(hWnd, WM_USER + 1, 0, 0), 7);
    EXPECT_TRUE(deleted);
    // The destructor destroyed the live window without calling back into
    // the half-destroyed object.
    EXPECT_FALSE(IsWindow(hWnd));
    // deleteOnFinal stayed false here, so the handler's delete is the only one, and no final call
    // may reach the object after it.
    EXPECT_EQ(finals, 0);
}

namespace {

// Records into storage that outlives it, so a test can tell what reached
// the object while it was being destroyed.
class LoggingWnd : public wl::CWindowImpl {
public:
    // Both pointers are borrowed: the vector and the counter must outlive the window and the
    // object.
    LoggingWnd(std::vector<UINT>* log, int* finals) : m_log(log), m_finals(finals) {}
    void GetWndClassInfo(wl::CWndClassInfo& info) override { info.className = L"WlTestLogging"; }
    void OnFinalMessage(HWND) override { ++*m_finals; }

    BEGIN_MSG_MAP(LoggingWnd)
    MESSAGE_RANGE_HANDLER(0, 0xFFFFFFFFu, OnAny)
    END_MSG_MAP()

    LRESULT OnAny(UINT msg, WPARAM, LPARAM, BOOL& handled) {
        m_log->push_back(msg);
        handled = FALSE;
        return 0;
    }

private:
    std::vector<UINT>* m_log;
    int* m_finals;
};

// Put in front of a window's procedure: records whether the window was still
// bound to an object when its WM_DESTROY arrived.
struct DestroyProbe {
    static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_DESTROY) {
            sawDestroy = true;
            // Looked up before the message is passed on, so it shows the binding as it was when
            // WM_DESTROY came in.
            boundAtDestroy = wl::CWindowImpl::FromHandle(hWnd);
        }
        // The earlier procedure still has to get each message, or the window would lose its normal
        // handling.
        return CallWindowProcW(previous, hWnd, msg, wp, lp);
    }
    static void Install(HWND hWnd) {
        sawDestroy = false;
        boundAtDestroy = nullptr;
        previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    static WNDPROC previous;
    static bool sawDestroy;
    static wl::CWindowImpl* boundAtDestroy;
};
WNDPROC DestroyProbe::previous = nullptr;
bool DestroyProbe::sawDestroy = false;
wl::CWindowImpl* DestroyProbe::boundAtDestroy = nullptr;

}  // namespace

TEST(WindowImpl, DestructorUnbindsThenDestroysALiveWindow) {
    // Declared outside the block so that they can be read after the destructor of w has run at its
    // end.
    std::vector<UINT> log;
    int finals = 0;
    HWND hWnd;
    size_t countBefore;
    {
        LoggingWnd w(&log, &finals);
        hWnd = CreatePopup(w);
        ASSERT_NE(hWnd, nullptr);
        EXPECT_EQ(wl::CWindowImpl::FromHandle(hWnd), &w);
        // The messages of creation are counted here, so a larger count later would mean that
        // something arrived during destruction.
        countBefore = log.size();
        ASSERT_GT(countBefore, 0u);  // it does hear its window
        DestroyProbe::Install(hWnd);
    }
    // Destroyed after the binding was gone...
    EXPECT_TRUE(DestroyProbe::sawDestroy);
    EXPECT_EQ(DestroyProbe::boundAtDestroy, nullptr);
    EXPECT_FALSE(IsWindow(hWnd));
    // ...so WM_DESTROY and WM_NCDESTROY reached no part of the dying object.
    EXPECT_EQ(log.size(), countBefore);
    EXPECT_EQ(finals, 0);
}

namespace {

// Built on the system's edit class: what the map does not handle goes to the edit control's own
// procedure, which keeps the text.
class EditWnd : public wl::CWindowImpl {
public:
    int chars = 0;
    void GetWndClassInfo(wl::CWndClassInfo& info) override {
        info.className = L"WlTestEdit";
        info.superclassOf = L"EDIT";
    }
    BEGIN_MSG_MAP(EditWnd)
    MESSAGE_HANDLER(WM_CHAR, OnChar)
    END_MSG_MAP()
    LRESULT OnChar(UINT, WPARAM wp, LPARAM, BOOL& handled) {
        ++chars;
        // Returning with handled untouched ends the message here, so the control never sees the
        // letter.
        if (wp == L'x') return 0;  // swallowed
        handled = FALSE;           // the edit control types it
        return 0;
    }
};

// Has no map of its own, so the common control does all the work under the new class name.
class HotkeyWnd : public wl::CWindowImpl {
public:
    void GetWndClassInfo(wl::CWndClassInfo& info) override {
        info.className = L"WlTestHotkey";
        info.superclassOf = HOTKEY_CLASSW;
    }
};

// Sends notifications that a child gave its parent back to that child, with OCM__BASE added to the
// message number.
class ParentWnd : public wl::CWindowImpl {
public:
    void GetWndClassInfo(wl::CWndClassInfo& info) override { info.className = L"WlTestParent"; }
    BEGIN_MSG_MAP(ParentWnd)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

class ReflectedButton : public wl::CWindowImpl {
public:
    std::vector<UINT> reflected;
    void GetWndClassInfo(wl::CWndClassInfo& info) override {
        info.className = L"WlTestButton";
        info.superclassOf = L"BUTTON";
    }
    // The range is wide enough for the messages tested below: WM_COMMAND is 0x111 and
    // WM_CTLCOLORBTN 0x135, both under 0x1000.
    BEGIN_MSG_MAP(ReflectedButton)
    MESSAGE_RANGE_HANDLER(OCM__BASE, OCM__BASE + 0x1000, OnReflected)
    END_MSG_MAP()
    LRESULT OnReflected(UINT msg, WPARAM, LPARAM, BOOL&) {
        // Takes the offset off again, so the list holds plain numbers to compare with WM_COMMAND
        // and the like.
        reflected.push_back(msg - OCM__BASE);
        return 0;
    }
};

}  // namespace

TEST(WindowImpl, SuperclassedSystemControlsKeepTheirBehaviour) {
    ParentWnd parent;
    ASSERT_NE(CreatePopup(parent), nullptr);

    EditWnd edit;
    RECT rc = {0, 0, 80, 20};
    ASSERT_NE(edit.Create(parent, &rc, L"", WS_CHILD | WS_VISIBLE, 0, 1), nullptr);
    // All three letters reach OnChar, which makes chars 3, but x is kept from the control and the
    // text becomes "ab".
    for (wchar_t c : std::wstring(L"axb")) SendMessageW(edit, WM_CHAR, c, 0);
    wchar_t text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(text, L"ab");
    EXPECT_EQ(edit.chars, 3);
    // This is a message of the edit control, so a limit above zero shows that its procedure
    // answers.
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0) > 0, true);

    HotkeyWnd hotkey;
    ASSERT_NE(hotkey.Create(parent, &rc, L"", WS_CHILD | WS_VISIBLE, 0, 2), nullptr);
    SendMessageW(hotkey, HKM_SETHOTKEY, MAKEWORD('K', HOTKEYF_CONTROL), 0);
    EXPECT_EQ(LOWORD(SendMessageW(hotkey, HKM_GETHOTKEY, 0, 0)), MAKEWORD('K', HOTKEYF_CONTROL));
    // Destroying the parent destroys its children, so both objects lose their handles without a
    // call of their own.
    parent.DestroyWindow();
    EXPECT_EQ(edit.m_hWnd, nullptr);
    EXPECT_EQ(hotkey.m_hWnd, nullptr);
}

TEST(WindowImpl, NotificationsAreReflectedToTheChildThatSentThem) {
    ParentWnd parent;
    ASSERT_NE(CreatePopup(parent), nullptr);
    ReflectedButton button;
    RECT rc = {0, 0, 40, 20};
    ASSERT_NE(button.Create(parent, &rc, L"b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 7),
              nullptr);
    // For a control's WM_COMMAND, lParam is the handle of the child, which tells the parent where
    // to reflect it. The low word 7 is the id given to Create above.
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button.m_hWnd));
    SendMessageW(parent, WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(button.m_hWnd));
    // At least two, because the button may cause notifications of its own besides the two sent
    // here.
    ASSERT_GE(button.reflected.size(), 2u);
    EXPECT_NE(std::find(button.reflected.begin(), button.reflected.end(), WM_COMMAND),
              button.reflected.end());
    EXPECT_NE(std::find(button.reflected.begin(), button.reflected.end(), WM_CTLCOLORBTN),
              button.reflected.end());
    // A command from a menu (no child) goes on to default processing.
    EXPECT_EQ(SendMessageW(parent, WM_COMMAND, 5, 0), 0);
    parent.DestroyWindow();
}

TEST(WindowImpl, CreateFailsForASecondWindowOnOneObject) {
    BaseWnd w;
    ASSERT_NE(CreatePopup(w), nullptr);
    // A second window would overwrite the handle of the first, so Create refuses and leaves the
    // existing binding alone.
    EXPECT_EQ(CreatePopup(w), nullptr);
    w.DestroyWindow();
}
