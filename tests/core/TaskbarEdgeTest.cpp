#include <gtest/gtest.h>

#include "TaskbarEdge.h"

using namespace launcher;

namespace {

struct EdgeCase {
    RECT tray;
    TaskBarEdge edge;
};

// A 1920 x 1080 screen.
const int W = 1920, H = 1080;

TEST(TaskbarEdge, NormalRulesForEveryPlaceOfTheTaskbar) {
    const EdgeCase cases[] = {
        {{0, 1040, 1920, 1080}, kEdgeBottom},
        {{0, 0, 1920, 40}, kEdgeTop},
        {{0, 0, 62, 1080}, kEdgeLeft},  // not wider than high
        {{1858, 0, 1920, 1080}, kEdgeRight},
        {{0, 4, 1920, 44}, kEdgeTop},  // within 5 pixels of the top
        {{0, 5, 1920, 45}, kEdgeBottom},
        {{5, 1040, 1920, 1080}, kEdgeRight},  // 5 pixels from the left is "right"
        {{4, 0, 1920, 40}, kEdgeTop},
        {{-5, 0, 57, 1080}, kEdgeLeft},  // up to 5 pixels outside the screen
        {{0, 1045, 1920, 1085}, kEdgeBottom},
        {{-6, 0, 56, 1080}, kEdgeNone},  // further out: no edge
        {{0, -6, 1920, 34}, kEdgeNone},
        {{0, 1046, 1920, 1086}, kEdgeNone},
        {{1864, 0, 1926, 1080}, kEdgeNone},
        {{0, 1076, 1920, 1080}, kEdgeNone},  // thinner than 5 pixels
        {{0, 0, 4, 1080}, kEdgeNone},
    };
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(TaskbarEdgeOfRect(c.tray, W, H), c.edge)
            << c.tray.left << "," << c.tray.top << "," << c.tray.right << "," << c.tray.bottom;
    }
    EXPECT_EQ(TaskbarEdgeOfRect(RECT{0, 1040, 1920, 1080}, 0, H), kEdgeNone);
    EXPECT_EQ(TaskbarEdgeOfRect(RECT{0, 1040, 1920, 1080}, W, 0), kEdgeNone);
}

TEST(TaskbarEdge, Windows8RulesBesideTheStartScreensGutter) {
    const RECT left = {0, 0, 20, 1080}, right = {1900, 0, 1920, 1080};
    struct Case {
        RECT tray;
        const RECT* gutter;
        TaskBarEdge edge;
    } cases[] = {
        {{5, 0, 67, 1080}, nullptr, kEdgeRight},  // exactly 5 from the left
        {{0, 0, 62, 1080}, nullptr, kEdgeLeft},
        {{0, 1040, 1920, 1080}, nullptr, kEdgeBottom},
        {{0, 0, 1920, 40}, nullptr, kEdgeTop},
        // Away from the left: the gutter decides for a full-height taskbar.
        {{20, 0, 82, 1080}, &left, kEdgeLeft},  // right beside a left gutter
        {{1838, 0, 1900, 1080}, &left, kEdgeRight},
        {{1838, 0, 1900, 1080}, &right, kEdgeRight},  // right beside a right gutter
        {{6, 0, 68, 1080}, &right, kEdgeLeft},
        {{20, 1040, 1920, 1080}, &left, kEdgeBottom},
        {{20, 0, 1920, 40}, &left, kEdgeTop},
        {{0, 1040, 1900, 1080}, &right, kEdgeBottom},
        {{1858, 0, 1920, 1080}, nullptr, kEdgeRight},
        {{100, 1040, 1920, 1080}, nullptr, kEdgeBottom},
        {{100, 0, 1920, 40}, nullptr, kEdgeTop},
        {{20, 1046, 1920, 1086}, &left, kEdgeNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Win8TaskbarEdgeOfRect(c.tray, W, H, c.gutter), c.edge)
            << c.tray.left << "," << c.tray.top << "," << c.tray.right << "," << c.tray.bottom
            << (c.gutter == &left ? " left gutter"
                : c.gutter        ? " right gutter"
                                  : "");
    }
}

}  // namespace
