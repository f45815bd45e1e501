#include "AcceWindowFixture.h"
#include "LayeredCallLog.h"

using namespace accetest;

namespace {

COLORREF ColourOf(DWORD pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

struct TextPixels {
    int count = 0;        // pixels in the rectangle unlike its background
    int transparent = 0;  // of those, how many came out less than opaque
};

TextPixels Scan(const LayeredCall& call, const RECT& rc, COLORREF background) {
    TextPixels out;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            const DWORD p = call.Pixel(x, y);
            if (ColourOf(p) == background) continue;
            ++out.count;
            if ((p >> 24) != 255) ++out.transparent;
        }
    return out;
}

}  // namespace

TEST_F(AcceWindowTest, CaptionAndButtonTextAreOpaqueOverATransparentWindow) {
    LayeredCalls().clear();
    SetUpdateLayeredWindowFn(&RecordingUpdate);
    ASSERT_TRUE(Build());
    wnd->GetBar()->SetPos(0.0f, nullptr);  // the caption over the bar's background only
    wnd->Show();
    Pump();
    SetUpdateLayeredWindowFn(nullptr);
    const LayeredCall* call = nullptr;
    for (const LayeredCall& c : LayeredCalls())
        if (c.hwnd == Hwnd()) call = &c;
    ASSERT_NE(nullptr, call);
    ASSERT_EQ(300, call->size.cx);
    ASSERT_EQ(140, call->size.cy);

    // Below the folded strip the window is see-through.
    EXPECT_EQ(0u, call->Pixel(150, 100) >> 24);
    EXPECT_EQ(0u, call->Pixel(2, 2) >> 24);

    const TextPixels caption = Scan(*call, wnd->GetBar()->GetAbsRect(), kBarBack);
    EXPECT_GT(caption.count, 10);
    EXPECT_EQ(0, caption.transparent);
    const TextPixels button = Scan(*call, wnd->GetButton()->GetAbsRect(), kButtonBack);
    EXPECT_GT(button.count, 5);
    EXPECT_EQ(0, button.transparent);
    // The mask is painted with the texts off and leaves them on afterwards.
    EXPECT_EQ(1, wnd->GetBar()->IsTextDrawEnabled());
    EXPECT_TRUE(wnd->GetButton()->m_drawText);
}
