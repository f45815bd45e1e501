// The acceleration pop-up as the program's own skin package describes it.
#include "AcceWindowFixture.h"
#include "LayeredCallLog.h"
#include "draw/ZenpaImage.h"
#include "resource/AutoArray.h"

using namespace accetest;

namespace {

class DefaultSkinTest : public AcceWindowTest {
protected:
    void SetUp() override {
        AcceWindowTest::SetUp();
        // Over the fixture package: the program's own.
        ASSERT_EQ(S_OK, GetResourcePackage(L"")->Open(QL_DEFAULT_SKIN));
    }
    void TearDown() override {
        SetUpdateLayeredWindowFn(nullptr);
        AcceWindowTest::TearDown();
    }
    // The last rendering of the window.
    const LayeredCall* Render() {
        LayeredCalls().clear();
        SetUpdateLayeredWindowFn(&RecordingUpdate);
        wnd->UpdateLayered();
        SetUpdateLayeredWindowFn(nullptr);
        for (const LayeredCall& c : LayeredCalls())
            if (c.hwnd == Hwnd()) return &c;
        return nullptr;
    }
    // Pixels inside the frame's rectangle, less an inset, that are not
    // opaque (text over them would show holes).
    int SeeThrough(const LayeredCall& call, CXFrame* frame, int insetX, int insetY) {
        RECT rc = frame->GetAbsRect();
        InflateRect(&rc, -insetX, -insetY);
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if ((call.Pixel(x, y) >> 24) != 255) ++n;
        return n;
    }
    CXFrame* Part(const wchar_t* name) {
        CXFrame* found = nullptr;
        wnd->GetRootFrame()->FindFrameByName(name, &found);
        if (found) found->Release();  // the tree keeps it
        return found;
    }
};

}  // namespace

TEST_F(DefaultSkinTest, EveryImageTheWindowNamesIsInThePackage) {
    const wchar_t* const files[] = {
        L"\\OnekeyAcce\\OneKeyAcce.xml",
        L"\\OnekeyAcce\\ToolTipEx.xml",
        L"\\OnekeyAcce\\progress_fore_green.png",
        L"\\OnekeyAcce\\progress_fore_yellow.png",
        L"\\OnekeyAcce\\progress_fore_blue.png",
        L"\\OnekeyAcce\\progress_fore_red.png",
        L"\\OnekeyAcce\\IconNum.png",
        L"\\UnitedBkg\\bkg_popup.png",
    };
    for (const wchar_t* file : files) {
        CXAutoArray<unsigned char> bytes;
        EXPECT_GT(GetResourcePackage(L"")->ReadFileBytes(file, bytes), 0)
            << std::string(file, file + wcslen(file));
    }
    struct Image {
        const wchar_t* file;
        int width, height;
    };
    const Image images[] = {
        {L"\\OnekeyAcce\\progress_fore_green.png", 90, 16},
        {L"\\OnekeyAcce\\progress_fore_yellow.png", 90, 16},
        {L"\\OnekeyAcce\\progress_fore_blue.png", 90, 16},
        {L"\\OnekeyAcce\\progress_fore_red.png", 90, 16},
        {L"\\OnekeyAcce\\IconNum.png", 200, 23},
        {L"\\UnitedBkg\\bkg_popup.png", 90, 90},
    };
    for (const Image& image : images) {
        HBITMAP bitmap = GetResourcePackage(L"")->GetImage(image.file);
        ASSERT_NE(nullptr, bitmap) << std::string(image.file, image.file + wcslen(image.file));
        BITMAP bm = {};
        GetObjectW(bitmap, sizeof(bm), &bm);
        EXPECT_EQ(image.width, bm.bmWidth);
        EXPECT_EQ(image.height, bm.bmHeight);
        EXPECT_EQ(32, bm.bmBitsPixel);
    }
}

TEST_F(DefaultSkinTest, TheStripSitsInThePanelsCaptionBandAndTheListInsideThePanel) {
    ASSERT_TRUE(Build());
    for (CXFrame* part :
         {static_cast<CXFrame*>(wnd->GetButton()), wnd->GetAppList(),
          static_cast<CXFrame*>(wnd->GetBar()), static_cast<CXFrame*>(wnd->GetProgText()),
          static_cast<CXFrame*>(wnd->GetClearMemBox()), static_cast<CXFrame*>(wnd->GetAppInfo()),
          wnd->GetTitleBar(), wnd->GetBottomBar(), wnd->GetInstructionBar(), wnd->GetScrollFrame()})
        EXPECT_NE(nullptr, part);
    ASSERT_NE(nullptr, wnd->GetHint());
    EXPECT_NE(nullptr, wnd->GetListBackground()->GetBitmap());
    for (int c = 0; c < CXProgressCtrlAC::kColourCount; ++c)
        EXPECT_NE(nullptr, wnd->GetBar()->GetColourImage(c)->GetBitmap());

    // The panel is 678 x 440; its title ends at x 300, its edit button
    // starts at 596 and its tabs at y 40.
    const RECT strip = wnd->GetCreateRect();
    EXPECT_GE(310 + strip.left, 300);
    EXPECT_LE(310 + strip.right, 596);
    EXPECT_LE(strip.bottom, 40);
    EXPECT_LE(strip.bottom + COneKeyAcceWnd::kListExtraHeight, 440);
    wnd->Show();
    RECT rc;
    GetWindowRect(Hwnd(), &rc);
    EXPECT_EQ(100 + 310, rc.left);
    EXPECT_EQ(120, rc.top);
    EXPECT_LE(rc.right, 100 + 678);
}

TEST_F(DefaultSkinTest, EveryTextLiesOnOpaquePixelsFoldedAndUnfolded) {
    Items({{0, L"Alpha", nullptr, FALSE},
           {1, L"Beta", nullptr, TRUE},
           {2, L"Gamma", nullptr, FALSE}});
    ASSERT_TRUE(Build());
    wnd->Show();
    env.manager.usage = 45.0;
    env.manager.DeliverHeld();
    Pump();
    const LayeredCall* folded = Render();
    ASSERT_NE(nullptr, folded);
    // The bar's and the button's rounded ends may be see-through; where the
    // texts lie they are not.
    EXPECT_EQ(0, SeeThrough(*folded, wnd->GetBar(), 8, 1));
    EXPECT_EQ(0, SeeThrough(*folded, wnd->GetProgText(), 0, 0));
    EXPECT_EQ(0, SeeThrough(*folded, wnd->GetClearMemBox()->GetLabel(), 0, 0));
    EXPECT_EQ(0, SeeThrough(*folded, wnd->GetButton(), 5, 2));
    // Below the strip the folded window lets the panel show.
    EXPECT_EQ(0u, folded->Pixel(150, 80) >> 24);

    Unfold();
    Pump();
    const LayeredCall* unfolded = Render();
    ASSERT_NE(nullptr, unfolded);
    EXPECT_EQ(0, SeeThrough(*unfolded, wnd->GetAppInfo(), 0, 0));
    ASSERT_NE(nullptr, Part(L"Instruction"));
    EXPECT_EQ(0, SeeThrough(*unfolded, Part(L"Instruction"), 0, 0));
    const std::vector<CXAppDockPanel*> rows = Rows();
    ASSERT_EQ(3u, rows.size());
    // The rows the view shows (the third is scrolled out of it).
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(0, SeeThrough(*unfolded, rows[i]->GetCheckBox()->GetLabel(), 0, 0)) << i;
    EXPECT_EQ(255u, unfolded->Pixel(150, 80) >> 24);  // the list's own background
}
