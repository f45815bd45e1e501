/*
 * Drives the usage bar through its colours, its image cutting and its two animations. StartFall
 * runs the bar down to zero and ends with event 111; StartRise then runs it up to the last usage
 * fraction and ends with event 112. Between the two the bar counts as animating though neither run
 * is active. SetTimer is replaced by a recorder, so the tests send the ticks themselves and can
 * check the state after each one.
 */
#include <gtest/gtest.h>

#include "AcceEnv.h"
#include "AcceSkin.h"
#include "ControlTestSupport.h"
#include "LastUsage.h"
#include "XProgressCtrlAC.h"
#include "draw/ZenpaImage.h"

using namespace accetest;

namespace {

class UsageBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar = new CXProgressCtrlAC;
        // The test's own reference, given back in TearDown while the skin and the environment
        // still exist.
        bar->AddRef();
        bar->LoadForeImages();
        log.Watch(bar, {110, 111, 112});
        // The fraction is shared state that StartRise reads, so a value left by an earlier test
        // must not decide where the bar rises to.
        SetLastUsageFraction(0.0f);
    }
    void TearDown() override { bar->Release(); }
    // SendMessageW returns only after the bar has handled the tick, so the result can be checked
    // straight away.
    void Tick(UINT_PTR id) { SendMessageW(bar->GetTimerWindow(), WM_TIMER, id, 0); }
    // Ticks until the run of that timer ends (at most 100 ticks).
    int TickUntilIdle(UINT_PTR id) {
        int ticks = 0;
        const bool falling = id == CXProgressCtrlAC::kFallTimer;
        while ((falling ? bar->IsFalling() : bar->IsRising()) && ticks < 100) {
            Tick(id);
            ++ticks;
        }
        return ticks;
    }
    int Colour() const {
        // Goes by the identity of the image, not its pixels; -1 means the bar shows none of its
        // own colour images.
        for (int c = 0; c < CXProgressCtrlAC::kColourCount; ++c)
            if (bar->GetForeImage() == bar->GetColourImage(c)) return c;
        return -1;
    }

    AcceEnv env;
    AcceSkin skin;
    CXProgressCtrlAC* bar = nullptr;
    EventLog log;
};

}  // namespace

TEST_F(UsageBarTest, ColourFollowsThePositionAndAFullBarKeepsIt) {
    for (int c = 0; c < CXProgressCtrlAC::kColourCount; ++c) {
        ASSERT_NE(nullptr, bar->GetColourImage(c));
        EXPECT_NE(nullptr, bar->GetColourImage(c)->GetBitmap()) << "colour " << c;
        EXPECT_EQ(CZenpaImage::kNineGrid, bar->GetColourImage(c)->GetDrawType());
        // In a 90 x 16 image this leaves end caps 10 wide and borders 4 high, with the middle part
        // to be tiled.
        EXPECT_TRUE(SameRect(RECT{10, 4, 80, 12}, bar->GetColourImage(c)->GetTileRect()));
    }
    struct Row {
        float position;
        int colour;
    };
    // 0.3f lies just above 0.3 and 0.7f just below 0.7.
    const Row rows[] = {{0.0f, CXProgressCtrlAC::kGreen},  {0.25f, CXProgressCtrlAC::kGreen},
                        {0.3f, CXProgressCtrlAC::kYellow}, {0.375f, CXProgressCtrlAC::kYellow},
                        {0.5f, CXProgressCtrlAC::kBlue},   {0.7f, CXProgressCtrlAC::kBlue},
                        {0.75f, CXProgressCtrlAC::kRed},   {0.999f, CXProgressCtrlAC::kRed}};
    // Each position is followed by a full bar, which must keep the colour just chosen: 0.25 gives
    // green, and 1.0 after it is still green, not red.
    for (const Row& row : rows) {
        bar->SetPos(row.position, nullptr);
        bar->UpdateForeImage();
        EXPECT_EQ(row.colour, Colour()) << row.position;
        bar->SetPos(1.0f, nullptr);
        bar->UpdateForeImage();
        EXPECT_EQ(row.colour, Colour()) << "a full bar after " << row.position;
    }
}

