// Where the panel is dragged: the caption band, read from signed screen
// points so that monitors left of and above the primary one work too.
#include <gtest/gtest.h>
#include <windows.h>

#include "PanelFixture.h"
#include "mainwnd/PanelHitTest.h"

using namespace paneltest;

TEST(PanelHitTest, CaptionBandTable) {
    struct Case {
        int width;
        POINT pt;
        LRESULT hit;
    };
    const Case cases[] = {
        {678, {0, 0}, HTCAPTION},
        {678, {499, 0}, HTCAPTION},
        {678, {10, 33}, HTCAPTION},
        {678, {500, 10}, HTCLIENT},
        {678, {10, 34}, HTCLIENT},
        {678, {677, 10}, HTCLIENT},
        {678, {-1, 10}, HTCLIENT},
        {678, {10, -1}, HTCLIENT},
        {678, {300, 200}, HTCLIENT},
        // Wider than 1000 pixels: the band reaches 500 short of the right.
        {1200, {1200 - 501, 10}, HTCAPTION},
        {1200, {1200 - 499, 10}, HTCLIENT},
        {1200, {650, 33}, HTCAPTION},
        {1200, {650, 34}, HTCLIENT},
    };
    for (const Case& c : cases) {
        const RECT client = {0, 0, c.width, 440};
        EXPECT_EQ(c.hit, PanelHitTest(c.pt, client)) << c.width << ": " << c.pt.x << "," << c.pt.y;
    }
}

TEST(PanelHitTest, SignedScreenPoints) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    HWND hwnd = f.PanelHwnd();
    struct Case {
        POINT origin;  // where the panel is
        POINT offset;  // the point, from the panel's corner
        LRESULT hit;
    };
    const Case cases[] = {
        {{100, 100}, {10, 10}, HTCAPTION},
        {{100, 100}, {600, 10}, HTCLIENT},
        // A monitor left of and above the primary one.
        {{-700, -300}, {10, 10}, HTCAPTION},
        {{-700, -300}, {450, 30}, HTCAPTION},
        {{-700, -300}, {600, 10}, HTCLIENT},
        {{-700, -300}, {10, 100}, HTCLIENT},
        {{-2000, 50}, {20, 5}, HTCAPTION},
    };
    for (const Case& c : cases) {
        SetWindowPos(hwnd, nullptr, c.origin.x, c.origin.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT rc;
        GetWindowRect(hwnd, &rc);
        ASSERT_EQ(c.origin.x, rc.left);
        const int x = c.origin.x + c.offset.x, y = c.origin.y + c.offset.y;
        EXPECT_EQ(c.hit, SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)))
            << "at " << x << "," << y;
    }
}
