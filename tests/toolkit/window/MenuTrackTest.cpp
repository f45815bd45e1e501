#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "WlAppModule.h"
#include "menu/OpenMenus.h"
#include "menu/XNBMenu.h"

namespace {

const int kMenuX = 700, kMenuY = 200;

// One run of a menu: the owner, the menu (one reference held here, as
// callers do) and the thread's message loop, which the menu's filter joins.
struct MenuRun {
    MenuOwner owner;
    CXNBMenu* menu;
    HWND menuWnd = nullptr;
    wl::CMessageLoop loop;
    bool loopRegistered;

    explicit MenuRun(bool withLoop = true) : menu(new CXNBMenu()) {
        menu->AddRef();
        loopRegistered = withLoop && wl::GetAppModule().AddMessageLoop(&loop);
    }
    ~MenuRun() {
        if (menu) menu->Release();
        if (loopRegistered) wl::GetAppModule().RemoveMessageLoop();
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            if (m.message != WM_QUIT) DispatchMessageW(&m);
    }
    // Runs the menu with the steps, under a watchdog; the chosen id.
    int Track(const char* what, std::vector<std::function<void()>> steps = {}) {
        MenuWatchdog dog(what);
        MenuScript script(std::move(steps));
        script.onTick = [&] {
            menuWnd = menu->m_hWnd ? menu->m_hWnd : menuWnd;
            dog.Watch(menuWnd);
        };
        const int result = menu->TrackPopup(owner.hWnd, kMenuX, kMenuY);
        script.Stop();
        EXPECT_FALSE(dog.Fired()) << what << ": the menu did not close by itself";
        return result;
    }
    // A press as the capture delivers it: to the menu window, wherever the
    // point lies.
    void PressThroughCapture(POINT screen, UINT msg = WM_LBUTTONDOWN) {
        HWND capture = GetCapture();
        EXPECT_EQ(menu->m_hWnd, capture);
        PostMessageW(capture, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON,
                     ClientLParam(capture, screen));
    }
};

void ExpectClosed(const MenuRun& run, const char* what) {
    EXPECT_FALSE(run.menu->IsOpen()) << what;
    EXPECT_TRUE(run.menu->HasRun()) << what;
    EXPECT_EQ(nullptr, run.menu->m_hWnd) << what;
    if (run.menuWnd) {  // known once a timer tick saw the menu open
        EXPECT_FALSE(IsWindow(run.menuWnd)) << what;
        EXPECT_NE(run.menuWnd, GetCapture()) << what;
    }
    EXPECT_TRUE(GetOpenMenus().empty()) << what;
}

}  // namespace

// The closing rules and routes that need no row; each case queues its input
// before TrackPopup or runs it from a timer while the menu is open.
TEST(MenuTrack, ClosingRulesAndRoutes) {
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
             PostMessageW(r.owner.hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                          MAKELPARAM(kMenuX, kMenuY));
         },
         nullptr, nullptr},
        {"a press on the owner, which still gets it",
         [](MenuRun& r) {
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
             EXPECT_EQ(30, r.owner.pressPoints[0].x);
             EXPECT_EQ(40, r.owner.pressPoints[0].y);
         }},
        {"a press over no window of the program", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{[&r] {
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
             return std::vector<std::function<void()>>{
                 [&r] { ShowWindow(r.owner.hWnd, SW_HIDE); }, [] {}, [] {},
                 [&r] {
                     EXPECT_TRUE(r.menu->IsOpen());
                     EXPECT_TRUE(IsWindowVisible(r.menu->m_hWnd));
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
             return std::vector<std::function<void()>>{
                 [&r] { PostMessageW(r.menu->m_hWnd, WM_SYSKEYDOWN, VK_F4, LPARAM(1) << 29 | 1); }};
         },
         nullptr},
        {"the menu window destroyed", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{[&r] { DestroyWindow(r.menu->m_hWnd); }};
         },
         nullptr},
        {"the owner destroyed", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{[&r] { DestroyWindow(r.owner.hWnd); }};
         },
         [](MenuRun& r) { EXPECT_EQ(nullptr, r.owner.hWnd); }},
        {"CloseMenu twice from inside the loop", nullptr,
         [](MenuRun& r) {
             return std::vector<std::function<void()>>{[&r] {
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
        std::vector<std::function<void()>> steps;
        if (c.steps) steps = c.steps(run);
        EXPECT_EQ(0, run.Track(c.what, steps));
        ExpectClosed(run, c.what);
        if (c.check) c.check(run);
        // A menu runs once.
        EXPECT_EQ(0, run.menu->TrackPopup(run.owner.hWnd, kMenuX, kMenuY));
        EXPECT_EQ(nullptr, run.menu->m_hWnd);
    }
}

TEST(MenuTrack, QuitMetInsideTheLoopIsPostedAgain) {
    MenuRun run;
    PostQuitMessage(42);
    EXPECT_EQ(0, run.Track("quit"));
    ExpectClosed(run, "quit");
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(42u, m.wParam);
}

TEST(MenuTrack, WithoutAThreadLoopTheMenuFiltersItself) {
    MenuRun run(false);
    ASSERT_EQ(nullptr, wl::GetAppModule().GetMessageLoop());
    PostMessageW(run.owner.hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 ClientLParam(run.owner.hWnd, run.owner.Inside()));
    EXPECT_EQ(0, run.Track("no loop"));
    ExpectClosed(run, "no loop");
    EXPECT_EQ(std::vector<UINT>{WM_LBUTTONDOWN}, run.owner.presses);
}

TEST(MenuTrack, ShownTopmostAtThePointAndFilteredThroughTheLoop) {
    MenuRun run;
    SetWindowPos(run.owner.hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
    run.menu->CloseMenu();
    run.menu->Release();
    run.menu = nullptr;
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(probe, 0));
    CloseHandle(probe);
}

TEST(MenuTrack, ClosedBeforeItRanIsNeverShown) {
    MenuRun run;
    run.menu->CloseMenu();
    EXPECT_TRUE(run.menu->HasRun());
    EXPECT_EQ(0, run.menu->TrackPopup(run.owner.hWnd, kMenuX, kMenuY));
    EXPECT_EQ(nullptr, run.menu->m_hWnd);
}
