/*
 * Opens real pop-up menus, ends them by input, window calls or CloseMenu, and checks the returned
 * row id, the state left behind and the presses the owner got. TrackPopup blocks in a nested loop,
 * so input is either queued before the call or comes from steps that a timer runs while the loop
 * dispatches. MenuRun ties owner, menu and thread loop together; its Track adds the watchdog and
 * the script, and ExpectClosed then checks what a finished run must leave. Menus, cursor, capture
 * and message queue are shared by the whole thread, so a case parks the cursor where it matters
 * and drains the queue at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "WlAppModule.h"
#include "menu/OpenMenus.h"
#include "menu/XNBMenu.h"
#include "tree/XTreeCtrl.h"
#include "layout/XDockPanel.h"

namespace {

// Lies to the right of the default owner rectangle, which ends at x = 500, so a point inside the
// owner is outside the menu.
const int kMenuX = 700, kMenuY = 200;

// One run of a menu: the owner, the menu (one reference held here, as
// callers do) and the thread's message loop, which the menu's filter joins.
struct MenuRun {
    MenuOwner owner;
    CXNBMenu* menu;
    // The last window handle a timer tick saw. WM_TIMER is taken only when no posted message
    // waits, so input queued beforehand can end the menu before the first tick, and this then
    // stays null.
    HWND menuWnd = nullptr;
    wl::CMessageLoop loop;
    // True only when AddMessageLoop succeeded, so that the destructor removes a loop only if this
    // run added one.
    bool loopRegistered;

    explicit MenuRun(bool withLoop = true) : menu(new CXNBMenu()) {
        // This reference keeps the menu object alive after TrackPopup returns, which is when the
        // checks read it.
        menu->AddRef();
        loopRegistered = withLoop && wl::GetAppModule().AddMessageLoop(&loop);
    }
    ~MenuRun() {
        // Null when a test has already given up the reference itself.
        if (menu) menu->Release();
        if (loopRegistered) wl::GetAppModule().RemoveMessageLoop();
        // Empties the thread's queue so that leftovers do not reach the next case's menu. The
        // owner is a member and is destroyed after this body, so its messages still find their
        // window. A leftover WM_QUIT is dropped.
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            if (m.message != WM_QUIT) DispatchMessageW(&m);
    }
    // Runs the menu with the steps, under a watchdog; the chosen id.
    int Track(const char* what, std::vector<std::function<void()>> steps = {}) {
        // Declared before the script and so destroyed after it: onTick refers to the watchdog.
        MenuWatchdog dog(what);
        MenuScript script(std::move(steps));
        script.onTick = [&] {
            // m_hWnd is null again once the menu has closed, so the last non-null value is kept
            // for ExpectClosed.
            menuWnd = menu->m_hWnd ? menu->m_hWnd : menuWnd;
            dog.Watch(menuWnd);
        };
        const int result = menu->TrackPopup(owner.hWnd, kMenuX, kMenuY);
        script.Stop();
        // The watchdog closes a stuck menu by a message, after which TrackPopup may return 0 as if
        // all were well; only this check tells such a run apart.
        EXPECT_FALSE(dog.Fired()) << what << ": the menu did not close by itself";
        return result;
    }
    // A press as the capture delivers it: to the menu window, wherever the
    // point lies.
    void PressThroughCapture(POINT screen, UINT msg = WM_LBUTTONDOWN) {
        HWND capture = GetCapture();
        // Without the capture, a press outside the menu would not come to its window, and the
        // message below would imitate something the system does not do.
        EXPECT_EQ(menu->m_hWnd, capture);
        // Posted, not sent, so that the menu's loop retrieves and filters it. The client point may
        // be negative: the owner's point (130, 140) seen from a menu at (700, 200) is (-570, -60)
        // when the client area starts at the window corner.
        PostMessageW(capture, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON,
                     ClientLParam(capture, screen));
    }
};

// Call it while run.menu is still held and no other menu is open: it reads the menu, and the list
// of open menus must be empty.
void ExpectClosed(const MenuRun& run, const char* what) {
    EXPECT_FALSE(run.menu->IsOpen()) << what;
    EXPECT_TRUE(run.menu->HasRun()) << what;
    EXPECT_EQ(nullptr, run.menu->m_hWnd) << what;
    if (run.menuWnd) {  // known once a timer tick saw the menu open
        EXPECT_FALSE(IsWindow(run.menuWnd)) << what;
        // A capture left on the dead window's handle would mean that the menu did not let go of
        // the mouse.
        EXPECT_NE(run.menuWnd, GetCapture()) << what;
    }
    EXPECT_TRUE(GetOpenMenus().empty()) << what;
}

}  // namespace

// The closing rules and routes that need no row; each case queues its input
// before TrackPopup or runs it from a timer while the menu is open.
TEST(MenuTrack, ClosingRulesAndRoutes) {
    // An empty function means that the case has nothing for that stage. The functions take the run
    // as a parameter because each case gets its own, made after this table. These menus have no
    // rows, so the expected result is 0 throughout.
    struct Case {
        const char* what;
        std::function<void(MenuRun&)> before;
        std::function<std::vector<std::function<void()>>(MenuRun&)> steps;
        std::function<void(MenuRun&)> check;
    };
    const Case cases[] = {
        {"Esc sent to the owner",
         [](MenuRun& r) { PostMessageW(r.owner.hWnd, WM_KEYDOWN, VK_ESCAPE, 0); }, nullptr,
         nullptr},
        {"the wheel",
         [](MenuRun& r) {
             // The wheel message carries screen coordinates, unlike the client presses below. The
             // point is the menu's own corner, so the wheel must close the menu even there.
             PostMessageW(r.owner.hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                          MAKELPARAM(kMenuX, kMenuY));
         },
         nullptr, nullptr},
        {"a press on the owner, which still gets it",
         [](MenuRun& r) {
             // Waits in the queue until the menu's loop takes it. The check wants exactly one
             // press, so closing must neither swallow the message nor deliver it twice.
             PostMessageW(r.owner.hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                          ClientLParam(r.owner.hWnd, r.owner.Inside()));
         },
         nullptr,
         [](MenuRun& r) { EXPECT_EQ(std::vector<UINT>{WM_LBUTTONDOWN}, r.owner.presses); }},
        {"a right press on the owner",
         [](MenuRun& r) {
             PostMessageW(r.owner.hWnd, WM_RBUTTONDOWN, MK_RBUTTON,
                          ClientLParam(r.owner.hWnd, r.owner.Inside()));
         },
         nullptr,
         [](MenuRun& r) { EXPECT_EQ(std::vector<UINT>{WM_RBUTTONDOWN}, r.owner.presses); }},
        {"a non-client press on the owner",
         [](MenuRun& r) {
             const POINT p = r.owner.Inside();
             // A non-client press holds a screen point, so it is not converted. The owner has no
             // caption; HTCAPTION is just the hit code passed along.
             PostMessageW(r.owner.hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
         },
         nullptr,
         [](MenuRun& r) { EXPECT_EQ(std::vector<UINT>{WM_NCLBUTTONDOWN}, r.owner.presses); }},
        {"a press over the owner that the capture brings to the menu", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{
                 [&r] { r.PressThroughCapture(r.owner.Inside()); }};
         },
         [](MenuRun& r) {
             // Handed on to the owner at the owner's own client point.
             ASSERT_EQ(std::vector<UINT>{WM_LBUTTONDOWN}, r.owner.presses);
             // Inside() is 30 right of and 40 below the owner's corner, and a borderless pop-up
             // has its client origin there. The menu must turn its own client point back into the
             // screen point (130, 140) and then into the owner's (30, 40).
             EXPECT_EQ(30, r.owner.pressPoints[0].x);
             EXPECT_EQ(40, r.owner.pressPoints[0].y);
         }},
        {"a press over no window of the program", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{[&r] {
                 // Outside the owner's rectangle, so the press closes the menu and there is nobody
                 // to hand it to.
                 r.PressThroughCapture({1200, 900}, WM_RBUTTONDOWN);
             }};
         },
         [](MenuRun& r) { EXPECT_TRUE(r.owner.presses.empty()); }},
        {"the owner hidden", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{[&r] { ShowWindow(r.owner.hWnd, SW_HIDE); }};
         },
         nullptr},
        {"the owner hidden while the flag is cleared, then Esc",
         [](MenuRun& r) { r.menu->SetCloseWhenOwnerHidden(false); },
         [](MenuRun& r) {
             // The two empty steps let further ticks pass with the owner hidden. Each is a message
             // on which the menu could close, so finding it open in the fourth step shows that the
             // flag is respected.
             return std::vector<std::function<void()>>{
                 [&r] { ShowWindow(r.owner.hWnd, SW_HIDE); }, [] {}, [] {},
                 [&r] {
                     EXPECT_TRUE(r.menu->IsOpen());
                     EXPECT_TRUE(IsWindowVisible(r.menu->m_hWnd));
                     // Nothing else would end this run; a hidden window can still be the target of
                     // a posted key.
                     PostMessageW(r.owner.hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
                 }};
         },
         nullptr},
        {"WM_CLOSE to the menu window", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{
                 [&r] { PostMessageW(r.menu->m_hWnd, WM_CLOSE, 0, 0); }};
         },
         nullptr},
        {"Alt+F4 to the menu window", nullptr,
         [](MenuRun& r) {
             // Bit 29 says that Alt is down and the low word is a repeat count of 1, as in a real
             // Alt+F4.
             return std::vector<std::function<void()>>{
                 [&r] { PostMessageW(r.menu->m_hWnd, WM_SYSKEYDOWN, VK_F4, LPARAM(1) << 29 | 1); }};
         },
         nullptr},
        {"the menu window destroyed", nullptr,
         [](MenuRun& r) {
             // Works because steps run on the UI thread: DestroyWindow fails for a window of
             // another thread.
             return std::vector<std::function<void()>>{[&r] { DestroyWindow(r.menu->m_hWnd); }};
         },
         nullptr},
        {"the owner destroyed", nullptr,
         [](MenuRun& r) {
             // Windows destroys owned windows along with their owner, so the menu window goes
             // without being asked to close. The owner's handle becomes null here, and the
             // repeated TrackPopup at the end of the loop gets that null.
             return std::vector<std::function<void()>>{[&r] { DestroyWindow(r.owner.hWnd); }};
         },
         [](MenuRun& r) { EXPECT_EQ(nullptr, r.owner.hWnd); }},
        {"CloseMenu twice from inside the loop", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{[&r] {
                 // The second call finds a menu already told to close but whose loop has not yet
                 // returned; it must change nothing.
                 r.menu->CloseMenu();
                 r.menu->CloseMenu();
             }};
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun run;
        if (c.before) c.before(run);
        // With no steps the timer still ticks, which is how Track learns the menu's window.
        std::vector<std::function<void()>> steps;
        if (c.steps) steps = c.steps(run);
        EXPECT_EQ(0, run.Track(c.what, steps));
        ExpectClosed(run, c.what);
        if (c.check) c.check(run);
        // A menu runs once.
        EXPECT_EQ(0, run.menu->TrackPopup(run.owner.hWnd, kMenuX, kMenuY));
        // The repeated call must return at once without making a window; no watchdog covers it.
        EXPECT_EQ(nullptr, run.menu->m_hWnd);
    }
}

TEST(MenuTrack, QuitMetInsideTheLoopIsPostedAgain) {
    MenuRun run;
    // The nested loop takes this WM_QUIT off the queue. Unless it posts it again with the same
    // code, the program's outer loop would never learn that it should end.
    PostQuitMessage(42);
    EXPECT_EQ(0, run.Track("quit"));
    ExpectClosed(run, "quit");
    MSG m;
    // Must come before the run is destroyed, since its destructor throws WM_QUIT away.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(42u, m.wParam);
}

TEST(MenuTrack, WithoutAThreadLoopTheMenuFiltersItself) {
    MenuRun run(false);
    // The case means something only if earlier tests removed their loops from this thread.
    ASSERT_EQ(nullptr, wl::GetAppModule().GetMessageLoop());
    PostMessageW(run.owner.hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 ClientLParam(run.owner.hWnd, run.owner.Inside()));
    EXPECT_EQ(0, run.Track("no loop"));
    ExpectClosed(run, "no loop");
    EXPECT_EQ(std::vector<UINT>{WM_LBUTTONDOWN}, run.owner.presses);
}

TEST(MenuTrack, ShownTopmostAtThePointAndFilteredThroughTheLoop) {
    MenuRun run;
    // Changes only the owner's place in the Z order; the menu must be topmost as well so as not to
    // open beneath it.
    SetWindowPos(run.owner.hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Gathered inside the step and checked afterwards, because the window no longer exists once
    // Track returns.
    bool shown = false, topmost = false, owned = false, layered = false, captured = false;
    bool openInList = false;
    RECT placed = {};
    EXPECT_EQ(0, run.Track("placement", {[&] {
                               HWND w = run.menu->m_hWnd;
                               shown = IsWindowVisible(w) != 0;
                               topmost = GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST;
                               layered = GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LAYERED;
                               owned = GetWindow(w, GW_OWNER) == run.owner.hWnd;
                               captured = GetCapture() == w;
                               openInList =
                                   GetOpenMenus().size() == 1 && GetOpenMenus()[0] == run.menu;
                               GetWindowRect(w, &placed);
                               // Through the thread loop's filters, as another
                               // nested loop would offer it.
                               MSG esc = {run.owner.hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
                               // The filter must change the message's window from the owner to the
                               // menu. No other input follows and the test does not dispatch this
                               // message, so this call alone has to close the menu.
                               run.loop.PreTranslateMessage(&esc);
                               EXPECT_EQ(w, esc.hwnd);  // keys go to the menu
                           }}));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(topmost);
    EXPECT_TRUE(layered);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(captured);
    EXPECT_TRUE(openInList);
    EXPECT_EQ(kMenuX, placed.left);
    EXPECT_EQ(kMenuY, placed.top);
    ExpectClosed(run, "placement");
}

TEST(MenuTrack, CloseEventIsNeverSignalledAfterItWasClosed) {
    MenuRun run;
    PostMessageW(run.owner.hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(0, run.Track("close event"));
    // A new event is likely to get the handle value the menu's event had;
    // closing the menu again must not touch it.
    HANDLE probe = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The menu has already run, so this must not signal a handle value it kept from that run.
    run.menu->CloseMenu();
    // Dropped before the probe is read, so that whatever the menu does on its last release is
    // covered too. The null below stops MenuRun from releasing again.
    run.menu->Release();
    run.menu = nullptr;
    // A zero timeout only polls. The probe is a manual-reset event, so a stray signal would still
    // be visible here.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(probe, 0));
    CloseHandle(probe);
}

TEST(MenuTrack, ClosedBeforeItRanIsNeverShown) {
    MenuRun run;
    // Closing counts as the menu's one run, so the TrackPopup below returns 0 without entering a
    // loop and needs no watchdog.
    run.menu->CloseMenu();
    EXPECT_TRUE(run.menu->HasRun());
    EXPECT_EQ(0, run.menu->TrackPopup(run.owner.hWnd, kMenuX, kMenuY));
    EXPECT_EQ(nullptr, run.menu->m_hWnd);
}

namespace {

// The ids of the two enabled rows with the default base of 100. The disabled row is 102, which no
// case may return.
const int kOpen = 101, kDelete = 103;

// A background in one colour; the skin test needs an image object whose pointer it can recognise
// later.
class SolidDraw : public CXDraw {
public:
    explicit SolidDraw(COLORREF color) : m_color(color) {}
    HRESULT Draw(HDC hdc, int l, int t, int r, int b) override {
        RECT rc = {l, t, r, b};
        HBRUSH brush = CreateSolidBrush(m_color);
        FillRect(hdc, &rc, brush);
        DeleteObject(brush);
        return S_OK;
    }

private:
    COLORREF m_color;
};

// The fixture menu: three rows, the middle one disabled.
void AddFixtureRows(CXNBMenu* menu, int base = 100) {
    // A different base keeps two menus apart by their results: with 200 the last row returns 203.
    menu->AddItem({base + 1, L"Open", true, {}});
    menu->AddItem({base + 2, L"Rename", false, {}});
    menu->AddItem({base + 3, L"Delete", true, {}});
}

// Keeps the pointer off the place where the menu opens. A window appearing under the cursor gets a
// mouse move, which would select a row and upset the cases that start with no selection.
void ParkCursor() {
    SetCursorPos(1270, 1010);
}

// The index counts from 0 and includes the disabled row. Call it from a step, while the menu is
// open, since it needs the row's place on the screen.
POINT RowCentre(CXNBMenu* menu, int index) {
    const RECT rc = menu->GetTree()->GetFrame(index)->GetScreenRect();
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// A press and release at a screen point of the menu, the cursor put there
// first as the system would.
void ClickAt(CXNBMenu* menu, POINT screen, bool right = false) {
    // Kept in a local because m_hWnd becomes null if the menu closes partway; a send to a dead
    // handle merely fails. The messages are sent, so they are handled before ClickAt returns and
    // do not pass through the loop's filter.
    HWND w = menu->m_hWnd;
    SetCursorPos(screen.x, screen.y);
    const LPARAM lp = ClientLParam(w, screen);
    SendMessageW(w, WM_MOUSEMOVE, 0, lp);
    SendMessageW(w, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, lp);
    SendMessageW(w, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, lp);
}

// Addressed to the owner because the menu has no window before TrackPopup; the menu's filter
// redirects the keys. They stay in the queue, in order, until its loop runs.
void QueueKeys(HWND to, std::initializer_list<WPARAM> keys) {
    for (WPARAM key : keys) PostMessageW(to, WM_KEYDOWN, key, 0);
}

// An observer of the rows' choice event with a test's own reaction.
class RowHandler : public IEventObserver {
public:
    explicit RowHandler(std::function<void()> onChosen) : m_onChosen(std::move(onChosen)) {}
    // Called from within the menu's event, with TrackPopup still on the stack, so the reaction
    // runs while the menu is in use.
    int OnFrameEvent(int id, CXFrame*, int) override {
        if (id == CXNBMenu::kRowChosenEvent && m_onChosen) m_onChosen();
        return 0;
    }
    int OnElementEvent(int, CXElement*, int) override { return 0; }

private:
    std::function<void()> m_onChosen;
};

}  // namespace

// Choosing rows by keys and by the mouse on the fixture menu.
TEST(MenuTrack, RowsChosenByKeysAndMouse) {
    // Here expected is the chosen row's id, or 0 when the menu closes without a choice.
    struct Case {
        const char* what;
        std::function<void(MenuRun&)> before;
        std::function<std::vector<std::function<void()>>(MenuRun&)> steps;
        int expected;
        std::function<void(MenuRun&)> check;
    };
    const Case cases[] = {
        {"a click on a row", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{
                 [&r] { ClickAt(r.menu, RowCentre(r.menu, 2)); }};
         },
         kDelete, nullptr},
        {"Down, Enter",
         [](MenuRun& r) {
             QueueKeys(r.owner.hWnd, {VK_DOWN, VK_RETURN});
         },
         nullptr, kOpen, nullptr},
        {"Down four times wraps to the first row",
         [](MenuRun& r) {
             // The selection goes 0, 1, 2, 0, so Enter gives 101. The disabled row takes a turn:
             // if it were skipped, the path would be 0, 2, 0, 2 and the result 103.
             QueueKeys(r.owner.hWnd, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
         },
         nullptr, kOpen, nullptr},
        {"Up from no selection takes the last row",
         [](MenuRun& r) {
             QueueKeys(r.owner.hWnd, {VK_UP, VK_RETURN});
         },
         nullptr, kDelete, nullptr},
        {"Up past the first row wraps to the last",
         [](MenuRun& r) {
             // The selection goes 2, 1, 0, 2, which gives 103; skipping the disabled row would end
             // on row 0 instead.
             QueueKeys(r.owner.hWnd, {VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN});
         },
         nullptr, kDelete, nullptr},
        {"Enter on the disabled row chooses nothing and the menu stays",
         [](MenuRun& r) {
             // Two Downs reach row 1, where Enter does nothing; the next Down moves to row 2 and
             // Enter gives 103. Had the first Enter closed the menu, the result could not be 103.
             QueueKeys(r.owner.hWnd, {VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});
         },
         nullptr, kDelete, nullptr},
        {"Enter without a selection, then Esc",
         [](MenuRun& r) {
             QueueKeys(r.owner.hWnd, {VK_RETURN, VK_ESCAPE});
         },
         nullptr, 0, nullptr},
        {"a row under the mouse, then Enter", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{[&r] {
                 const POINT p = RowCentre(r.menu, 0);
                 SetCursorPos(p.x, p.y);
                 // Mouse and keys share one selection: hovering picks row 0, and Enter, queued
                 // afterwards, chooses it.
                 SendMessageW(r.menu->m_hWnd, WM_MOUSEMOVE, 0, ClientLParam(r.menu->m_hWnd, p));
                 QueueKeys(r.owner.hWnd, {VK_RETURN});
             }};
         },
         kOpen, nullptr},
        {"a press on the disabled row, then one outside", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{
                 [&r] { ClickAt(r.menu, RowCentre(r.menu, 1)); },
                 [&r] {
                     EXPECT_TRUE(r.menu->IsOpen());
                     // Moves the real pointer off the row before the press outside is imitated.
                     ParkCursor();
                     r.PressThroughCapture(r.owner.Inside());
                 }};
         },
         0, [](MenuRun& r) { EXPECT_EQ(std::vector<UINT>{WM_LBUTTONDOWN}, r.owner.presses); }},
        {"a press in the margin, then one outside", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{
                 [&r] {
                     RECT rc;
                     GetWindowRect(r.menu->m_hWnd, &rc);
                     // Two pixels in from the corner is meant to hit the window but no row; such a
                     // press must neither choose nor close.
                     ClickAt(r.menu, {rc.left + 2, rc.top + 2});
                 },
                 [&r] {
                     EXPECT_TRUE(r.menu->IsOpen());
                     ParkCursor();
                     r.PressThroughCapture({1200, 900});
                 }};
         },
         0, nullptr},
        {"a right click on a row chooses nothing", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{
                 [&r] { ClickAt(r.menu, RowCentre(r.menu, 0), true); },
                 [&r] {
                     EXPECT_TRUE(r.menu->IsOpen());
                     // The right click leaves the menu open, so Esc is needed to end the run.
                     QueueKeys(r.owner.hWnd, {VK_ESCAPE});
                 }};
         },
         0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have left the pointer on a row, and this menu opens at the same
        // place.
        ParkCursor();
        MenuRun run;
        AddFixtureRows(run.menu);
        if (c.before) c.before(run);
        std::vector<std::function<void()>> steps;
        if (c.steps) steps = c.steps(run);
        EXPECT_EQ(c.expected, run.Track(c.what, steps));
        ExpectClosed(run, c.what);
        if (c.check) c.check(run);
    }
}

namespace {
std::vector<HWND> g_layeredUpdates;
// Notes the window and passes the call on, so the menu is still really painted. The vector keeps
// the order of the calls.
BOOL WINAPI RecordUpdate(HWND hWnd, HDC screen, POINT* dest, SIZE* size, HDC src, POINT* at,
                         COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    g_layeredUpdates.push_back(hWnd);
    return UpdateLayeredWindow(hWnd, screen, dest, size, src, at, key, blend, flags);
}
}  // namespace

TEST(MenuTrack, TheMenuIsSizedAndSkinnedWhenItOpens) {
    g_layeredUpdates.clear();
    // Installed before the menu opens, so that its very first paint is recorded.
    SetUpdateLayeredWindowFn(&RecordUpdate);
    ParkCursor();
    MenuRun run;
    AddFixtureRows(run.menu);
    CXDraw* background = new SolidDraw(RGB(10, 20, 30));
    run.menu->SetBkImage(background);
    // Computed with the rows and background already set but no window yet; the window opened later
    // must have exactly this size.
    const SIZE size = run.menu->CalcMenuSize();
    RECT placed = {};
    CXDraw* shown = nullptr;
    HWND menuWnd = nullptr;
    EXPECT_EQ(0, run.Track("skin", {[&] {
                               menuWnd = run.menu->m_hWnd;
                               GetWindowRect(run.menu->m_hWnd, &placed);
                               shown = run.menu->GetDockPanel()->GetBackground();
                               QueueKeys(run.owner.hWnd, {VK_ESCAPE});
                           }}));
    // Taken out before the checks, since a failed ASSERT leaves the test at once and would leave
    // the recorder in place for later tests.
    SetUpdateLayeredWindowFn(nullptr);
    // Painted once it was shown, before the first timer tick.
    ASSERT_FALSE(g_layeredUpdates.empty());
    EXPECT_EQ(menuWnd, g_layeredUpdates[0]);
    EXPECT_EQ(background, shown);
    EXPECT_EQ(size.cx, placed.right - placed.left);
    EXPECT_EQ(size.cy, placed.bottom - placed.top);
    // Three rows of 28 pixels plus 10 for the rest make 94.
    EXPECT_EQ(3 * 28 + 10, size.cy);
}

TEST(MenuTrack, RowHandlerThatDestroysTheOwnerAndDropsTheMenu) {
    // The owner holds the only reference to its menu; a row's handler tears
    // both down while the menu's loop still runs.
    struct CountedMenu : CXNBMenu {
        // Points outside the object, so the test can read it after the menu is gone.
        bool* destroyed;
        explicit CountedMenu(bool* flag) : destroyed(flag) {}
        ~CountedMenu() override { *destroyed = true; }
    };
    ParkCursor();
    MenuOwner owner;
    bool destroyed = false, destroyedInsideTheLoop = false;
    CXNBMenu* menu = new CountedMenu(&destroyed);
    menu->AddRef();
    AddFixtureRows(menu);
    // The flag is sampled straight after the test's only reference is released. It stays false
    // only if the running TrackPopup holds a reference of its own.
    RowHandler handler([&] {
        DestroyWindow(owner.hWnd);
        menu->Release();
        destroyedInsideTheLoop = destroyed;
    });
    menu->GetTree()->AddEventObserver(CXNBMenu::kRowChosenEvent, &handler);
    QueueKeys(owner.hWnd, {VK_DOWN, VK_RETURN});
    // Copied because the owner sets its own handle to null when it is destroyed.
    HWND ownerWnd = owner.hWnd;
    int result = -1;
    {
        // MenuRun is not used here: its destructor would release the menu a second time.
        MenuWatchdog dog("handler destroys the owner");
        // With no script there is no tick to report the menu's window, so a hang cannot be ended
        // by a close message. The watchdog would end the process after 5 and then 3 more seconds.
        dog.Watch(nullptr);
        result = menu->TrackPopup(ownerWnd, kMenuX, kMenuY);
        EXPECT_FALSE(dog.Fired());
    }
    // Whether the choice was taken before the owner went depends on the
    // order the two observers are called in; either way nothing after it.
    EXPECT_TRUE(result == 0 || result == kOpen) << result;
    EXPECT_FALSE(destroyedInsideTheLoop);
    EXPECT_TRUE(destroyed);  // the loop's own reference was the last
    EXPECT_FALSE(IsWindow(ownerWnd));
    EXPECT_TRUE(GetOpenMenus().empty());
}

TEST(MenuTrack, RowHandlerThatOpensASecondMenu) {
    ParkCursor();
    MenuRun run;
    AddFixtureRows(run.menu);
    CXNBMenu* second = new CXNBMenu();
    second->AddRef();
    AddFixtureRows(second, 200);
    int secondResult = -1;
    size_t openDuringSecond = 0;
    RowHandler handler([&] {
        // Runs a second nested loop inside the first menu's event; the first TrackPopup cannot
        // return until this one does.
        secondResult = second->TrackPopup(run.owner.hWnd, 300, 500);
        // Read after the second menu has closed, so at most the first can still be listed.
        openDuringSecond = GetOpenMenus().size();
    });
    run.menu->GetTree()->AddEventObserver(CXNBMenu::kRowChosenEvent, &handler);
    // The first two keys choose in the first menu, the rest reach the
    // second, the innermost, only.
    QueueKeys(run.owner.hWnd, {VK_DOWN, VK_RETURN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(kOpen, run.Track("second menu"));
    EXPECT_EQ(203, secondResult);
    EXPECT_LE(openDuringSecond, 1u);
    EXPECT_TRUE(second->HasRun());
    EXPECT_EQ(nullptr, second->m_hWnd);
    ExpectClosed(run, "second menu");
    // The handler is a local that is destroyed before the run and its menu, so it must not stay
    // registered.
    run.menu->GetTree()->RemoveEventObserver(CXNBMenu::kRowChosenEvent, &handler);
    second->Release();
}

namespace {

// Mouse input through the system, left for the menu's own loop to take.
void SystemMouse(POINT at, DWORD buttons = 0) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // Absolute input divides the screen into 65536 steps. Rounding up makes the system's
    // conversion back land on the same pixel: on a screen 1920 wide, x = 130 gives 4438, which
    // maps back to 130, whereas rounding down gives 4437 and pixel 129.
    in.mi.dx = (at.x * 65536 + w - 1) / w;
    in.mi.dy = (at.y * 65536 + h - 1) / h;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    SendInput(1, &in, sizeof(in));
}

// Returns before the menu has handled any of the three events, unlike ClickAt, so what the click
// did can only be checked in a later step.
void SystemClick(POINT at) {
    SystemMouse(at);
    SystemMouse(at, MOUSEEVENTF_LEFTDOWN);
    SystemMouse(at, MOUSEEVENTF_LEFTUP);
}

}  // namespace

// The same rules with input through the system, which gives presses to the
// window holding the capture.
TEST(MenuTrack, SystemMouseInput) {
    struct Case {
        const char* what;
        std::function<std::vector<std::function<void()>>(MenuRun&)> steps;
        int expected;
        std::vector<UINT> ownerPresses;
    };
    const Case cases[] = {
        {"a click on a row",
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{[&r] { SystemClick(RowCentre(r.menu, 2)); }};
         },
         kDelete,
         {}},
        {"a click on the disabled row, then on the owner",
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{[&r] { SystemClick(RowCentre(r.menu, 1)); },
                                                       [&r] {
                                                           EXPECT_TRUE(r.menu->IsOpen());
                                                           // Pressing a disabled row must not cost the menu its
                                                           // capture, or the next press outside would never
                                                           // reach it.
                                                           EXPECT_EQ(r.menu->m_hWnd, GetCapture());
                                                           SystemClick(r.owner.Inside());
                                                       }};
         },
         0,
         {WM_LBUTTONDOWN}},
        {"a click where no window of the program lies",
         [](MenuRun&) {
             return std::vector<std::function<void()>>{[] { SystemClick({1200, 950}); }};
         },
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParkCursor();
        MenuRun run;
        AddFixtureRows(run.menu);
        // Every case here has steps, so the function is called without a test for empty.
        EXPECT_EQ(c.expected, run.Track(c.what, c.steps(run)));
        ExpectClosed(run, c.what);
        // Compares the whole list, so a press that should have stayed with the menu fails the case
        // just as a lost one does. Releases are not counted by the owner.
        EXPECT_EQ(c.ownerPresses, run.owner.presses);
    }
}
