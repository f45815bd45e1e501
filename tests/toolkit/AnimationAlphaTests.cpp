// The alpha blink frame: its triangle wave, its end and its timer.
#include <gtest/gtest.h>

#include "animation/XAnimationAlpha.h"
#include "builder/ClassRegistry.h"

TEST(AnimationAlpha, StepsATriangleWaveThenStopsAtZero) {
    CXAnimationAlpha* frame = new CXAnimationAlpha;
    frame->AddRef();
    ASSERT_NE(nullptr, frame->GetSinkWindow());
    // Ten seconds is long enough for no real tick to disturb the manual steps.
    SetTimer(frame->GetSinkWindow(), CXAnimationAlpha::kTimerId, 10000, nullptr);

    // Alpha rises by 15 a step to 255 at step 17 and is back at 0 at step 34. Step 101 is 2 * 34 +
    // 33 and so shows 15 again.
    struct Row { int step; int alpha; } rows[] = {
        {0, 0}, {1, 15}, {16, 240}, {17, 255}, {18, 240}, {33, 15}, {34, 0}, {101, 15},
    };
    int done = 0;
    for (const Row& r : rows) {
        // Steps count from 0, so reaching step 101 takes 102 calls.
        while (done <= r.step) {
            frame->Step();
            ++done;
        }
        EXPECT_EQ(r.alpha, frame->GetAlpha()) << "step " << r.step;
    }
    EXPECT_EQ(102, frame->GetFrameCounter());
    frame->Step();  // the limit: back to 0, timer gone
    EXPECT_EQ(0, frame->GetFrameCounter());
    EXPECT_EQ(0, frame->GetAlpha());
    // KillTimer fails because the limit has already removed the timer.
    EXPECT_FALSE(KillTimer(frame->GetSinkWindow(), CXAnimationAlpha::kTimerId));

    // Only timer 2024 steps it.
    SendMessageW(frame->GetSinkWindow(), WM_TIMER, 7, 0);
    EXPECT_EQ(0, frame->GetFrameCounter());
    SendMessageW(frame->GetSinkWindow(), WM_TIMER, CXAnimationAlpha::kTimerId, 0);
    EXPECT_EQ(1, frame->GetFrameCounter());
    frame->Release();
}

TEST(AnimationAlpha, IsBuiltByItsClassName) {
    CXElement* e = nullptr;
    CreateElementByClassName("CXAnimationAlpha", &e, nullptr, L"");
    ASSERT_NE(nullptr, e);
    CXAnimationAlpha* frame = QueryElement<CXAnimationAlpha>(e);
    EXPECT_NE(nullptr, frame);
    // The query's result is released separately from the element itself.
    if (frame) frame->Release();
    e->Release();
}
