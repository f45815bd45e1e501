/*
 * Checks the life of float windows and menus: where they pop up, what hides them, and when they
 * enter and leave the message loop's filters. Most tests register a loop, create an owner window,
 * call Popup with a left, top and right edge, and then feed input either through the message queue
 * or straight to the loop's filters. The queue route also shows whether a message still reaches
 * its window, while the direct route shows whether a filter is still called. The last test runs
 * with no registered loop and shows which operations depend on one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ControlTestSupport.h"
#include "FloatTestSupport.h"
#include "MenuEntryRow.h"
#include "MenuTestSupport.h"
#include "WindowTestSupport.h"
#include "draw/XBrush.h"
#include "float/XFloatWnd.h"
#include "float/XMenu.h"
#include "tree/XTreeCtrl.h"

namespace {

// The menu is 760 - 600 = 160 wide; with three rows of 30 it covers (600, 150) to (760, 240) on
// screen.
const int kMenuX = 600, kMenuY = 150, kMenuRight = 760;

RECT WindowRect(HWND hWnd) {
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    return rc;
}

// A drop menu with three entry rows of the default height 30, one
// reference held here.
struct MenuWithRows {
    // Dropped again in the destructor, so a menu outlives any window it had during a test and can
    // be popped up again.
    CXMenu* menu = new CXMenu;
    std::vector<EntryRow*> rows;
    MenuWithRows() {
        menu->AddRef();
        for (const wchar_t* text : {L"one", L"two", L"three"}) {
            rows.push_back(new EntryRow(text));
            menu->GetTree()->AppendFrame(rows.back());
        }
    }
    ~MenuWithRows() {
        if (menu) menu->Release();
    }
    MenuWithRows(const MenuWithRows&) = delete;
    MenuWithRows& operator=(const MenuWithRows&) = delete;
};

// Builds a press as the loop would retrieve it, for handing directly to the filters or for posting
// its fields. A posted copy does not carry m.pt, since PostMessageW takes no point.
MSG PressAt(HWND target, UINT message, POINT screen) {
    MSG m = {};
    m.hwnd = target;
    m.message = message;
    m.wParam = message == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
    // Non-client mouse messages carry screen coordinates in lParam, client ones carry coordinates
    // relative to the target's client area.
    const bool nonClient = message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN;
    m.lParam = nonClient ? MAKELPARAM(screen.x, screen.y) : ClientLParam(target, screen);
    m.pt = screen;
    return m;
}

}  // namespace

TEST(FloatWindow, PlainFloatWindowPopsUpOwnedWithHeightZeroAndIsKept) {
    RegisteredLoop loop;
    ASSERT_TRUE(loop.registered);
    MenuOwner owner;
    CXFloatWnd* popup = new CXFloatWnd;
    popup->AddRef();
    EXPECT_FALSE(popup->IsLayeredMode());
    ASSERT_EQ(S_OK, popup->Popup(owner.hWnd, 300, 200, 450));
    const HWND first = popup->m_hWnd;
    // Popup gets no bottom edge. With no content to measure, the bottom equals the top, here 200.
    EXPECT_TRUE(SameRect(RECT{300, 200, 450, 200}, WindowRect(first)));
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_EQ(owner.hWnd, GetWindow(first, GW_OWNER));
    EXPECT_EQ(0, GetWindowLongPtrW(first, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(WS_POPUP, GetWindowLongPtrW(first, GWL_STYLE) & (WS_POPUP | WS_CHILD));

    EXPECT_EQ(S_OK, popup->HidePopup());
    EXPECT_FALSE(IsWindowVisible(first));
    ASSERT_EQ(S_OK, popup->Popup(owner.hWnd, 320, 220, 400));
    // Hiding keeps the window: the second Popup moves and shows the same handle instead of
    // creating another.
    EXPECT_EQ(first, popup->m_hWnd);
    EXPECT_TRUE(SameRect(RECT{320, 220, 400, 220}, WindowRect(first)));
    EXPECT_TRUE(IsWindowVisible(first));

    CLayerdWindow* asLayered = QueryElement<CLayerdWindow>(popup);
    EXPECT_EQ(static_cast<CLayerdWindow*>(popup), asLayered);
    // The query added a reference; left in place, it would keep the window alive past the last
    // check.
    if (asLayered) asLayered->Release();
    popup->Release();
    // The release above dropped the last reference, and that destroys the window too.
    EXPECT_FALSE(IsWindow(first));
}

// Presses outside the open menu hide it and are still dispatched; presses
// inside it and other input leave it open.
TEST(FloatWindow, PressesOutsideHideAnOpenMenuAndStillReachTheirWindow) {
    RegisteredLoop loop;
    ASSERT_TRUE(loop.registered);
    MenuOwner owner;
    MenuWithRows m;
    struct Case {
        const char* what;
        UINT message;
        bool toMenu;
        bool hides;
    };
    // The four presses on the owner hide the menu, whether client or non-client. The key and the
    // press inside the menu are the counterexamples.
    const Case cases[] = {
        {"left press on the owner", WM_LBUTTONDOWN, false, true},
        {"right press on the owner", WM_RBUTTONDOWN, false, true},
        {"non-client press on the owner", WM_NCLBUTTONDOWN, false, true},
        {"non-client right press on the owner", WM_NCRBUTTONDOWN, false, true},
        {"a key on the owner", WM_KEYDOWN, false, false},
        {"right press inside the menu", WM_RBUTTONDOWN, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner collects presses across cases, so the list is emptied to let the comparison
        // below expect exactly one.
        owner.presses.clear();
        ASSERT_EQ(S_OK, m.menu->Popup(owner.hWnd, kMenuX, kMenuY, kMenuRight));
        const HWND menuWnd = m.menu->m_hWnd;
        ASSERT_TRUE(IsWindowVisible(menuWnd));
        EXPECT_TRUE(SameRect(RECT{kMenuX, kMenuY, kMenuRight, kMenuY + 90}, WindowRect(menuWnd)));
        const HWND target = c.toMenu ? menuWnd : owner.hWnd;
        // The menu point (610, 160) lies in the first row.
        const POINT at = c.toMenu ? POINT{kMenuX + 10, kMenuY + 10} : owner.Inside();
        const MSG press = PressAt(target, c.message, at);
        // Posted rather than sent, because a sent message goes straight to the window procedure
        // and bypasses the loop's filters.
        PostMessageW(target, press.message, press.wParam, press.lParam);
        loop.Pump();
        EXPECT_EQ(!c.hides, IsWindowVisible(menuWnd) != FALSE);
        if (!c.toMenu && c.message != WM_KEYDOWN) {
            // Exactly one entry proves that the filter hid the menu without swallowing the press.
            EXPECT_EQ(std::vector<UINT>{c.message}, owner.presses);
        }
        // A press may leave the mouse captured; capture and an open menu must not carry over into
        // the next case.
        ReleaseCapture();
        m.menu->HidePopup();
    }
    // Hiding by an outside press, or a right press on a row, leaves no chosen entry.
    EXPECT_EQ(nullptr, m.menu->GetChosenEntry());
}

TEST(FloatWindow, AnotherProcessTakingTheForegroundHidesIt) {
    RegisteredLoop loop;
    ASSERT_TRUE(loop.registered);
    MenuOwner owner;
    // The program should hold the foreground first, so that the helper has something to take away.
    SetForegroundWindow(owner.hWnd);
    CXFloatWnd* popup = new CXFloatWnd;
    popup->AddRef();
    ASSERT_EQ(S_OK, popup->Popup(owner.hWnd, 300, 200, 450));
    const HWND hWnd = popup->m_hWnd;
    loop.Pump();
    // Activation handed around inside the program keeps it open.
    SendMessageW(hWnd, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(hWnd));
    {
        ForegroundHelper helper;
        ASSERT_TRUE(helper.Ready());
        // Waiting for the helper to be in front first separates a helper that failed to take the
        // foreground from a popup that failed to hide.
        EXPECT_TRUE(loop.PumpUntil([&] { return helper.InFront(); }));
        EXPECT_TRUE(loop.PumpUntil([&] { return !IsWindowVisible(hWnd); }));
    }
    // The helper process has ended by now; the popup does not come back when it goes.
    EXPECT_FALSE(IsWindowVisible(hWnd));
    popup->Release();
}

// A row clicked through the menu window: the menu hides, keeps the row's
// entry and fires 1600 once with 0; the next pop-up forgets the entry.
TEST(FloatWindow, ChoosingARowThroughTheWindowHidesTheMenuAndKeepsTheEntry) {
    RegisteredLoop loop;
    ASSERT_TRUE(loop.registered);
    MenuOwner owner;
    MenuWithRows m;
    EventLog log;
    log.Watch(m.menu, {CXMenu::kChosenEvent});
    ASSERT_EQ(S_OK, m.menu->Popup(owner.hWnd, kMenuX, kMenuY, kMenuRight));
    const HWND menuWnd = m.menu->m_hWnd;
    loop.Pump();
    // Client y 45 falls in the second row, which covers 30 to 60, so the entry expected below is
    // rows[1].
    MouseAt(menuWnd, WM_MOUSEMOVE, 20, 45);
    MouseAt(menuWnd, WM_LBUTTONDOWN, 20, 45, MK_LBUTTON);
    MouseAt(menuWnd, WM_LBUTTONUP, 20, 45);
    loop.Pump();
    EXPECT_FALSE(IsWindowVisible(menuWnd));
    EXPECT_EQ(m.rows[1], m.menu->GetChosenEntry());
    ASSERT_EQ(std::vector<int>{CXMenu::kChosenEvent}, log.Ids());
    EXPECT_EQ(0, log.events[0].param);
    EXPECT_EQ(static_cast<CXElement*>(m.menu), log.events[0].sender);

    ASSERT_EQ(S_OK, m.menu->Popup(owner.hWnd, kMenuX, kMenuY, kMenuRight));
    EXPECT_EQ(nullptr, m.menu->GetChosenEntry());
}

// A float window never stays in the loop once it is gone, by whatever
// route; the loop then goes on without calling it.
TEST(FloatWindow, DestroyedWhileShownItLeavesTheLoop) {
    RegisteredLoop loop;
    ASSERT_TRUE(loop.registered);
    MenuOwner other;
    // One press on a window that outlives all three blocks, reused to poke the filters after each
    // destruction.
    const MSG press = PressAt(other.hWnd, WM_LBUTTONDOWN, other.Inside());

    {
        SCOPED_TRACE("the owner destroyed");
        MenuWithRows m;
        MenuOwner owner({150, 450, 400, 600});
        ASSERT_EQ(S_OK, m.menu->Popup(owner.hWnd, kMenuX, kMenuY, kMenuRight));
        // The system destroys owned windows together with their owner, so the menu loses its
        // window without HidePopup being called.
        DestroyWindow(owner.hWnd);
        EXPECT_EQ(nullptr, m.menu->m_hWnd);
        // Removal fails for a filter that is not registered, which shows the menu has already
        // taken itself out.
        EXPECT_FALSE(loop.loop.RemoveMessageFilter(m.menu));
        // The loop takes a pointer to a modifiable message, so a copy keeps the original press
        // intact for later use.
        MSG copy = press;
        loop.loop.PreTranslateMessage(&copy);
        // The menu comes back with its rows under a new owner, filtering again.
        ASSERT_EQ(S_OK, m.menu->Popup(other.hWnd, kMenuX, kMenuY, kMenuRight));
        EXPECT_TRUE(
            SameRect(RECT{kMenuX, kMenuY, kMenuRight, kMenuY + 90}, WindowRect(m.menu->m_hWnd)));
        EXPECT_EQ(static_cast<CXFrame*>(m.menu->GetTree()), m.menu->GetRootFrame());
        copy = press;
        loop.loop.PreTranslateMessage(&copy);
        // Hidden by the press, so the second Popup did register the filter again.
        EXPECT_FALSE(IsWindowVisible(m.menu->m_hWnd));
    }
    {
        SCOPED_TRACE("the window destroyed");
        CXFloatWnd* popup = new CXFloatWnd;
        popup->AddRef();
        ASSERT_EQ(S_OK, popup->Popup(other.hWnd, 300, 200, 450));
        DestroyWindow(popup->m_hWnd);
        EXPECT_FALSE(loop.loop.RemoveMessageFilter(popup));
        // The object outlives its window: a new Popup makes another one.
        ASSERT_EQ(S_OK, popup->Popup(other.hWnd, 300, 200, 450));
        EXPECT_TRUE(IsWindowVisible(popup->m_hWnd));
        popup->Release();
    }
    {
        SCOPED_TRACE("the last reference dropped");
        CXFloatWnd* popup = new CXFloatWnd;
        popup->AddRef();
        ASSERT_EQ(S_OK, popup->Popup(other.hWnd, 300, 200, 450));
        // Converted to the filter base while the object still exists. After the release it serves
        // just as a value to look up, and must not be used to reach the object.
        wl::CMessageFilter* asFilter = popup;
        popup->Release();
        EXPECT_FALSE(loop.loop.RemoveMessageFilter(asFilter));
        MSG copy = press;
        // A filter left behind would be called here through a dead object; the posted press below
        // repeats the check through the queue.
        loop.loop.PreTranslateMessage(&copy);
        PostMessageW(other.hWnd, press.message, press.wParam, press.lParam);
        loop.Pump();
    }
}

TEST(FloatWindow, MenuWindowHasNoBorderOrRegionUntilOneIsSet) {
    RegisteredLoop loop;
    MenuOwner owner;
    MenuWithRows m;
    CXBrush* list = new CXBrush;
    m.menu->SetListBkg(list);
    ASSERT_EQ(S_OK, m.menu->Popup(owner.hWnd, kMenuX, kMenuY, kMenuRight));
    const HWND hWnd = m.menu->m_hWnd;
    EXPECT_EQ(static_cast<CXDraw*>(list), m.menu->GetTree()->GetBackground());
    EXPECT_FALSE(m.menu->IsRoundCorner());
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, and returns ERROR when the window
    // has none.
    EXPECT_EQ(ERROR, GetWindowRgn(hWnd, probe));
    // No resize border: the edge is client area.
    EXPECT_EQ(HTCLIENT, SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(kMenuX + 1, kMenuY + 45)));

    // The size passed is that of the window, 160 x 90.
    m.menu->SetRoundRegion(160, 90);
    ASSERT_NE(ERROR, GetWindowRgn(hWnd, probe));
    // Right and bottom edges are exclusive: x 159 is inside at mid-height and x 160 is not.
    struct Point {
        int x, y;
        bool inside;
    };
    // The region covers the window's 160 x 90 pixels but for the corners.
    const Point points[] = {{80, 45, true}, {80, 0, true},    {0, 45, true},    {159, 45, true},
                            {80, 89, true}, {0, 0, false},    {159, 89, false}, {159, 0, false},
                            {0, 89, false}, {160, 45, false}, {80, 90, false}};
    for (const Point& p : points)
        EXPECT_EQ(p.inside, PtInRegion(probe, p.x, p.y) != FALSE) << p.x << "," << p.y;
    DeleteObject(probe);
}

TEST(FloatWindow, HidePopupWithoutALoopObjectFailsAndLeavesItShown) {
    // A loop left registered by an earlier test would make the failures expected below turn into
    // successes.
    ASSERT_EQ(nullptr, wl::GetAppModule().GetMessageLoop());
    MenuOwner owner;
    CXFloatWnd* popup = new CXFloatWnd;
    popup->AddRef();
    ASSERT_EQ(S_OK, popup->Popup(owner.hWnd, 300, 200, 450));
    const HWND hWnd = popup->m_hWnd;
    // Popup works without a loop but HidePopup does not, and a failed hide leaves the window
    // visible.
    EXPECT_EQ(E_FAIL, popup->HidePopup());
    EXPECT_TRUE(IsWindowVisible(hWnd));
    MSG press = PressAt(owner.hWnd, WM_LBUTTONDOWN, owner.Inside());
    // Called by hand, as no loop exists to do it. The press that would normally hide the popup
    // neither hides it nor is consumed.
    EXPECT_FALSE(popup->PreTranslateMessage(&press));
    SendMessageW(hWnd, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_TRUE(IsWindowVisible(hWnd));
    {
        RegisteredLoop loop;
        // The loop is looked up at the time of hiding, so one registered after Popup is enough.
        EXPECT_EQ(S_OK, popup->HidePopup());
        EXPECT_FALSE(IsWindowVisible(hWnd));
    }
    popup->Release();
}
