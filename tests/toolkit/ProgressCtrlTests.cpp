/*
 * Tests the plain progress bar: clamping of the position, the percentage text, the width of the
 * filled part, painting over the background, and creation from attributes or XML. Paint turns the
 * stored position into a pixel width and hands the fore drawable that rectangle, which SizedFill
 * records, so both the call and the resulting pixels can be checked.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ControlTestSupport.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "controls/XProgressCtrl.h"
#include "draw/XBrush.h"
#include "tinyxml.h"

namespace {

const COLORREF kFore = RGB(0, 180, 60), kBack = RGB(40, 40, 40);

// The caller must release the bar. *fore is only borrowed: the map's reference ends with this
// function, the bar's is the one left, and the pointer dies with the bar or when another drawable
// replaces it.
CXProgressCtrl* BarWithFore(SizedFill** fore) {
    CXProgressCtrl* bar = new CXProgressCtrl;
    bar->AddRef();
    *fore = new SizedFill(1, 1, kFore);
    XAttributeMap map;
    map["ProgressImage"].SetObject(*fore);
    bar->SetAttribute(&map);
    return bar;
}

}  // namespace

TEST(ProgressTest, PositionsAreClampedAndThePercentTruncates) {
    // The value 0.7f is about 0.69999999, so 100 times it is just under 70 and is cut to 69.
    // Rounding that product to float before cutting would already give 70.
    struct Case {
        float in, stored;
        const wchar_t* text;
    } cases[] = {{1.7f, 1.0f, L"100%"},    {-0.2f, 0.0f, L"0%"}, {0.7f, 0.7f, L"69%"},
                 {0.999f, 0.999f, L"99%"}, {0.5f, 0.5f, L"50%"}, {1.0f, 1.0f, L"100%"}};
    for (const auto& c : cases) {
        CXProgressCtrl bar;
        EXPECT_EQ(S_OK, bar.SetPos(c.in));
        EXPECT_EQ(c.stored, bar.GetPos()) << c.in;
        EXPECT_EQ(c.text, FormatProgressPercent(bar.GetPos())) << c.in;
    }
    CXProgressCtrl bar;
    // NaN compares false with any bound, so comparing against 0 and 1 alone could let it through;
    // it has to end up as 0.
    bar.SetPos(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(0.0f, bar.GetPos());
    EXPECT_EQ(0.0f, CXProgressCtrl().GetPos());
    EXPECT_TRUE(bar.IsLayoutDirty());  // a new position asks for a relayout
}

TEST(ProgressTest, FilledWidthTruncates) {
    // Half of 99 is 49.5, and the half pixel is dropped.
    EXPECT_EQ(49, ProgressFilledWidth(99, 0.5f));
    EXPECT_EQ(0, ProgressFilledWidth(99, 0.0f));
    EXPECT_EQ(99, ProgressFilledWidth(99, 1.0f));
    EXPECT_EQ(69, ProgressFilledWidth(100, 0.7f));
}

TEST(ProgressTest, PaintFillsTheLeftPartOverTheBackground) {
    SizedFill* fore = nullptr;
    CXProgressCtrl* bar = BarWithFore(&fore);
    CXBrush* back = new CXBrush;
    back->SetColor(kBack);
    bar->SetBackground(back);
    fixtures::Canvas canvas(120, 20, 0);
    bar->SetPos(0.5f);
    bar->Paint(canvas.Dc(), 10, 2, 109, 18);  // 99 wide
    ASSERT_EQ(1u, fore->draws.size());
    // 10 + 49 = 59 is the right edge, which is exclusive: pixel 58 has the fore colour and 59
    // shows the background.
    EXPECT_TRUE(SameRect(RECT{10, 2, 59, 18}, fore->draws[0]));
    EXPECT_EQ(kFore, canvas.Color(58, 10));
    EXPECT_EQ(kBack, canvas.Color(59, 10));
    EXPECT_EQ(kBack, canvas.Color(108, 17));
    EXPECT_EQ(0u, canvas.Color(5, 10));
    // Nothing filled, nothing drawn.
    fore->draws.clear();
    canvas.Fill(0);
    bar->SetPos(-0.2f);
    bar->Paint(canvas.Dc(), 10, 2, 109, 18);
    // At width 0 the drawable is not called at all, rather than called with an empty rectangle.
    EXPECT_TRUE(fore->draws.empty());
    EXPECT_EQ(kBack, canvas.Color(10, 10));
    bar->SetPos(3.0f);
    bar->Paint(canvas.Dc(), 10, 2, 109, 18);
    EXPECT_EQ(kFore, canvas.Color(108, 17));
    bar->Release();
}

TEST(ProgressTest, ProgressImageMustBeADrawableAndXmlBuildsTheBar) {
    SizedFill* fore = nullptr;
    CXProgressCtrl* bar = BarWithFore(&fore);
    EXPECT_EQ(fore, bar->GetForeDrawable());
    XAttributeMap map;
    map["ProgressImage"].SetObject(new CXFrame);  // no drawable: ignored
    bar->SetAttribute(&map);
    EXPECT_EQ(fore, bar->GetForeDrawable());
    EXPECT_EQ(E_FAIL, bar->SetAttribute(nullptr));
    map.clear();
    // The bar alone holds the drawable here, so the refused frame neither replaced it nor changed
    // its count.
    EXPECT_EQ(1u, fore->GetRefCount());
    bar->Release();

    // The class names in the XML can be created only once they are registered.
    RegisterToolkitElementClasses();
    TiXmlDocument doc;
    doc.Parse(
        "<CXProgressCtrl Rect=\"0,0,80,6\"><Properties><ProgressImage><CXBrush/>"
        "</ProgressImage></Properties></CXProgressCtrl>");
    CXElement* e = nullptr;
    CreateElementFromXml(doc.RootElement(), &e, nullptr, L"");
    ASSERT_NE(nullptr, e);
    CXProgressCtrl* built = QueryElement<CXProgressCtrl>(e);
    ASSERT_NE(nullptr, built);
    EXPECT_NE(nullptr, dynamic_cast<CXBrush*>(built->GetForeDrawable()));
    EXPECT_EQ(80, built->GetWidth());
    // Both pointers refer to the same bar and carry one reference each, from the builder and from
    // QueryElement, so both are released.
    built->Release();
    e->Release();
}
