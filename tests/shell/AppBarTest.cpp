/*
 * Checks the pop-up's place beside the taskbar in two steps. Fixed rectangles go straight to
 * PlacePopup and are compared with worked-out points; then CalcPopupPosition runs on live windows
 * and must agree with PlacePopup for the same rectangles. The live tests depend on the window
 * class ZQTaskBarBtn: one needs no such window to exist, the other creates its own and destroys it
 * before its checks.
 */
#include <gtest/gtest.h>

#include "AppBar.h"
#include "TaskbarWindows.h"

using namespace launcher;

TEST(PopupPlacement, EachEdgeOverlapsTheTaskbarAndLinesUpWithTheButton) {
    struct Case {
        DWORD edge;
        bool hidden;
        RECT taskbar;
        POINT expected;
    };
    const RECT button = {300, 500, 340, 540};
    const RECT popup = {0, 0, 400, 600};  // 400 x 600
    const int dx = 5, dy = 7;
    // A hidden taskbar leaves 2 pixels on screen, so its full thickness is added back. At the
    // bottom edge the visible bar gives 984 + 7 - 600 = 391, and the hidden one 1022 + 7 - 600 -
    // 40 = 389.
    const Case cases[] = {
        {kEdgeBottom, false, {0, 984, 1280, 1024}, {300, 984 + 7 - 600}},
        {kEdgeBottom, true, {0, 1022, 1280, 1062}, {300, 1022 + 7 - 600 - 40}},
        {kEdgeTop, false, {0, 0, 1280, 40}, {300, 40 - 7}},
        {kEdgeTop, true, {0, -38, 1280, 2}, {300, 2 - 7 + 40}},
        {kEdgeLeft, false, {0, 0, 60, 1024}, {60 - 5, 500}},
        {kEdgeLeft, true, {-58, 0, 2, 1024}, {2 - 5 + 60, 500}},
        {kEdgeRight, false, {1220, 0, 1280, 1024}, {1220 + 5 - 400, 500}},
        {kEdgeRight, true, {1278, 0, 1338, 1024}, {1278 + 5 - 400 - 60, 500}},
        {kEdgeNone, false, {0, 984, 1280, 1024}, {0, 0}},
    };
    for (const Case& c : cases) {
        POINT pt = PlacePopup(c.taskbar, button, c.edge, c.hidden, popup, dx, dy);
        EXPECT_EQ(c.expected.x, pt.x) << "edge " << c.edge << " hidden " << c.hidden;
        EXPECT_EQ(c.expected.y, pt.y) << "edge " << c.edge << " hidden " << c.hidden;
    }
}

TEST(AppBarEdge, MapsEdgesAndKeepsThePreviousOneOnFailure) {
    EXPECT_EQ(1u, EdgeFromAppBarEdge(ABE_LEFT));
    EXPECT_EQ(2u, EdgeFromAppBarEdge(ABE_TOP));
    EXPECT_EQ(3u, EdgeFromAppBarEdge(ABE_RIGHT));
    EXPECT_EQ(4u, EdgeFromAppBarEdge(ABE_BOTTOM));
    // A value that is no known edge maps to 0, which the four real edges leave free.
    EXPECT_EQ(0u, EdgeFromAppBarEdge(17));

    AppBarEdgeHolder holder;
    holder.edge = kEdgeRight;
    DWORD edge = GetAppBarEdge(holder);
    EXPECT_EQ(holder.edge, edge);
    EXPECT_TRUE(edge >= 1 && edge <= 4);
}

// Without the button's window there is nothing to place the pop-up beside.
TEST(PopupPlacement, NeedsTheTaskbarButtonWindow) {
    if (FindWindowExW(nullptr, nullptr, L"ZQTaskBarBtn", nullptr))
        GTEST_SKIP() << "another test's button window is up";
    AppBarEdgeHolder holder;
    // Starts away from zero, so the check on out.x shows that the call wrote to it.
    POINT out = {9, 9};
    POINT pt = CalcPopupPosition(out, holder, 0, 0, 100, 100, 5, 5);
    EXPECT_EQ(0, pt.x);
    EXPECT_EQ(0, pt.y);
    EXPECT_EQ(0, out.x);
}

// With a button window beside the taskbar the pop-up follows the taskbar's
// edge as the system reports it.
TEST(PopupPlacement, FollowsTheReportedEdge) {
    HWND tray = FindShellTrayWnd();
    if (!tray) GTEST_SKIP() << "no taskbar window in this session";
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZQTaskBarBtn";
    RegisterClassW(&wc);
    HWND button = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, nullptr, WS_POPUP, 100, 200,
                                  40, 30, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(button, SW_SHOWNOACTIVATE);
    AppBarEdgeHolder holder;
    DWORD edge = GetAppBarEdge(holder);
    RECT k, n;
    GetWindowRect(tray, &k);
    GetWindowRect(button, &n);
    RECT popup = {0, 0, 300, 400};
    POINT expected =
        PlacePopup(k, n, edge, IsTaskBarAutoHide() && !IsWindowVisible(button), popup, 4, 6);
    POINT out;
    POINT pt = CalcPopupPosition(out, holder, 0, 0, 300, 400, 4, 6);
    DestroyWindow(button);
    EXPECT_EQ(expected.x, pt.x);
    EXPECT_EQ(expected.y, pt.y);
    // Along the taskbar the pop-up keeps the button's coordinate: x is 100 for a horizontal bar, y
    // is 200 for a vertical one.
    if (edge == kEdgeBottom || edge == kEdgeTop) {
        EXPECT_EQ(100, pt.x);
    }
    if (edge == kEdgeLeft || edge == kEdgeRight) {
        EXPECT_EQ(200, pt.y);
    }
}
