/*
 * Checks the pop-up that animates a snapshot of a target window. Recorders stand in for the
 * layered-window update and the sleep, so frames are judged by logged position, size, alpha and
 * pixels, without real delays. The fixture creates the target and gets its pop-up from the
 * registry; a test then takes a snapshot and either runs Animate in one call or sets the values,
 * builds the frames and sends messages. Both logs are global and are cleared before the part to be
 * measured.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LayeredCallLog.h"
#include "WindowTestSupport.h"
#include "animation/AnimateWnd.h"
#include "animation/AnimateWndRegistry.h"
#include "window/LayerdWindow.h"

namespace {

std::vector<DWORD> g_sleeps;
// Returns at once; the log keeps the number and length of the waits.
void RecordSleep(DWORD ms) {
    g_sleeps.push_back(ms);
}

// Target and pop-up write to the same log, so calls are told apart by window handle, in their
// original order.
std::vector<LayeredCall> CallsFor(HWND hwnd) {
    std::vector<LayeredCall> out;
    for (const LayeredCall& c : LayeredCalls())
        if (c.hwnd == hwnd) out.push_back(c);
    return out;
}

// A target of 120 x 80 at (200, 150): a translucent root (alpha 200) with an
// opaque coloured part in its top-left corner, layered or plain.
class AnimateTarget : public ::testing::Test {
protected:
    void SetUp() override {
        Pump();
        SetUpdateLayeredWindowFn(&RecordingUpdate);
        SetAnimateSleepFn(&RecordSleep);
        LayeredCalls().clear();
        g_sleeps.clear();
    }
    // The registry is keyed by window handle, so the pop-up can be fetched only after Create. The
    // test owns a reference to the target but none to the pop-up, which it never releases.
    void Make(bool layered) {
        target = layered ? new CLayerdWindow() : new CXWindow();
        target->AddRef();
        root = new RecordingFrame(&log, L"R");
        root->paintAlpha = 200;
        part = new RecordingFrame(&log, L"P", RGB(10, 20, 30));
        part->SetRect(0, 0, 30, 20);
        root->AppendFrame(part);
        target->SetRootFrame(root);
        target->SetRoundCorner(false);
        RECT rc = {200, 150, 320, 230};
        hWnd = target->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        popup = GetAnimateWndRegistry().GetAnimateWnd(hWnd);
        ASSERT_NE(popup, nullptr);
    }
    // A test may have destroyed the window already, or Make may have stopped early, hence the
    // checks. The hooks are reset after the window is gone, so its last updates still reach the
    // recorder.
    void TearDown() override {
        if (hWnd && IsWindow(hWnd)) DestroyWindow(hWnd);
        if (target) target->Release();
        SetUpdateLayeredWindowFn(nullptr);
        SetAnimateSleepFn(nullptr);
        Pump();
    }
    // The cast is unchecked: valid only after Make(true).
    CLayerdWindow* Layered() { return static_cast<CLayerdWindow*>(target); }

    std::vector<Delivery> log;
    CXWindow* target = nullptr;
    RecordingFrame *root = nullptr, *part = nullptr;
    HWND hWnd = nullptr;
    CAnimateWnd* popup = nullptr;
};

}  // namespace

TEST_F(AnimateTarget, PopUpIsALayeredTopmostToolWindowOwnedByItsTargetOnePerHandle) {
    Make(true);
    HWND p = popup->m_hWnd;
    ASSERT_TRUE(IsWindow(p));
    // The mask joins WS_EX_LAYERED, WS_EX_TOOLWINDOW and WS_EX_TOPMOST; other style bits are not
    // compared.
    EXPECT_EQ(0x80088u, GetWindowLongW(p, GWL_EXSTYLE) & 0x80088u);
    EXPECT_TRUE(GetWindowLongW(p, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(hWnd, GetWindow(p, GW_OWNER));
    EXPECT_FALSE(IsWindowVisible(p));
    EXPECT_EQ(popup, GetAnimateWndRegistry().GetAnimateWnd(hWnd));
    const size_t count = GetAnimateWndRegistry().GetCount();

    // A pop-up that died is replaced by a live one.
    DestroyWindow(p);
    // The lookup notices the dead window and makes a new one under the same key, so the count
    // stays equal. The old popup pointer is not used again.
    CAnimateWnd* again = GetAnimateWndRegistry().GetAnimateWnd(hWnd);
    ASSERT_NE(nullptr, again);
    ASSERT_TRUE(IsWindow(again->m_hWnd));
    EXPECT_EQ(hWnd, GetWindow(again->m_hWnd, GW_OWNER));
    EXPECT_EQ(count, GetAnimateWndRegistry().GetCount());

    // No window, no pop-up; a destroyed one leaves the registry.
    EXPECT_EQ(nullptr, GetAnimateWndRegistry().GetAnimateWnd(nullptr));
    DestroyWindow(hWnd);
    EXPECT_EQ(nullptr, GetAnimateWndRegistry().GetAnimateWnd(hWnd));
    EXPECT_EQ(count - 1, GetAnimateWndRegistry().GetCount());
}

TEST_F(AnimateTarget, SnapshotOfALayeredTargetIsItsOwnRenderingShownOverIt) {
    Make(true);
    // Shown faintly, as the folder window is before it opens: the snapshot
    // holds the per-pixel rendering, not the window's constant alpha.
    target->SetAlpha(1);
    // Gives the reference picture: the constant alpha of 1 travels beside the pixels in the blend
    // settings and does not change them.
    CLayerdWindow::RepaintLayered(Layered());
    std::vector<LayeredCall> own = CallsFor(hWnd);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(1, own.back().blend.SourceConstantAlpha);
    const std::vector<DWORD> rendering = own.back().pixels;

    ASSERT_EQ(S_OK, popup->BeginSnapshot(target, 77));
    std::vector<LayeredCall> shown = CallsFor(popup->m_hWnd);
    ASSERT_EQ(1u, shown.size());
    const LayeredCall& c = shown[0];
    EXPECT_EQ(200, c.dest.x);
    EXPECT_EQ(150, c.dest.y);
    EXPECT_EQ(120, c.size.cx);
    EXPECT_EQ(80, c.size.cy);
    EXPECT_EQ(77, c.blend.SourceConstantAlpha);
    EXPECT_EQ(AC_SRC_ALPHA, c.blend.AlphaFormat);
    EXPECT_EQ(static_cast<DWORD>(ULW_ALPHA), c.flags);
    ASSERT_EQ(rendering.size(), c.pixels.size());
    EXPECT_EQ(rendering, c.pixels);
    // The part covers 30 x 20 from the corner, so (5, 5) lies in it and (60, 60) on the root. The
    // top byte is the pixel's alpha.
    EXPECT_EQ(255u, c.Pixel(5, 5) >> 24);    // the opaque part
    EXPECT_EQ(200u, c.Pixel(60, 60) >> 24);  // the translucent root
    EXPECT_TRUE(IsWindowVisible(popup->m_hWnd));
    EXPECT_EQ(target, popup->GetTarget());
}

TEST_F(AnimateTarget, SnapshotOfAPlainTargetIsWhatItPaints) {
    Make(false);
    ASSERT_EQ(S_OK, popup->BeginSnapshot(target, 255));
    std::vector<LayeredCall> shown = CallsFor(popup->m_hWnd);
    ASSERT_EQ(1u, shown.size());
    // The part's colour is RGB(10, 20, 30). A pixel has blue in its lowest byte where RGB() has
    // red, so the expected value is written in reverse; the mask drops the alpha byte.
    EXPECT_EQ(RGB(30, 20, 10), shown[0].Pixel(5, 5) & 0xFFFFFF);  // B, G, R in memory
    EXPECT_NE(shown[0].Pixel(5, 5), shown[0].Pixel(60, 60));
}

TEST_F(AnimateTarget, SnapshotWithoutATargetWindowLeavesThePopUpAsItWas) {
    Make(true);
    EXPECT_EQ(E_FAIL, popup->BeginSnapshot(nullptr, 255));
    ASSERT_EQ(S_OK, popup->BeginSnapshot(target, 255));
    // The same handle after the failed call shows that the old snapshot was not replaced.
    const HBITMAP held = popup->GetSnapshotBitmap();
    CLayerdWindow* unshown = new CLayerdWindow();  // never created
    unshown->AddRef();
    EXPECT_EQ(E_FAIL, popup->BeginSnapshot(unshown, 255));
    unshown->Release();
    EXPECT_EQ(held, popup->GetSnapshotBitmap());
    EXPECT_TRUE(IsWindowVisible(popup->m_hWnd));
}

TEST_F(AnimateTarget, OpeningZoomPlaysFifteenFramesThenGivesTheTargetItsAlpha) {
    Make(true);
    target->SetAlpha(1);
    CLayerdWindow::RepaintLayered(Layered());
    ASSERT_EQ(S_OK, popup->BeginSnapshot(target, 0));
    const std::vector<DWORD> snapshot = CallsFor(popup->m_hWnd).back().pixels;
    LayeredCalls().clear();

    // Grows from the target's centre, 200 + 120 / 2 = 260 and 150 + 80 / 2 = 190, to its full
    // rect. Place and size start slowly, with the square of the time, while the alpha of 38 at t =
    // 30 agrees with a linear 255 * 30 / 200 = 38.25. The left edge is cut after the subtraction:
    // 260 - 2.7 = 257.3 gives 257.
    popup->Animate(260, 190, 0, 0, 0, 0, 0, 200, 150, 0, 0, 120, 80, 255);
    EXPECT_EQ(std::vector<DWORD>(15, 15), g_sleeps);
    // The first frame is a point and the second 1 x 0: they show nothing;
    // from the third (t = 30) on each frame is put on the screen.
    std::vector<LayeredCall> frames = CallsFor(popup->m_hWnd);
    ASSERT_EQ(13u, frames.size());
    EXPECT_EQ(257, frames[0].dest.x);  // 260 - 60 * 900 / 20000
    EXPECT_EQ(5, frames[0].size.cx);   // 120 * 900 / 20000
    EXPECT_EQ(3, frames[0].size.cy);   // 80 * 900 / 20000
    EXPECT_EQ(38, frames[0].blend.SourceConstantAlpha);
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_LE(frames[i].dest.x, frames[i - 1].dest.x) << i;
        EXPECT_GE(frames[i].size.cx, frames[i - 1].size.cx) << i;
        EXPECT_GE(frames[i].blend.SourceConstantAlpha, frames[i - 1].blend.SourceConstantAlpha);
    }
    const LayeredCall& last = frames.back();
    EXPECT_EQ(200, last.dest.x);
    EXPECT_EQ(150, last.dest.y);
    EXPECT_EQ(120, last.size.cx);
    EXPECT_EQ(80, last.size.cy);
    EXPECT_EQ(255, last.blend.SourceConstantAlpha);
    EXPECT_EQ(snapshot, last.pixels);  // full size: the snapshot itself
    // Then the target shows itself at the end alpha and the pop-up goes.
    EXPECT_EQ(255, target->GetAlpha());
    std::vector<LayeredCall> repaint = CallsFor(hWnd);
    ASSERT_FALSE(repaint.empty());
    EXPECT_EQ(255, repaint.back().blend.SourceConstantAlpha);
    EXPECT_FALSE(IsWindowVisible(popup->m_hWnd));
    EXPECT_EQ(0, popup->GetRemainingFrames());
}

TEST_F(AnimateTarget, EndAlphaZeroHidesThePopUpAndLeavesTheTargetOtherwiseTheTargetTakesIt) {
    // With end alpha 0 the target keeps the 245 it had and is not redrawn. Otherwise it starts at
    // 1, so the 245 found afterwards must come from Animate.
    struct Case {
        int endAlpha;
        int targetAlpha;
        bool targetRepainted;
    } cases[] = {{0, 245, false}, {245, 245, true}};
    Make(true);
    for (const Case& c : cases) {
        target->SetAlpha(c.endAlpha == 0 ? 245 : 1);
        // Runs pending messages before the log is cleared, so that a repaint caused by SetAlpha is
        // not counted as Animate's.
        Pump();
        ASSERT_EQ(S_OK, popup->BeginSnapshot(target, 245));
        LayeredCalls().clear();
        g_sleeps.clear();
        popup->Animate(200, 150, 0, 0, 120, 80, 245, 260, 190, 0, 0, c.endAlpha ? 120 : 0,
                       c.endAlpha ? 80 : 0, c.endAlpha);
        EXPECT_EQ(15u, g_sleeps.size());
        EXPECT_FALSE(IsWindowVisible(popup->m_hWnd)) << c.endAlpha;
        EXPECT_EQ(c.targetAlpha, target->GetAlpha()) << c.endAlpha;
        EXPECT_EQ(c.targetRepainted, !CallsFor(hWnd).empty()) << c.endAlpha;
    }
}

TEST_F(AnimateTarget, MessagesPlayTheNextFrameAndFinishWithANoticeToTheTarget) {
    Make(true);
    ASSERT_EQ(S_OK, popup->BeginSnapshot(target, 255));
    popup->SetStartValues({200, 150, 0, 0, 120, 80, 255});
    popup->SetEndValues({200, 150, 0, 0, 60, 40, 200});
    popup->BuildFrames();
    // SendMessage returns after the frame has been played: one of 15 is used and 14 remain.
    // Finishing does not need them played; it goes straight to the end alpha of 200.
    SendMessageW(popup->m_hWnd, CAnimateWnd::kPlayNextMessage, 0, 0);
    EXPECT_EQ(14, popup->GetRemainingFrames());
    target->SetAlpha(1);
    SendMessageW(popup->m_hWnd, CAnimateWnd::kFinishMessage, 0, 0);
    EXPECT_EQ(200, target->GetAlpha());
    MSG m;
    // The notice waits in the target's queue. wParam is 1 for a nonzero end alpha and 0 for zero;
    // PM_REMOVE keeps this one from being found again below.
    ASSERT_TRUE(PeekMessageW(&m, hWnd, CAnimateWnd::kFinishedMessage, CAnimateWnd::kFinishedMessage,
                             PM_REMOVE));
    EXPECT_EQ(1u, m.wParam);

    // New end values are enough for the finish message; the frames are not built again.
    popup->SetEndValues({200, 150, 0, 0, 0, 0, 0});
    SendMessageW(popup->m_hWnd, CAnimateWnd::kFinishMessage, 0, 0);
    ASSERT_TRUE(PeekMessageW(&m, hWnd, CAnimateWnd::kFinishedMessage, CAnimateWnd::kFinishedMessage,
                             PM_REMOVE));
    EXPECT_EQ(0u, m.wParam);
}