TEST_F(UsageBarTest, ForeImageIsCutAndTiledByTheFilledWidth) {
    struct Row {
        float position;
        RECT cut, tile;
    };
    // On a bar 200 wide the fill first uncovers the left cap, then the middle, then the right cap.
    // At 0.03125 it is 6 pixels, so the tile starts at 6 rather than 10. At 0.5 the left cap is
    // complete and the cut stays at 80. At 0.96875 it is 193, 3 pixels into the last 10, so the
    // cut is 80 + 3 = 83. A full bar uses all 90.
    const Row rows[] = {
        {0.0f, {0, 0, 80, 16}, {0, 4, 80, 12}},  {0.03125f, {0, 0, 80, 16}, {6, 4, 80, 12}},
        {0.5f, {0, 0, 80, 16}, {10, 4, 80, 12}}, {0.96875f, {0, 0, 83, 16}, {10, 4, 80, 12}},
        {1.0f, {0, 0, 90, 16}, {10, 4, 80, 12}},
    };
    bar->SetForeImage(bar->GetColourImage(CXProgressCtrlAC::kBlue));
    for (const Row& row : rows) {
        bar->SetPos(row.position, nullptr);
        bar->PrepareForeImage(50, 2, 250, 18);  // 200 wide
        EXPECT_TRUE(SameRect(row.cut, bar->GetForeImage()->GetCutRect())) << row.position;
        EXPECT_TRUE(SameRect(row.tile, bar->GetForeImage()->GetTileRect())) << row.position;
    }
    // Painted, the fill covers the filled width only.
    fixtures::Canvas canvas(220, 20, 0);
    bar->SetPos(0.5f, nullptr);
    bar->Paint(canvas.Dc(), 10, 2, 210, 18);
    // The bar runs from 10 to 210, so half of it ends at x = 110; the samples lie just inside and
    // just outside that edge.
    EXPECT_EQ(kBlue, canvas.Color(60, 10));
    EXPECT_EQ(kBlue, canvas.Color(109, 10));
    EXPECT_NE(kBlue, canvas.Color(111, 10));
}

TEST_F(UsageBarTest, FallsToZeroThenRisesToTheLastUsage) {
    bar->SetPos(0.5f, nullptr);
    EXPECT_EQ(S_OK, bar->StartFall());
    EXPECT_TRUE(bar->IsAnimating());
    EXPECT_TRUE(bar->IsFalling());
    // The fall covers its distance in 25 steps: 0.5 / 25 = 0.02.
    EXPECT_FLOAT_EQ(0.02f, bar->GetStep());
    EXPECT_EQ((std::vector<UINT>{30}), TimerPeriods(bar->GetTimerWindow(), 1));
    Tick(CXProgressCtrlAC::kFallTimer);
    EXPECT_NEAR(0.48f, bar->GetPos(), 1e-6);
    EXPECT_TRUE(log.events.empty());
    // Adds the one tick already sent above.
    const int ticks = TickUntilIdle(CXProgressCtrlAC::kFallTimer) + 1;
    EXPECT_GE(ticks, 25);
    // Repeated float subtraction may leave a small remainder after 25 steps, which takes one more
    // tick.
    EXPECT_LE(ticks, 26);
    EXPECT_EQ(0.0f, bar->GetPos());
    ASSERT_EQ((std::vector<int>{111}), log.Ids());
    // The event carries the bar's address cut to an int, so in a 64-bit build only the low half
    // can be compared.
    EXPECT_EQ(static_cast<int>(reinterpret_cast<INT_PTR>(bar)), log.events[0].param);
    // Between the runs the bar still counts as animating.
    EXPECT_TRUE(bar->IsAnimating());
    EXPECT_FALSE(bar->IsFalling());
    Tick(CXProgressCtrlAC::kFallTimer);  // a stray tick of the ended run
    EXPECT_EQ((std::vector<int>{111}), log.Ids());

    SetLastUsageFraction(0.3f);
    EXPECT_EQ(S_OK, bar->StartRise());
    // The rise takes 15 steps to its target: 0.3 / 15 = 0.02.
    EXPECT_FLOAT_EQ(0.02f, bar->GetStep());
    EXPECT_EQ((std::vector<UINT>{20}), TimerPeriods(bar->GetTimerWindow(), 2));
    const int rise = TickUntilIdle(CXProgressCtrlAC::kRiseTimer);
    EXPECT_GE(rise, 15);
    EXPECT_LE(rise, 16);
    EXPECT_FLOAT_EQ(0.3f, bar->GetPos());
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_EQ((std::vector<int>{111, 112}), log.Ids());
}

// A bar already at zero still needs one tick and still reports 111, so code that waits for the
// event before starting the rise goes on as usual.
TEST_F(UsageBarTest, FallFromZeroEndsOnItsFirstTick) {
    bar->SetPos(0.0f, nullptr);
    bar->StartFall();
    Tick(CXProgressCtrlAC::kFallTimer);
    EXPECT_EQ((std::vector<int>{111}), log.Ids());
    EXPECT_FALSE(bar->IsFalling());
    EXPECT_TRUE(bar->IsAnimating());
}

