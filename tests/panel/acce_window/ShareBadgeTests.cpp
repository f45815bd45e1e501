/*
 * Checks that the acceleration classes can be created by name from a skin, and that a share badge
 * built from a small skin finds its parts and loads its digit images.
 */
#include "AcceWindowFixture.h"
#include "OneKeyShareWnd.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "draw/ZenpaImage.h"

using namespace accetest;

TEST_F(AcceWindowTest, EveryAccelerationClassIsRegisteredByName) {
    // The skin builder creates elements from these class names, so a missing registration would
    // leave the element unbuilt.
    for (const char* name : {"COneKeyAcceWnd", "CXAppCheckBox", "CXAppDockPanel",
                             "CXProgressCtrlAC", "CToolTipExWnd", "COneKeyShareWnd"})
        EXPECT_TRUE(IsElementClassRegistered(name)) << name;
}

TEST_F(AcceWindowTest, ShareBadgeHoldsItsPartsAndTwoDigitImages) {
    // The part fetched as kNumUnit is found under the element name NumUint, so that spelling has
    // to stay the same in skins and code.
    skin.Write(L"OnekeyAcce\\Share.xml",
               "<Skin><COneKeyShareWnd Name=\"Share\" Rect=\"0,0,120,60\"><Children>"
               "<CXDockPanel><Children><CXFrame Name=\"NumDecade\" Rect=\"0,0,20,23\"/>"
               "<CXFrame Name=\"NumUint\" Rect=\"20,0,40,23\"/><CXStatic Name=\"TipCount\"/>"
               "</Children></CXDockPanel></Children></COneKeyShareWnd></Skin>");
    CXElement* element = nullptr;
    LoadElementFromFile(L"\\OnekeyAcce\\Share.xml", "Share", &element, L"");
    COneKeyShareWnd* badge = QueryElement<COneKeyShareWnd>(element);
    ASSERT_NE(nullptr, badge);
    // The query gave badge its own reference, so the loader's can go; the Release at the end drops
    // the badge's.
    element->Release();
    const RECT rc = badge->GetCreateRect();
    ASSERT_NE(nullptr, badge->Create(nullptr, &rc, nullptr, WS_POPUP, 0x80088));
    EXPECT_NE(nullptr, badge->GetPart(COneKeyShareWnd::kNumDecade));
    EXPECT_NE(nullptr, badge->GetPart(COneKeyShareWnd::kNumUnit));
    EXPECT_NE(nullptr, badge->GetPart(COneKeyShareWnd::kTipCount));
    EXPECT_EQ(nullptr, badge->GetPart(COneKeyShareWnd::kTipMem));  // not in this skin
    for (int i = 0; i < 2; ++i) {
        CZenpaImage* digit = badge->GetDigitImage(i);
        ASSERT_NE(nullptr, digit);
        EXPECT_NE(nullptr, digit->GetBitmap());
        EXPECT_EQ(CZenpaImage::kUnscaled, digit->GetDrawType());
        // The cut is 20 by 23, the same size as each digit frame in the skin above, which suits an
        // unscaled image.
        EXPECT_EQ(20, digit->GetCutRect().right - digit->GetCutRect().left);
        EXPECT_EQ(23, digit->GetCutRect().bottom - digit->GetCutRect().top);
    }
    // Nothing attaches the digits to the parts.
    EXPECT_EQ(nullptr, badge->GetPart(COneKeyShareWnd::kNumDecade)->GetBackground());
    EXPECT_EQ(HTCLIENT, SendMessageW(badge->m_hWnd, WM_NCHITTEST, 0, 0));
    EXPECT_FALSE(IsWindowVisible(badge->m_hWnd));
    badge->Release();
}
