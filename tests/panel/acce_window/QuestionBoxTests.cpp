// The desktop-menu question in the program's own message box, answered by a
// click on its buttons while its modal loop runs, under a watchdog.
#include "AcceWindowFixture.h"
#include "ModalWatchdog.h"
#include "msgbox/LayerdMessageBox.h"

using namespace accetest;

namespace {

const wchar_t kBoxClass[] = L"ZQLayeredMsgbox";

// Which button the next box gets clicked, and what was seen of it.
bool g_clickOk = true;
int g_clicks = 0;
std::wstring g_text, g_caption;
HWND g_owner = nullptr;

void CALLBACK AnswerTheBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowW(kBoxClass, nullptr);
    if (!box || !IsWindowVisible(box) || g_clicks) return;
    auto* wnd = dynamic_cast<CLayerdMessageBox*>(wl::CWindowImpl::FromHandle(box));
    if (!wnd) return;
    CXButton* button = g_clickOk ? wnd->GetOkButton() : wnd->GetCancelButton();
    if (!button || !wnd->GetMessageText()) return;
    wnd->GetMessageText()->GetText(&g_text);
    if (wnd->GetCaptionText()) wnd->GetCaptionText()->GetText(&g_caption);
    g_owner = GetWindow(box, GW_OWNER);
    ++g_clicks;
    const RECT rc = button->GetAbsRect();
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    MouseAt(box, WM_MOUSEMOVE, x, y);
    MouseAt(box, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    MouseAt(box, WM_LBUTTONUP, x, y);
}

class QuestionBoxTest : public AcceWindowTest {
protected:
    void SetUp() override {
        AcceWindowTest::SetUp();
        ASSERT_EQ(S_OK, GetResourcePackage(L"")->Open(QL_DEFAULT_SKIN));
        SetAcceQuestionFn(nullptr);  // the program's own message box
        ASSERT_TRUE(Build());
        wnd->Show();
        env.manager.DeliverHeld();
        wnd->GetClearMemBox()->SetCheck(1);
        Pump();
    }
    // One acceleration to the end of its rise, the box answered meanwhile.
    void AccelerateAnswering(bool ok) {
        g_clickOk = ok;
        g_clicks = 0;
        g_owner = nullptr;
        Click();
        RunFall();
        env.manager.DeliverHeld();
        ModalWatchdog watchdog(kBoxClass);
        UINT_PTR timer = SetTimer(nullptr, 0, 30, &AnswerTheBox);
        RunRise();  // its end asks the question
        KillTimer(nullptr, timer);
        EXPECT_FALSE(watchdog.Fired()) << "the box was still open at the time limit";
        Pump();
    }
};

}  // namespace

TEST_F(QuestionBoxTest, OkAddsTheDesktopMenuAndTheQuestionNeverComesAgain) {
    env.WriteOption(L"Quenly", L"DesktopAcceTips", L"1");
    AccelerateAnswering(true);
    EXPECT_EQ(1, g_clicks);
    EXPECT_EQ(L"是否将一键加速添加到桌面右键菜单？", g_text);
    EXPECT_EQ(L"Tavrin", g_caption);
    EXPECT_EQ(panel, g_owner);
    EXPECT_EQ(L"1", OptionText(L"Quenly", L"DesktopAcceSwitch"));
    EXPECT_EQ(L"0", OptionText(L"Quenly", L"DesktopAcceTips"));
    EXPECT_EQ(CXButton::kNormal, wnd->GetButton()->GetState());
    EXPECT_EQ(nullptr, FindWindowW(kBoxClass, nullptr));

    AccelerateAnswering(true);
    EXPECT_EQ(0, g_clicks);  // no box this time
}

TEST_F(QuestionBoxTest, CancelLeavesTheSwitchOff) {
    env.WriteOption(L"Quenly", L"DesktopAcceTips", L"1");
    env.WriteOption(L"Quenly", L"DesktopAcceSwitch", L"0");
    AccelerateAnswering(false);
    EXPECT_EQ(1, g_clicks);
    EXPECT_EQ(L"0", OptionText(L"Quenly", L"DesktopAcceSwitch"));
    EXPECT_EQ(L"0", OptionText(L"Quenly", L"DesktopAcceTips"));
    EXPECT_EQ(nullptr, FindWindowW(kBoxClass, nullptr));
}
