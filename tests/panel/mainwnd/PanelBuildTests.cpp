// The panel built by the window factory from the default skin: its parts,
// its background, its first page, and the skin's promises (size, caption
// band, container, images, menus).
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <string>

#include "AcceClasses.h"
#include "OneKeyAcceWnd.h"
#include "PanelFixture.h"
#include "builder/ClassRegistry.h"
#include "controls/XTabCtrl.h"
#include "draw/ZenpaImage.h"
#include "mainwnd/PanelHitTest.h"
#include "menu/MenuStore.h"
#include "singletons/Singletons.h"
#include "skin/SkinMgr.h"
#include "text/XText.h"
#include "window/XWindow.h"

using namespace paneltest;

namespace {

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

bool HasBitmap(CXDraw* draw) {
    CZenpaImage* image = dynamic_cast<CZenpaImage*>(draw);
    return image && image->GetBitmap();
}

void ForEachFrame(CXFrame* frame, const std::function<void(CXFrame*)>& visit) {
    if (!frame) return;
    visit(frame);
    for (int i = 0; i < frame->GetFrameCount(); ++i) ForEachFrame(frame->GetFrame(i), visit);
}

// Relative luminance of an sRGB colour, for contrast ratios.
double Luminance(BYTE r, BYTE g, BYTE b) {
    auto channel = [](BYTE v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

// The colour at the middle of a package bitmap (32 bits, premultiplied,
// opaque there).
COLORREF MiddleColour(HBITMAP bitmap) {
    DIBSECTION dib = {};
    if (GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits)
        return CLR_INVALID;
    const BYTE* row = static_cast<const BYTE*>(dib.dsBm.bmBits) +
                      static_cast<size_t>(dib.dsBm.bmHeight / 2) * dib.dsBm.bmWidthBytes;
    const BYTE* px = row + (dib.dsBm.bmWidth / 2) * 4;
    return RGB(px[2], px[1], px[0]);
}

double Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(GetRValue(a), GetGValue(a), GetBValue(a));
    const double lb = Luminance(GetRValue(b), GetGValue(b), GetBValue(b));
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(PanelBuild, FromTheDefaultSkinWithItsPartsBoundAndTheFirstPage) {
    TestPageCreators creators({1});
    NotifyCounter initRsd(L"OnInitRSD");
    NotifyCounter setEdit(L"OnSetEdit", true);
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    HWND hwnd = f.PanelHwnd();
    ASSERT_TRUE(IsWindow(hwnd));

    wchar_t className[64] = L"";
    GetClassNameW(hwnd, className, 64);
    EXPECT_STREQ(L"ZQOrvaneWnd", className);
    EXPECT_EQ(static_cast<IInnerWnd*>(f.panel), GetWndMgr()->FindWnd(L"zqorvanewnd"));
    EXPECT_FALSE(IsWindowVisible(hwnd)) << "built hidden";
    EXPECT_EQ(DWORD(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              DWORD(GetWindowLongW(hwnd, GWL_EXSTYLE)) &
                  (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    EXPECT_EQ(std::vector<int>{static_cast<int>(reinterpret_cast<INT_PTR>(hwnd))}, initRsd.values);

    for (const wchar_t* name :
         {L"BackgroundFrame", L"ButtonOption", L"ButtonEdit", L"BtnShutDown", L"BtnLock", L"BtnNet",
          L"BtnControl", L"BtnSrcShot", L"Container", L"TabCtrlMain", L"TabApp", L"TabUrl"})
        EXPECT_NE(nullptr, f.Part(name)) << Narrow(name);
    EXPECT_EQ(nullptr, f.Part(L"ButtonSkin")) << "the skin picker has no window class";
    EXPECT_EQ(f.Part(L"Container"), f.panel->GetContainer());
    EXPECT_EQ(f.Part(L"TabCtrlMain"), static_cast<CXFrame*>(f.panel->GetTabCtrl()));

    // The skin manager's background, stretched, on the background frame.
    CZenpaImage* current = GetSkinMgr()->GetCurrentBackground();
    ASSERT_NE(nullptr, current);
    ASSERT_NE(nullptr, current->GetBitmap());
    CZenpaImage* shown = dynamic_cast<CZenpaImage*>(f.panel->GetBackgroundFrame()->GetBackground());
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(current->GetBitmap(), shown->GetBitmap());
    EXPECT_EQ(CZenpaImage::kStretch, shown->GetDrawType());

    // The first tab is selected and its page built with the panel.
    EXPECT_EQ(0, f.panel->GetTabCtrl()->GetSelectedIndex());
    EXPECT_EQ(1, f.SelectedData());
    EXPECT_EQ(1, PagesCreated()[1]);
    CXFrame* page = f.panel->GetCurrentPage();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(f.panel->GetContainer(), page->GetParentFrame());
    EXPECT_EQ(4, page->GetDockType());
    EXPECT_TRUE(page->IsOwnVisible());
    EXPECT_EQ(1u, f.panel->GetPageCache().size());
    EXPECT_EQ(std::vector<int>{0}, setEdit.values) << "the new page takes the edit mode, off";

    // Tab texts are 19 high from Vista on (Wine reports Windows 7 here).
    CXTabCtrl* tabs = f.panel->GetTabCtrl();
    for (int i = 0; i < tabs->GetFrameCount(); ++i) {
        CXTabItem* tab = dynamic_cast<CXTabItem*>(tabs->GetFrame(i));
        ASSERT_NE(nullptr, tab);
        EXPECT_EQ(19, tab->GetTextFont()->GetFont()->GetHeight()) << i;
    }
}

// A second request finds the panel; the acceleration pop-up is built with
// it, owned by it and hidden until the panel shows.
TEST(PanelBuild, BuiltOnceWithTheAccelerationPopup) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    EXPECT_EQ(static_cast<IInnerWnd*>(f.panel),
              GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQOrvaneWnd", nullptr));
    IInnerWnd* acce = GetWndMgr()->FindWnd(L"ZQOneKeyAcceWnd");
    ASSERT_NE(nullptr, acce);
    EXPECT_EQ(f.PanelHwnd(), GetWindow(acce->GetHWnd(), GW_OWNER));
    EXPECT_FALSE(acce->IsVisible());
    EXPECT_EQ(3, GetWndMgr()->GetCount());  // the button, the panel, its pop-up
}

namespace {

// An acceleration pop-up whose window refuses to be created, as one over a
// skin without its usage bar does.
class RefusingAcceWnd : public COneKeyAcceWnd {
public:
    BEGIN_MSG_MAP(RefusingAcceWnd)
    MESSAGE_HANDLER(WM_CREATE, OnRefuse)
    CHAIN_MSG_MAP(COneKeyAcceWnd)
    END_MSG_MAP()

private:
    LRESULT OnRefuse(UINT, WPARAM, LPARAM, BOOL&) { return -1; }
};

}  // namespace

// Without its pop-up the panel is built, shows and hides all the same, and
// asks for the pop-up again each time it shows.
TEST(PanelBuild, GoesOnWithoutTheAccelerationPopup) {
    RegisterClassesOnce();
    RegisterElementClass("COneKeyAcceWnd", CreateElementOfClass<RefusingAcceWnd>);
    {
        PanelFixture f;
        ASSERT_NE(nullptr, f.panel);
        EXPECT_EQ(nullptr, GetWndMgr()->FindWnd(L"ZQOneKeyAcceWnd"));
        EXPECT_EQ(2, GetWndMgr()->GetCount());  // the button and the panel
        EXPECT_EQ(1, f.panel->Show());
        EXPECT_TRUE(f.PanelVisible());
        EXPECT_EQ(nullptr, GetWndMgr()->FindWnd(L"ZQOneKeyAcceWnd"));
        EXPECT_EQ(1, f.panel->Hide());
        EXPECT_FALSE(f.PanelVisible());

        // Once the pop-up can be built again, the next Show brings it.
        RegisterAcceClasses();
        EXPECT_EQ(1, f.panel->Show());
        IInnerWnd* acce = GetWndMgr()->FindWnd(L"ZQOneKeyAcceWnd");
        ASSERT_NE(nullptr, acce);
        EXPECT_TRUE(acce->IsVisible());
        f.panel->Hide();
    }
    RegisterAcceClasses();
}

TEST(PanelSkin, SizeCaptionBandAndContainer) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    RECT rc;
    GetWindowRect(f.PanelHwnd(), &rc);
    EXPECT_EQ(678, rc.right - rc.left) << "the sliding windows meet the panel's edges";
    const RECT client = {0, 0, rc.right - rc.left, rc.bottom - rc.top};

    // Nothing that takes a click lies where the panel is dragged.
    int clickable = 0;
    ForEachFrame(f.panel->GetRootFrame(), [&](CXFrame* frame) {
        if (!dynamic_cast<CXButton*>(frame) || !frame->IsVisible()) return;
        ++clickable;
        const RECT r = frame->GetAbsRect();
        for (POINT p :
             {POINT{r.left, r.top}, POINT{r.right - 1, r.top}, POINT{r.left, r.bottom - 1},
              POINT{r.right - 1, r.bottom - 1}, POINT{(r.left + r.right) / 2, r.top}})
            EXPECT_EQ(HTCLIENT, PanelHitTest(p, client))
                << Narrow(frame->GetName()) << " at " << p.x << "," << p.y;
        EXPECT_TRUE(r.top >= 34 || r.left >= 500) << Narrow(frame->GetName());
    });
    EXPECT_GE(clickable, 11);  // seven buttons and four tabs

    // Five columns of 86-pixel tiles with their gaps, three rows with the
    // page dots below.
    CXFrame* container = f.panel->GetContainer();
    ASSERT_NE(nullptr, container);
    EXPECT_GE(container->GetWidth(), 464);
    EXPECT_LE(container->GetWidth(), 555);
    EXPECT_GE(container->GetHeight(), 340);
    const RECT c = container->GetAbsRect();
    EXPECT_GE(c.top, 34);
    EXPECT_LE(c.right, client.right);
    EXPECT_LE(c.bottom, client.bottom);

    // "TabUrl" is the last tab and hidden by the skin.
    CXTabCtrl* tabs = f.panel->GetTabCtrl();
    ASSERT_GT(tabs->GetFrameCount(), 1);
    EXPECT_EQ(f.Part(L"TabUrl"), tabs->GetFrame(tabs->GetFrameCount() - 1));
    EXPECT_FALSE(f.Part(L"TabUrl")->IsOwnVisible());
    EXPECT_EQ(f.Part(L"TabApp"), tabs->GetFrame(0));
    for (int i = 0; i < tabs->GetFrameCount(); ++i) {
        const int data = tabs->GetFrame(i)->GetData();
        EXPECT_TRUE(data >= 1 && data <= 5) << i;
    }
}

// Every image the panel's description names is in the package: buttons and
// tabs have their normal, hover and pressed pictures, the tools an icon.
TEST(PanelSkin, EveryNamedImageLoads) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    int buttons = 0;
    ForEachFrame(f.panel->GetRootFrame(), [&](CXFrame* frame) {
        const std::string name = Narrow(frame->GetName());
        if (frame->GetBackground()) {
            EXPECT_TRUE(HasBitmap(frame->GetBackground())) << name;
        }
        CXButton* button = dynamic_cast<CXButton*>(frame);
        if (!button) return;
        ++buttons;
        for (int state = CXButton::kNormal; state <= CXButton::kDown; ++state)
            EXPECT_TRUE(HasBitmap(button->GetStateBackground(state))) << name << " state " << state;
        EXPECT_NE(button->GetStateBackground(CXButton::kNormal),
                  button->GetStateBackground(CXButton::kOn))
            << name;
        if (name.compare(0, 3, "Btn") == 0) {
            EXPECT_TRUE(HasBitmap(button->GetStateIcon(CXButton::kNormal))) << name;
            EXPECT_FALSE(button->GetStateText(CXButton::kNormal).empty()) << name;
        }
    });
    EXPECT_EQ(12, buttons);  // seven buttons, five tabs
}

// The panel's menus: the shutdown rows in order with their icons, the
// option rows, and backgrounds dark enough for the menu's blue text.
TEST(PanelSkin, MenusForTheShutdownAndOptionButtons) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    MenuDesc shutDown, option;
    ASSERT_TRUE(FindMenuDesc(GetSkinMenuMap(), L"XNBShutDown", shutDown));
    ASSERT_TRUE(FindMenuDesc(GetSkinMenuMap(), L"XNBOption", option));
    const int shutDownIds[] = {10032, 10033, 10034, 10035};
    ASSERT_EQ(4u, shutDown.items.size());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shutDownIds[i], shutDown.items[i].id);
        EXPECT_FALSE(shutDown.items[i].text.empty());
        EXPECT_TRUE(shutDown.items[i].enabled);
        EXPECT_TRUE(shutDown.items[i].icon && shutDown.items[i].icon->GetBitmap()) << i;
    }
    const int optionIds[] = {10012, 10013, 10014, 10021, 10022, 10023};
    ASSERT_EQ(6u, option.items.size());
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(optionIds[i], option.items[i].id);

    for (const MenuDesc* menu : {&shutDown, &option}) {
        ASSERT_TRUE(menu->background && menu->background->GetBitmap());
        ASSERT_TRUE(menu->itemBackground && menu->itemBackground->GetBitmap());
        for (HBITMAP bitmap : {menu->background->GetBitmap(), menu->itemBackground->GetBitmap()}) {
            const COLORREF under = MiddleColour(bitmap);
            ASSERT_NE(CLR_INVALID, under);
            EXPECT_GE(Contrast(under, RGB(62, 160, 248)), 3.5)
                << "menu text on " << std::hex << under;
        }
    }
}
