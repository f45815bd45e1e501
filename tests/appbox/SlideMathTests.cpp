/*
 * Checks the arithmetic of page sliding without a window or a thread. Positions runs SlidePosition
 * step by step as an animation would, and the target tests ask SnapTarget and FlickTarget where a
 * released page strip comes to rest. Positions are offsets of the strip, so with pages 400 wide,
 * page 1 lies at -400 and page 3 at -1200.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pager/SlideTargets.h"
#include "pager/SlideThread.h"

namespace {
// Steps count from 1, so the start itself is not in the list. The run ends early when
// SlidePosition reports the last step.
std::vector<float> Positions(float start, float target) {
    std::vector<float> out;
    for (int t = 1; t <= kSlideSteps; ++t) {
        bool last = false;
        out.push_back(SlidePosition(start, target, t, &last));
        if (last) break;
    }
    return out;
}
}  // namespace

TEST(SlideMath, EaseOutFromPage0ToPage1In20Steps) {
    // The values follow target * (1 - (1 - t / 20)^2): step 1 gives -400 * 0.0975 = -39 and step 2
    // gives -400 * 0.19 = -76. The moves shrink towards the end.
    const std::vector<float> expected = {-39,  -76,  -111, -144, -175, -204, -231,
                                         -256, -279, -300, -319, -336, -351, -364,
                                         -375, -384, -391, -396, -399, -400};
    EXPECT_EQ(Positions(0.0f, -400.0f), expected);
}

TEST(SlideMath, EveryRunEndsExactlyOnItsTarget) {
    struct Case {
        float start, target;
    } cases[] = {{-240.0f, -400.0f},   {-160.0f, 0.0f},   {100.0f, 0.0f},
                 {-1300.0f, -1200.0f}, {-37.0f, -464.0f}, {-400.0f, -400.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.target);
        const std::vector<float> run = Positions(c.start, c.target);
        ASSERT_FALSE(run.empty());
        EXPECT_LE(run.size(), 20u);
        // Compared exactly: a remainder from rounding would leave the page beside its place.
        EXPECT_EQ(run.back(), c.target);
    }
    // Nothing to travel: the first step is the last.
    EXPECT_EQ(Positions(-400.0f, -400.0f).size(), 1u);
}

TEST(SlideMath, ReleaseTargetsOnFourPagesOf400) {
    struct Case {
        const char* what;
        float start;
        int cursorX, pressX;
        bool flick;
        float target;
    } cases[] = {
        {"flick of 31 to the left", -31, 169, 200, true, -400},
        {"flick of 30 snaps back", -30, 170, 200, true, 0},
        {"flick of 31 to the right from page 1", -369, 231, 200, true, 0},
        {"flick past the last page", -1231, 169, 200, true, -1200},
        {"slow drag of 60 %", -240, 0, 240, false, -400},
        {"slow drag of 40 %", -160, 40, 200, false, 0},
        {"right of page 0", 100, 300, 200, false, 0},
        {"right of page 0, flicked", 100, 300, 200, true, 0},
        {"past the last page", -1300, 100, 200, false, -1200},
        {"at rest on page 2", -800, 200, 200, false, -800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A slow release goes to the nearest page: -240 / 400 is 0.6 of a page and gives -400,
        // while -160 gives 0. A flick needs more than 30 pixels between press and release. Both
        // stay between 0 and -1200.
        const float target = c.flick ? FlickTarget(c.start, 400, 4, c.cursorX, c.pressX)
                                     : SnapTarget(c.start, 400, 4);
        EXPECT_EQ(target, c.target);
    }
}

TEST(SlideMath, NoPageWidthGivesNoTarget) {
    // A width of 0 cannot be divided by, so the strip stays where it is.
    EXPECT_EQ(SnapTarget(-120.0f, 0, 4), -120.0f);
    EXPECT_EQ(FlickTarget(-120.0f, 0, 4, 0, 200), -120.0f);
    // No page at all: the first page's place.
    EXPECT_EQ(SnapTarget(-120.0f, 400, 0), 0.0f);
}
