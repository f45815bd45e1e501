/*
 * Checks how a menu rectangle is moved when it would cross the right or bottom edge of an area,
 * first with a fixed area and then with the primary monitor's work area. A crossing rectangle is
 * flipped by its own width or height, so its old left or top edge becomes its right or bottom one.
 * The two axes are decided separately.
 */
#include <gtest/gtest.h>

#include <vector>

#include "menu/MenuPlacement.h"

TEST(MenuPlacement, FlipsAtTheRightAndBottomWithoutClamping) {
    const RECT area = {0, 0, 1280, 1000};
    struct Case {
        const char* what;
        RECT in, out;
    } cases[] = {
        {"neither", {100, 100, 250, 200}, {100, 100, 250, 200}},
        {"ends exactly at the edges", {1130, 900, 1280, 1000}, {1130, 900, 1280, 1000}},
        {"50 left of the right edge, 150 wide", {1230, 100, 1380, 200}, {1080, 100, 1230, 200}},
        {"near the bottom", {100, 950, 250, 1050}, {100, 850, 250, 950}},
        {"both", {1230, 950, 1380, 1050}, {1080, 850, 1230, 950}},
        {"wider than the area: flipped past its left", {100, 0, 1500, 50}, {-1300, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT rc = c.in;
        KeepRectInArea(rc, area);
        EXPECT_EQ((std::vector<LONG>{c.out.left, c.out.top, c.out.right, c.out.bottom}),
                  (std::vector<LONG>{rc.left, rc.top, rc.right, rc.bottom}));
    }
}

TEST(MenuPlacement, UsesThePrimaryWorkArea) {
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // Starting 50 short of the right edge with a width of 150 forces a horizontal flip on whatever
    // screen runs the test.
    const int x = work.right - 50, y = work.top + 10;
    RECT rc = {x, y, x + 150, y + 80};
    KeepRectInWorkArea(rc);
    EXPECT_EQ(x - 150, rc.left);
    EXPECT_EQ(x, rc.right);
    EXPECT_EQ(y, rc.top);  // room below: not moved
    EXPECT_EQ(y + 80, rc.bottom);
}
