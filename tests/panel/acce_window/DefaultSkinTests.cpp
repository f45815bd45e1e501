// The acceleration pop-up as the program's own skin package describes it.
#include "AcceWindowFixture.h"
#include "LayeredCallLog.h"
#include "PanelClasses.h"
#include "builder/XmlBuilder.h"
#include "controls/XTabCtrl.h"
#include "draw/ZenpaImage.h"
#include "resource/AutoArray.h"

using namespace accetest;

namespace {

template <class T>
bool QueryElementIs(CXFrame* frame) {
    T* t = QueryElement<T>(frame);
    if (t) t->Release();
    return t != nullptr;
}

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
        {L"\\UnitedBkg\\checkbox.png", 72, 18},
        {L"\\UnitedBkg\\icon_default16.png", 16, 16},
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

TEST_F(DefaultSkinTest, EveryPartIsFoundAndTheWindowStandsBesideThePanel) {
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

    // The hint's text lies on its opaque plate.
    CToolTipExWnd* hint = wnd->GetHint();
    ASSERT_NE(nullptr, hint);
    ASSERT_NE(nullptr, hint->GetTipText());
    LayeredCalls().clear();
    SetUpdateLayeredWindowFn(&RecordingUpdate);
    hint->ShowTip();
    SetUpdateLayeredWindowFn(nullptr);
    const LayeredCall* tip = nullptr;
    for (const LayeredCall& c : LayeredCalls())
        if (c.hwnd == hint->m_hWnd) tip = &c;
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(0, SeeThrough(*tip, hint->GetTipText(), 0, 0));
    hint->HideTip();
}

namespace {

// Every button, tab strip and check box of the panel's description, with
// its rectangle in the panel's coordinates (rectangles are relative to the
// parent; a tab strip stands for the tabs it lays out).
void CollectControls(CXFrame* frame, POINT origin,
                     std::vector<std::pair<std::wstring, RECT>>* out) {
    const RECT rc = frame->GetRect();
    RECT abs = rc;
    OffsetRect(&abs, origin.x, origin.y);
    const bool control = QueryElementIs<CXButton>(frame) || QueryElementIs<CXTabCtrl>(frame) ||
                         QueryElementIs<CXCheckBox>(frame);
    if (!frame->IsOwnVisible()) return;
    if (control) {
        out->push_back({frame->GetName(), abs});
        if (QueryElementIs<CXTabCtrl>(frame)) return;
    }
    for (int i = 0; i < frame->GetFrameCount(); ++i)
        if (CXFrame* child = frame->GetFrame(i))
            CollectControls(child, POINT{abs.left, abs.top}, out);
}

}  // namespace

TEST_F(DefaultSkinTest, TheStripHidesNoControlOfThePanel) {
    RegisterPanelClasses();
    CXElement* element = nullptr;
    LoadElementFromFile(L"\\MainWnd.xml", "MainWnd", &element, L"");
    CXWindow* mainWnd = QueryElement<CXWindow>(element);
    if (element) element->Release();
    ASSERT_NE(nullptr, mainWnd);
    std::vector<std::pair<std::wstring, RECT>> controls;
    ASSERT_NE(nullptr, mainWnd->GetRootFrame());
    CollectControls(mainWnd->GetRootFrame(), POINT{0, 0}, &controls);
    EXPECT_GE(controls.size(), 8u);  // the panel's buttons and its tab strip

    ASSERT_TRUE(Build());
    const RECT create = wnd->GetCreateRect();
    const RECT strip = {COneKeyAcceWnd::kPanelOffsetX, 0,
                        COneKeyAcceWnd::kPanelOffsetX + create.right - create.left,
                        create.bottom - create.top};
    const RECT panelRect = mainWnd->GetCreateRect();
    for (const auto& control : controls) {
        RECT overlap;
        EXPECT_FALSE(IntersectRect(&overlap, &strip, &control.second))
            << std::string(control.first.begin(), control.first.end());
    }
    // Unfolded, the list stays inside the panel.
    EXPECT_LE(strip.right, panelRect.right - panelRect.left);
    EXPECT_LE(strip.bottom + COneKeyAcceWnd::kListExtraHeight, panelRect.bottom - panelRect.top);
    mainWnd->Release();
}
