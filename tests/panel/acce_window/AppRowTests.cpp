#include "AcceWindowFixture.h"
// After windows.h.
#include <commctrl.h>
#include "ControlTestSupport.h"
#include "draw/XDraw.h"
#include "draw/ZenpaImage.h"
#include "text/XText.h"

using namespace accetest;

namespace {

// The rows of the unfolded list, laid out in a shown window.
class AppRowTest : public AcceWindowTest {
protected:
    void SetUp() override {
        AcceWindowTest::SetUp();
        Items({{4, L"Alpha", nullptr, FALSE}, {5, L"Beta", nullptr, FALSE}});
        ASSERT_TRUE(Build());
        wnd->Show();
        Unfold();
        Pump();
        rows = Rows();
        ASSERT_EQ(2u, rows.size());
        box = rows[0]->GetCheckBox();
        log.Watch(box, {CXAppCheckBox::kCheckChangedEvent});
        env.manager.calls.clear();
    }
    POINT Centre(CXFrame* frame) {
        const RECT rc = frame->GetScreenRect();
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // A press and release as the window delivers them, the cursor at each.
    void PressRelease(CXAppCheckBox* target, POINT down, POINT up) {
        BOOL handled = FALSE;
        SetCursorPos(down.x, down.y);
        target->OnMessage(target, WM_LBUTTONDOWN, MK_LBUTTON, 0, &handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(CXButton::kDown, target->GetButton()->GetState());
        handled = FALSE;
        SetCursorPos(up.x, up.y);
        target->OnMessage(target, WM_LBUTTONUP, 0, 0, &handled);
        EXPECT_TRUE(handled);
    }
    void ClickInside(CXAppCheckBox* target) {
        const POINT at = Centre(target);
        PressRelease(target, at, at);
    }
    std::wstring HintText(HWND hint) {
        wchar_t text[128] = L"";
        TOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        tool.lpszText = text;
        if (!SendMessageW(hint, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool))) return L"?";
        return text;
    }

    std::vector<CXAppDockPanel*> rows;
    CXAppCheckBox* box = nullptr;
    EventLog log;
};

}  // namespace

TEST_F(AppRowTest, RowsBuildTheirCheckBoxWithTheSkinImages) {
    EXPECT_EQ(XDOCK_LEFT, box->GetDockType());
    EXPECT_TRUE(SameRect(RECT{10, 2, 0, 0}, box->GetMargin()));
    EXPECT_EQ(230, box->GetRect().right - box->GetRect().left);
    EXPECT_TRUE(box->IsAutoHeight());
    const RECT cuts[CXAppCheckBox::kImageCount] = {{36, 0, 54, 18}, {54, 0, 72, 18},
                                                   {54, 0, 72, 18}, {0, 0, 18, 18},
                                                   {18, 0, 36, 18}, {18, 0, 36, 18}};
    for (int i = 0; i < CXAppCheckBox::kImageCount; ++i) {
        CZenpaImage* image = QueryElement<CZenpaImage>(box->GetImage(i));
        ASSERT_NE(nullptr, image) << i;
        EXPECT_NE(nullptr, image->GetBitmap()) << i;
        EXPECT_TRUE(SameRect(cuts[i], image->GetCutRect())) << i;
        image->Release();
    }
    // Unchecked: the button wears the unchecked triple.
    for (int state = 0; state < 3; ++state)
        EXPECT_EQ(box->GetImage(CXAppCheckBox::kUnCheckNormal + state),
                  box->GetButton()->GetStateBackground(state));
    EXPECT_EQ(CXStatic::kTextFormat, box->GetLabel()->GetTextDrawable()->GetFormat());
    EXPECT_EQ(RGB(255, 255, 255), box->GetLabel()->GetNormalColor());
    EXPECT_EQ(&env.manager, rows[0]->GetManager());
}

TEST_F(AppRowTest, RadioClicksFlipAndEachChangeMarksTheItem) {
    ASSERT_EQ(1, box->IsRadio());
    ClickInside(box);
    EXPECT_EQ(1, box->GetCheck());
    EXPECT_EQ(CXButton::kOn, box->GetButton()->GetState());
    for (int state = 0; state < 3; ++state)
        EXPECT_EQ(box->GetImage(CXAppCheckBox::kCheckNormal + state),
                  box->GetButton()->GetStateBackground(state));
    ClickInside(box);
    EXPECT_EQ(0, box->GetCheck());
    ASSERT_EQ((std::vector<int>{100, 100}), log.Ids());
    EXPECT_EQ(0, log.events[0].param);
    EXPECT_EQ((std::vector<std::wstring>{L"SetMarked(4,1)", L"SetMarked(4,0)"}), env.manager.calls);

    // Without "Radio" a checked box ignores clicks; an unchecked one ticks.
    box->SetRadio(0);
    ClickInside(box);
    EXPECT_EQ(1, box->GetCheck());
    ClickInside(box);
    ClickInside(box);
    EXPECT_EQ(1, box->GetCheck());
    EXPECT_EQ(3u, log.events.size());
    EXPECT_EQ(3u, env.manager.calls.size());
}

TEST_F(AppRowTest, ReleaseOutsideOnlyResetsTheButton) {
    const RECT rc = box->GetScreenRect();
    PressRelease(box, Centre(box), POINT{rc.right + 40, rc.bottom + 40});
    EXPECT_EQ(0, box->GetCheck());
    EXPECT_EQ(CXButton::kNormal, box->GetButton()->GetState());
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(env.manager.calls.empty());
}

TEST_F(AppRowTest, AClickThroughTheWindowTicksTheRow) {
    const POINT label = Centre(box->GetLabel());
    const RECT wndRect = [&] {
        RECT r;
        GetWindowRect(Hwnd(), &r);
        return r;
    }();
    const int x = label.x - wndRect.left, y = label.y - wndRect.top;
    MouseAt(Hwnd(), WM_MOUSEMOVE, x, y);
    EXPECT_EQ(CXButton::kOn, box->GetButton()->GetState());
    MouseAt(Hwnd(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    MouseAt(Hwnd(), WM_LBUTTONUP, x, y);
    EXPECT_EQ(1, box->GetCheck());
    EXPECT_EQ((std::vector<std::wstring>{L"SetMarked(4,1)"}), env.manager.calls);
    EXPECT_TRUE(wnd->HasSelection());
}

TEST_F(AppRowTest, CheckAttributeIsTrueOnlyForTrueAndSetCheckChangesOnlyOnAChange) {
    struct Row {
        const wchar_t* text;
        int checked;
    };
    const Row table[] = {{L"true", 1}, {L"True", 0}, {L"1", 0}, {L"true", 1}, {L"", 0}};
    for (const Row& row : table) {
        XAttributeMap map;
        map.SetText("Check", row.text);
        box->SetAttribute(&map);
        EXPECT_EQ(row.checked, box->GetCheck()) << row.text;
    }
    XAttributeMap radio;
    radio.SetText("Radio", L"yes");
    box->SetAttribute(&radio);
    EXPECT_EQ(0, box->IsRadio());
    radio.SetText("Radio", L"true");
    box->SetAttribute(&radio);
    EXPECT_EQ(1, box->IsRadio());

    // The same state again leaves the button's images alone.
    box->SetCheck(0);
    CXDraw* mark = new SizedFill(18, 18, RGB(1, 2, 3));
    mark->AddRef();
    box->GetButton()->SetStateBackground(0, mark);
    box->SetCheck(0);
    EXPECT_EQ(mark, box->GetButton()->GetStateBackground(0));
    box->SetCheck(1);
    EXPECT_EQ(box->GetImage(CXAppCheckBox::kCheckNormal), box->GetButton()->GetStateBackground(0));
    mark->Release();
    EXPECT_TRUE(log.events.empty());  // no attribute or SetCheck fires
    EXPECT_TRUE(env.manager.calls.empty());
}

TEST_F(AppRowTest, ImageSettersBeforeAParentKeepNothing) {
    CXAppCheckBox* loose = new CXAppCheckBox;
    loose->AddRef();
    CXDraw* image = new SizedFill(18, 18, RGB(9, 9, 9));
    image->AddRef();
    loose->SetCheckNormal(image);
    loose->SetUnCheckNormal(image);
    loose->SetText(L"x");
    EXPECT_EQ(1u, image->GetRefCount());
    for (int i = 0; i < CXAppCheckBox::kImageCount; ++i) EXPECT_EQ(nullptr, loose->GetImage(i));
    EXPECT_EQ(nullptr, loose->GetButton());

    loose->SetParent(nullptr);
    ASSERT_NE(nullptr, loose->GetButton());
    loose->SetUnCheckOn(image);  // the current state's image goes straight on
    EXPECT_EQ(image, loose->GetButton()->GetStateBackground(1));
    loose->SetCheckOn(image);
    EXPECT_EQ(image, loose->GetImage(CXAppCheckBox::kCheckOn));
    EXPECT_EQ(4u, image->GetRefCount());  // the test's, two slots, the button's
    loose->Release();
    EXPECT_EQ(1u, image->GetRefCount());
    image->Release();
}

TEST_F(AppRowTest, TheFirstTickEverShowsTheRememberBalloonOnce) {
    ASSERT_EQ(L"<absent>", OptionText(L"Quenly", L"AppCheckSelected"));
    ClickInside(box);
    HWND hint = rows[0]->GetHintWindow();
    ASSERT_NE(nullptr, hint);
    ASSERT_TRUE(IsWindow(hint));
    wchar_t className[64] = L"";
    GetClassNameW(hint, className, 64);
    EXPECT_STREQ(L"tooltips_class32", className);
    EXPECT_EQ(0x43u, DWORD(GetWindowLongW(hint, GWL_STYLE)) & 0x43u);
    EXPECT_EQ(L"每次勾选结果下次打开还会被记住哦！", HintText(hint));
    EXPECT_EQ(L"1", OptionText(L"Quenly", L"AppCheckSelected"));

    // A clear, or a tick once one is on record, shows none.
    ClickInside(box);
    EXPECT_EQ(hint, rows[0]->GetHintWindow());
    CXAppCheckBox* other = rows[1]->GetCheckBox();
    ClickInside(other);
    EXPECT_EQ(1, other->GetCheck());
    EXPECT_EQ(nullptr, rows[1]->GetHintWindow());
}

TEST_F(AppRowTest, TheBalloonGoesWithTheRowHiddenRefilledOrDestroyed) {
    enum How { kHidden, kRefilled, kDestroyed };
    for (How how : {kHidden, kRefilled, kDestroyed}) {
        env.WriteOption(L"Quenly", L"AppCheckSelected", L"0");
        Pump();  // rows built anew are laid out
        rows = Rows();
        box = rows[0]->GetCheckBox();
        box->SetCheck(0);
        ClickInside(box);
        HWND hint = rows[0]->GetHintWindow();
        ASSERT_TRUE(IsWindow(hint)) << how;
        if (how == kHidden) {
            wnd->HideList();  // the list frame hides, and the rows with it
            EXPECT_FALSE(IsWindow(hint));
            EXPECT_EQ(nullptr, rows[0]->GetHintWindow());
            Unfold();
        } else if (how == kRefilled) {
            CXAppDockPanel* old = rows[0];
            old->AddRef();  // held elsewhere, the row still drops it
            wnd->FillAppList();
            EXPECT_FALSE(IsWindow(hint));
            EXPECT_EQ(nullptr, old->GetHintWindow());
            EXPECT_EQ(2u, Rows().size());
            old->Release();
        } else {
            CXAppDockPanel* loose = rows[0];
            loose->AddRef();
            wnd->GetAppList()->RemoveAllFrames();
            EXPECT_TRUE(IsWindow(hint));  // still a row somewhere
            loose->Release();
            EXPECT_FALSE(IsWindow(hint));
        }
    }
}