TEST_F(UsageBarTest, RiseIsRefusedWhileFallingAndRestartsWhileRising) {
    bar->SetPos(0.5f, nullptr);
    bar->StartFall();
    SetLastUsageFraction(0.9f);
    EXPECT_EQ(E_FAIL, bar->StartRise());
    EXPECT_TRUE(bar->IsFalling());
    EXPECT_FALSE(bar->IsRising());
    // The refused rise must leave the running fall alone, so the target is not replaced by 0.9.
    EXPECT_FLOAT_EQ(0.5f, bar->GetTarget());
    TickUntilIdle(CXProgressCtrlAC::kFallTimer);

    SetLastUsageFraction(0.6f);
    bar->StartRise();
    for (int i = 0; i < 5; ++i) Tick(CXProgressCtrlAC::kRiseTimer);
    // The step is 0.6 / 15 = 0.04, and five of them reach 0.2.
    EXPECT_NEAR(0.2f, bar->GetPos(), 1e-5);
    // A new target mid-rise: the rise goes on from where it is.
    SetLastUsageFraction(0.3f);
    bar->StartRise();
    EXPECT_FLOAT_EQ(0.3f, bar->GetTarget());
    // Taken from the whole new target, 0.3 / 15, and not from the 0.1 still to go; that distance
    // then takes about five ticks.
    EXPECT_FLOAT_EQ(0.02f, bar->GetStep());
    EXPECT_NEAR(0.2f, bar->GetPos(), 1e-5);
    const int ticks = TickUntilIdle(CXProgressCtrlAC::kRiseTimer);
    EXPECT_GE(ticks, 5);
    EXPECT_LE(ticks, 6);
    EXPECT_FLOAT_EQ(0.3f, bar->GetPos());
    // A target below where the bar stands ends the rise on the next tick.
    bar->StartFall();
    TickUntilIdle(CXProgressCtrlAC::kFallTimer);
    SetLastUsageFraction(0.5f);
    bar->StartRise();
    // Ten steps of 0.5 / 15 bring the bar to about 0.33, well above the next target of 0.1.
    for (int i = 0; i < 10; ++i) Tick(CXProgressCtrlAC::kRiseTimer);
    SetLastUsageFraction(0.1f);
    bar->StartRise();
    Tick(CXProgressCtrlAC::kRiseTimer);
    EXPECT_FALSE(bar->IsRising());
    EXPECT_FLOAT_EQ(0.1f, bar->GetPos());
    // Restarting a rise reports nothing for the run it replaces, so four calls that started a rise
    // give only two 112 events.
    EXPECT_EQ((std::vector<int>{111, 112, 111, 112}), log.Ids());
}

TEST_F(UsageBarTest, StopAnimationReturnsToIdleFromEveryState) {
    enum Stage { kFalling, kBetween, kRising };
    for (Stage stage : {kFalling, kBetween, kRising}) {
        // The same bar serves all three stages, so each pass first returns it to idle.
        bar->StopAnimation();
        bar->SetPos(0.5f, nullptr);
        bar->StartFall();
        Tick(CXProgressCtrlAC::kFallTimer);
        // Letting the fall finish puts the bar between the runs, at zero and still animating.
        if (stage != kFalling) TickUntilIdle(CXProgressCtrlAC::kFallTimer);
        if (stage == kRising) {
            SetLastUsageFraction(0.4f);
            bar->StartRise();
            Tick(CXProgressCtrlAC::kRiseTimer);
        }
        // The stop must freeze the bar where it stands: 0.48 when falling, 0 between the runs and
        // about 0.027 when rising.
        const float at = bar->GetPos();
        log.events.clear();
        bar->StopAnimation();
        EXPECT_FALSE(bar->IsAnimating()) << stage;
        EXPECT_FALSE(bar->IsFalling()) << stage;
        EXPECT_FALSE(bar->IsRising()) << stage;
        EXPECT_FLOAT_EQ(at, bar->GetPos()) << stage;
        // KillTimer does not remove a WM_TIMER already in the queue, so a late tick can follow a
        // stop; it must neither move the bar nor fire an event.
        Tick(CXProgressCtrlAC::kFallTimer);
        Tick(CXProgressCtrlAC::kRiseTimer);
        EXPECT_FLOAT_EQ(at, bar->GetPos()) << stage;
        EXPECT_TRUE(log.events.empty()) << stage;
    }
}

TEST_F(UsageBarTest, PointerEnteringFiresEvent110AndIsHandled) {
    BOOL handled = FALSE;
    bar->OnMessage(bar, 0x5F7, 0, 0, &handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ((std::vector<int>{110}), log.Ids());
    EXPECT_EQ(static_cast<int>(reinterpret_cast<INT_PTR>(bar)), log.events[0].param);
    // The second message must add no event, so the log still holds the single 110.
    handled = FALSE;
    bar->OnMessage(bar, 0x5F8, 0, 0, &handled);
    EXPECT_EQ((std::vector<int>{110}), log.Ids());
}
