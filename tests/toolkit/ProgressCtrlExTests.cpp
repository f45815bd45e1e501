/*
 * Tests the progress bar that writes its percentage to a separate static and can draw a text over
 * itself. SetPos clamps the position and updates the static the bar holds; Paint calls the
 * preparation hook, then draws the filled part of the fore image and, if enabled, the text.
 * Reference counts are checked along the way, because the bar shares the static and the image with
 * its caller.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "builder/ClassRegistry.h"
#include "controls/XProgressCtrlEx.h"
#include "draw/XBrush.h"
#include "draw/ZenpaImage.h"
#include "statictext/XStatic.h"
#include "text/XText.h"

namespace {

const COLORREF kFore = RGB(0, 160, 220);

// A 4 x 4 opaque image of one colour, stretched when drawn.
CZenpaImage* SolidImage(COLORREF color) {
    const uint32_t pixel =
        0xFF000000 | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    HBITMAP bmp = fixtures::MakeBitmap(4, 4, 32, [&](int, int) { return pixel; });
    CZenpaImage* image = new CZenpaImage;
    image->AddRef();
    image->SetBitmap(bmp);
    image->SetDrawType(CZenpaImage::kStretch);
    return image;
}

// Records the rectangle handed to the preparation hook and what the fore
// image had drawn by then.
class PreparedBar : public CXProgressCtrlEx {
public:
    HRESULT PrepareForeImage(int l, int t, int r, int b) override {
        prepared.push_back(RECT{l, t, r, b});
        return S_OK;
    }
    std::vector<RECT> prepared;
};

}  // namespace

TEST(ProgressExTest, PercentGoesToTheHeldStaticAlsoWhenLaterCallsPassNone) {
    RegisterToolkitElementClasses();
    CXElement* e = nullptr;
    ASSERT_EQ(S_OK, CreateElementByClassName("CXProgressCtrlEx", &e, nullptr, L""));
    CXProgressCtrlEx* bar = QueryElement<CXProgressCtrlEx>(e);
    ASSERT_NE(nullptr, bar);
    // QueryElement added a reference of its own, so bar stays valid after this and is released
    // separately at the end.
    e->Release();
    EXPECT_EQ(0.0f, bar->GetPos());
    EXPECT_EQ(1, bar->IsTextDrawEnabled());
    bar->SetPos(0.4f, nullptr);  // no static yet: nothing to write
    EXPECT_EQ(nullptr, bar->GetPercentStatic());
    CXStatic* first = new CXStatic;
    first->AddRef();
    bar->SetPos(0.7f, first);
    // 0.7f lies slightly below 0.7 and the percentage is cut, not rounded, so the text says 69.
    EXPECT_EQ(L"69%", first->Text());
    // One reference is the test's, the other the bar's. Passing nullptr later keeps this static in
    // use; only another static replaces it.
    EXPECT_EQ(2u, first->GetRefCount());
    bar->SetPos(1.7f, nullptr);
    EXPECT_EQ(1.0f, bar->GetPos());
    EXPECT_EQ(L"100%", first->Text());
    CXStatic* second = new CXStatic;
    second->AddRef();
    bar->SetPos(-0.2f, second);
    EXPECT_EQ(0.0f, bar->GetPos());
    EXPECT_EQ(L"0%", second->Text());
    EXPECT_EQ(L"100%", first->Text());
    EXPECT_EQ(1u, first->GetRefCount());  // the old one was let go
    bar->Release();
    EXPECT_EQ(1u, second->GetRefCount());
    first->Release();
    second->Release();
}

TEST(ProgressExTest, PaintPreparesThenDrawsTheFilledPartAndTheTextWhenEnabled) {
    PreparedBar* bar = new PreparedBar;
    bar->AddRef();
    CZenpaImage* image = SolidImage(kFore);
    bar->SetForeImage(image);
    image->Release();
    fixtures::Canvas canvas(120, 20, 0);
    bar->SetPos(0.5f, nullptr);
    bar->Paint(canvas.Dc(), 10, 2, 109, 18);
    ASSERT_EQ(1u, bar->prepared.size());
    EXPECT_TRUE(SameRect(RECT{10, 2, 109, 18}, bar->prepared[0]));
    // The bar is 109 - 10 = 99 wide and half of it is cut to 49, so the fill covers 10 to 58 and
    // 59 is the first pixel left alone.
    EXPECT_EQ(kFore, canvas.Color(58, 10));
    EXPECT_EQ(0u, canvas.Color(59, 10));
    canvas.Fill(0);
    bar->SetPos(0.0f, nullptr);
    bar->Paint(canvas.Dc(), 10, 2, 109, 18);
    EXPECT_EQ(2u, bar->prepared.size());  // prepared even with nothing to fill
    EXPECT_EQ(0u, canvas.Color(10, 10));

    CXText* text = new CXText;
    text->SetText(L"WWWWWW");
    text->GetFont()->SetHeight(-16);
    // The bar takes over the text drawable, which the test does not release. It has to be
    // installed before SetAttribute, since TextColor goes to the drawable present at that moment.
    bar->SetTextDraw(text);
    XAttributeMap map;
    map.SetText("TextColor", L"255,0,0");
    bar->SetAttribute(&map);
    EXPECT_EQ(RGB(255, 0, 0), text->GetColor());
    const RECT all = {0, 0, 120, 20};
    bar->Paint(canvas.Dc(), 0, 0, 120, 20);
    EXPECT_GT(canvas.Count(all, RGB(255, 0, 0)), 10);
    canvas.Fill(0);
    bar->EnableTextDraw(0);
    bar->Paint(canvas.Dc(), 0, 0, 120, 20);
    EXPECT_EQ(0, canvas.Count(all, RGB(255, 0, 0)));
    bar->Release();
}

TEST(ProgressExTest, AttributesNeedAnImageAndAnInstalledTextDrawable) {
    // Lives on the stack, so it must not be handed to code that would release its last reference.
    CXProgressCtrlEx bar;
    XAttributeMap map;
    map["ProgressImage"].SetObject(new CXBrush);  // a drawable but no image
    map.SetText("TextColor", L"1,2,3");
    EXPECT_EQ(S_OK, bar.SetAttribute(&map));
    EXPECT_EQ(nullptr, bar.GetForeImage());
    // A TextColor without a text drawable is skipped and does not create one.
    EXPECT_EQ(nullptr, bar.GetTextDraw());
    CZenpaImage* image = SolidImage(kFore);
    map["ProgressImage"].SetObject(image);
    bar.SetAttribute(&map);
    EXPECT_EQ(image, bar.GetForeImage());
    // Gives up only the test's reference, after the comparison; the bar still uses the image.
    image->Release();
    bar.SetText(L"Usage:");
    EXPECT_EQ(L"Usage:", bar.GetText());
    EXPECT_EQ(E_FAIL, bar.SetAttribute(nullptr));
}
