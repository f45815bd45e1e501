#include "AcceWindowFixture.h"
#include "LastUsage.h"

using namespace accetest;

namespace {

class AcceFlowTest : public AcceWindowTest {
protected:
    void SetUp() override {
        AcceWindowTest::SetUp();
        Items({{0, L"Alpha", nullptr, FALSE}, {1, L"Beta", nullptr, FALSE}});
        env.manager.usage = 60.0;
        ASSERT_TRUE(Build());
        wnd->Show();
        env.manager.DeliverHeld();  // the reports after Start and Show
        Pump();
        env.manager.calls.clear();
    }
    void TickRow(int row) {
        Unfold();
        Rows().at(row)->GetCheckBox()->Toggle();
        env.manager.calls.clear();
    }
    void CheckClearMem(int on) {
        wnd->GetClearMemBox()->SetCheck(on);
        Pump();  // the box's posted event hands the state on
        env.manager.calls.clear();
    }
    std::wstring DelMsgText(const NotifyRecorder& recorder, size_t i) {
        return reinterpret_cast<const wchar_t*>(static_cast<INT_PTR>(recorder.params.at(i)));
    }
};

}  // namespace

TEST_F(AcceFlowTest, ReportsShowTheUsageAndTheClearMemorySetting) {
    EXPECT_FLOAT_EQ(0.6f, GetLastUsageFraction());
    EXPECT_FLOAT_EQ(0.6f, wnd->GetBar()->GetPos());
    EXPECT_EQ(L"60%", wnd->GetProgText()->Text());
    EXPECT_EQ(wnd->GetBar()->GetColourImage(CXProgressCtrlAC::kBlue),
              wnd->GetBar()->GetForeImage());
    EXPECT_EQ(0, wnd->GetClearMemBox()->GetCheck());

    env.manager.usage = 82.5;
    env.manager.clearMem = TRUE;
    EXPECT_EQ(1, env.manager.handler->OnUsageChanged());
    EXPECT_EQ(L"82%", wnd->GetProgText()->Text());
    EXPECT_EQ(wnd->GetBar()->GetColourImage(CXProgressCtrlAC::kRed), wnd->GetBar()->GetForeImage());
    EXPECT_EQ(1, wnd->GetClearMemBox()->GetCheck());
    Pump();
    // The box's change goes back to the component as its setting.
    EXPECT_EQ((std::vector<std::wstring>{L"SetClearMem(1)"}), env.manager.calls);
    // A user's clear reaches it the same way.
    env.manager.calls.clear();
    wnd->GetClearMemBox()->Toggle();
    Pump();
    EXPECT_EQ((std::vector<std::wstring>{L"SetClearMem(0)"}), env.manager.calls);
}

TEST_F(AcceFlowTest, ClickWithNothingTickedUnfoldsTheListWithTheHint) {
    NotifyRecorder delMsg(L"OnDelMsg");
    Click();
    EXPECT_TRUE(wnd->IsListShown());
    ASSERT_NE(nullptr, wnd->GetHint());
    EXPECT_TRUE(wnd->GetHint()->IsTipShown());
    EXPECT_TRUE(IsWindowVisible(wnd->GetHint()->m_hWnd));
    EXPECT_EQ((std::vector<UINT>{2000}),
              TimerPeriods(wnd->GetHint()->m_hWnd, CToolTipExWnd::kHideTimer));
    RECT hint, acce;
    GetWindowRect(wnd->GetHint()->m_hWnd, &hint);
    GetWindowRect(Hwnd(), &acce);
    EXPECT_EQ(acce.left + 4, hint.left);
    EXPECT_EQ(acce.top + 20, hint.top);
    EXPECT_EQ(160, hint.right - hint.left);
    EXPECT_FALSE(env.manager.Called(L"Accelerate"));
    EXPECT_FALSE(wnd->GetBar()->IsAnimating());
    EXPECT_TRUE(delMsg.params.empty());

    // Two seconds later the hint goes; folding the list takes it too.
    SendMessageW(wnd->GetHint()->m_hWnd, WM_TIMER, CToolTipExWnd::kHideTimer, 0);
    EXPECT_FALSE(wnd->GetHint()->IsTipShown());
    EXPECT_FALSE(IsWindowVisible(wnd->GetHint()->m_hWnd));
    wnd->GetHint()->ShowTip();
    wnd->HideList();
    EXPECT_FALSE(wnd->GetHint()->IsTipShown());
}

TEST_F(AcceFlowTest, HintStaysWhileThePointerRestsOnIt) {
    Click();
    CToolTipExWnd* hint = wnd->GetHint();
    ASSERT_TRUE(hint->IsTipShown());
    RECT rc;
    GetWindowRect(hint->m_hWnd, &rc);
    SetCursorPos(rc.left + 5, rc.top + 5);
    SendMessageW(hint->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(hint->IsHovered());
    // The two-second timer was killed: a late tick still hides, but none
    // comes. Leaving hides it at once.
    SendMessageW(hint->m_hWnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(hint->IsTipShown());
    EXPECT_FALSE(hint->IsHovered());
    hint->ShowTip();
    EXPECT_EQ(0, SendMessageW(hint->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0));
    EXPECT_FALSE(hint->IsTipShown());
    EXPECT_EQ(HTCLIENT, SendMessageW(hint->m_hWnd, WM_NCHITTEST, 0, 0));
}

TEST_F(AcceFlowTest, ClickWithTheClearMemoryBoxAloneAccelerates) {
    CheckClearMem(1);
    NotifyRecorder delMsg(L"OnDelMsg");
    Click();
    EXPECT_EQ((std::vector<std::wstring>{L"OnListClosed", L"Accelerate"}), env.manager.calls);
    EXPECT_EQ(CXButton::kPushed, wnd->GetButton()->GetState());
    EXPECT_FALSE(wnd->IsListShown());
    EXPECT_TRUE(wnd->GetBar()->IsFalling());
    ASSERT_EQ(1u, delMsg.params.size());
    EXPECT_EQ(L"一键加速", DelMsgText(delMsg, 0));
}

TEST_F(AcceFlowTest, ClickWithRowsTickedAcceleratesWhateverTheClearMemoryBoxSays) {
    TickRow(1);
    wnd->HideList();
    ASSERT_EQ(0, wnd->GetClearMemBox()->GetCheck());
    ASSERT_TRUE(wnd->HasSelection());
    Click();
    EXPECT_EQ((std::vector<std::wstring>{L"OnListClosed", L"Accelerate"}), env.manager.calls);
    EXPECT_TRUE(wnd->GetBar()->IsFalling());
}

TEST_F(AcceFlowTest, ClickIsIgnoredWhileAnimatingOrUnderAModalWindowOrFileDialog) {
    CheckClearMem(1);
    NotifyRecorder delMsg(L"OnDelMsg");
    {
        ModalStandIn modal;
        Click();
    }
    GetFileDialogOpenFlag() = 1;
    Click();
    GetFileDialogOpenFlag() = 0;
    EXPECT_TRUE(env.manager.calls.empty());
    EXPECT_FALSE(wnd->GetBar()->IsAnimating());

    Click();
    EXPECT_EQ(1, env.manager.Calls(L"Accelerate"));
    Click();  // falling
    RunFall();
    Click();  // between fall and rise
    EXPECT_EQ(1, env.manager.Calls(L"Accelerate"));
    EXPECT_EQ(1u, delMsg.params.size());
}

TEST_F(AcceFlowTest, OneAccelerationFallsRefreshesRisesAndResetsTheButton) {
    CheckClearMem(1);
    Click();
    EXPECT_FLOAT_EQ(0.6f, wnd->GetBar()->GetTarget());
    env.manager.calls.clear();
    env.manager.held.clear();
    RunFall();
    EXPECT_EQ(0.0f, wnd->GetBar()->GetPos());
    EXPECT_EQ((std::vector<std::wstring>{L"Refresh"}), env.manager.calls);  // event 111
    // The component reports the lower usage: the bar rises to it.
    env.manager.usage = 36.0;
    env.manager.DeliverHeld();
    EXPECT_FLOAT_EQ(0.36f, GetLastUsageFraction());
    EXPECT_TRUE(wnd->GetBar()->IsRising());
    EXPECT_FLOAT_EQ(0.36f, wnd->GetBar()->GetTarget());
    EXPECT_EQ(CXButton::kPushed, wnd->GetButton()->GetState());
    RunRise();
    EXPECT_FALSE(wnd->GetBar()->IsAnimating());
    EXPECT_FLOAT_EQ(0.36f, wnd->GetBar()->GetPos());
    EXPECT_EQ(L"36%", wnd->GetProgText()->Text());
    EXPECT_EQ(CXButton::kNormal, wnd->GetButton()->GetState());  // event 112
    EXPECT_TRUE(QuestionCalls().empty());                        // DesktopAcceTips is not set
}

TEST_F(AcceFlowTest, AReportMidRiseLowersTheTargetButNeverRaisesIt) {
    CheckClearMem(1);
    Click();
    RunFall();
    env.manager.usage = 40.0;
    env.manager.DeliverHeld();
    for (int i = 0; i < 5; ++i) TickBar(CXProgressCtrlAC::kRiseTimer);
    ASSERT_TRUE(wnd->GetBar()->IsRising());
    // Higher than the last fraction: the target stays.
    env.manager.usage = 55.0;
    env.manager.handler->OnListReady();
    EXPECT_FLOAT_EQ(0.4f, GetLastUsageFraction());
    EXPECT_FLOAT_EQ(0.4f, wnd->GetBar()->GetTarget());
    EXPECT_TRUE(wnd->GetBar()->IsRising());
    // Lower: the target follows it down.
    env.manager.usage = 30.0;
    env.manager.handler->OnUsageChanged();
    EXPECT_FLOAT_EQ(0.3f, GetLastUsageFraction());
    EXPECT_FLOAT_EQ(0.3f, wnd->GetBar()->GetTarget());
    RunRise();
    EXPECT_FLOAT_EQ(0.3f, wnd->GetBar()->GetPos());
    // A report while the bar still falls changes the target, not the fall.
    Click();
    env.manager.usage = 10.0;
    env.manager.handler->OnUsageChanged();
    EXPECT_TRUE(wnd->GetBar()->IsFalling());
    EXPECT_FALSE(wnd->GetBar()->IsRising());
    EXPECT_FLOAT_EQ(0.1f, GetLastUsageFraction());
}

TEST_F(AcceFlowTest, AWithheldReportLeavesTheBarWaitingUntilHide) {
    env.manager.mode = FakeProcessManager::kWithheld;
    CheckClearMem(1);
    Click();
    RunFall();
    ASSERT_TRUE(wnd->GetBar()->IsAnimating());
    env.manager.calls.clear();
    // The refresh timers ask nothing while the bar waits.
    SendMessageW(Hwnd(), WM_TIMER, COneKeyAcceWnd::kShownTimer, 0);
    SendMessageW(Hwnd(), WM_TIMER, COneKeyAcceWnd::kMonitorTimer, 0);
    EXPECT_TRUE(env.manager.calls.empty());
    EXPECT_EQ(1, wnd->Hide());
    EXPECT_FALSE(wnd->GetBar()->IsAnimating());
    SendMessageW(Hwnd(), WM_TIMER, COneKeyAcceWnd::kMonitorTimer, 0);
    EXPECT_EQ(1, env.manager.Calls(L"Refresh"));
    wnd->Show();
    EXPECT_EQ(CXButton::kNormal, wnd->GetButton()->GetState());
    EXPECT_EQ(2, env.manager.Calls(L"Refresh"));
    SendMessageW(Hwnd(), WM_TIMER, 77, 0);  // not one of the window's
    EXPECT_EQ(2, env.manager.Calls(L"Refresh"));
}

TEST_F(AcceFlowTest, OnOnekeyAccelerateRunsWithoutSelectionButNotUnderAModal) {
    NotifyRecorder delMsg(L"OnDelMsg");
    {
        ModalStandIn modal;
        FireGeneralNotify(L"OnOnekeyAcce", 0);
        EXPECT_TRUE(env.manager.calls.empty());
    }
    Unfold();
    env.manager.calls.clear();
    FireGeneralNotify(L"OnOnekeyAcce", 0);
    EXPECT_EQ((std::vector<std::wstring>{L"Accelerate"}), env.manager.calls);
    EXPECT_FALSE(wnd->IsListShown());
    EXPECT_EQ(CXButton::kPushed, wnd->GetButton()->GetState());
    EXPECT_TRUE(wnd->GetBar()->IsFalling());
    EXPECT_TRUE(delMsg.params.empty());
    EXPECT_EQ(0, wnd->DoAccelerate());  // animating
}

TEST_F(AcceFlowTest, OnAcceStartAcceleratesOnTheNextListReport) {
    NotifyRecorder delMsg(L"OnDelMsg");
    env.manager.items[1].marked = TRUE;
    FireGeneralNotify(L"OnAcceStart", 0);
    EXPECT_EQ((std::vector<std::wstring>{L"Refresh"}), env.manager.calls);
    EXPECT_TRUE(wnd->IsArmed());
    ASSERT_EQ(1u, delMsg.params.size());
    EXPECT_EQ(L"一键加速", DelMsgText(delMsg, 0));
    EXPECT_FALSE(wnd->GetBar()->IsAnimating());

    // A usage report does not fire it; the list report does, once.
    env.manager.handler->OnUsageChanged();
    EXPECT_TRUE(wnd->IsArmed());
    env.manager.calls.clear();
    env.manager.DeliverHeld();
    EXPECT_FALSE(wnd->IsArmed());
    EXPECT_TRUE(env.manager.Called(L"Accelerate"));
    EXPECT_FALSE(env.manager.Called(L"OnListClosed"));
    EXPECT_TRUE(wnd->GetBar()->IsFalling());
    // The rows were rebuilt from the list, folded as it was.
    EXPECT_FALSE(wnd->IsListShown());
    const std::vector<CXAppDockPanel*> rows = Rows();
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(1, rows[1]->GetCheckBox()->GetCheck());
    EXPECT_EQ(0, env.manager.UnbalancedItems());
    env.manager.calls.clear();
    env.manager.handler->OnListReady();
    EXPECT_FALSE(env.manager.Called(L"Accelerate"));
}

TEST_F(AcceFlowTest, TheDesktopMenuQuestionIsAskedOnceAtTheEndOfARise) {
    struct Row {
        const wchar_t* tips;
        const wchar_t* desktopSwitch;  // null: absent
        int answer;
        bool asked;
        const wchar_t* switchAfter;
    };
    const Row rows[] = {
        {L"1", nullptr, 1, true, L"1"}, {L"1", L"0", 1, true, L"1"},
        {L"1", L"0", 2, true, L"0"},    {L"1", nullptr, 0, true, L"<absent>"},
        {L"1", L"1", 1, false, L"1"},   {L"0", nullptr, 1, false, L"<absent>"},
        {L"0", L"0", 1, false, L"0"},
    };
    CheckClearMem(1);
    for (const Row& row : rows) {
        env.WriteOption(L"Quenly", L"DesktopAcceTips", row.tips);
        env.WriteOption(L"Quenly", L"DesktopAcceSwitch", row.desktopSwitch);
        QuestionCalls().clear();
        QuestionAnswer() = row.answer;
        Click();
        RunFall();
        env.manager.DeliverHeld();
        RunRise();
        const std::string label = std::to_string(&row - rows);
        ASSERT_EQ(row.asked ? 1u : 0u, QuestionCalls().size()) << label;
        if (row.asked) {
            const QuestionCall& q = QuestionCalls()[0];
            EXPECT_EQ(L"是否将一键加速添加到桌面右键菜单？", q.text) << label;
            EXPECT_EQ(1, q.flags);
            EXPECT_EQ(L"Tavrin", q.caption);
            EXPECT_EQ(L"确定", q.ok);
            EXPECT_EQ(L"取消", q.cancel);
            EXPECT_FALSE(q.reminderText);
            EXPECT_FALSE(q.reminderState);
            EXPECT_EQ(panel, q.owner);
            EXPECT_EQ(L"0", TipsWhenAsked()) << label;  // cleared before the box
        }
        EXPECT_EQ(row.asked ? L"0" : row.tips, OptionText(L"Quenly", L"DesktopAcceTips")) << label;
        EXPECT_EQ(row.switchAfter, OptionText(L"Quenly", L"DesktopAcceSwitch")) << label;
    }
    // The question never comes twice.
    env.WriteOption(L"Quenly", L"DesktopAcceSwitch", nullptr);
    env.WriteOption(L"Quenly", L"DesktopAcceTips", L"1");
    QuestionCalls().clear();
    for (int i = 0; i < 2; ++i) {
        Click();
        RunFall();
        env.manager.DeliverHeld();
        RunRise();
    }
    EXPECT_EQ(1u, QuestionCalls().size());
}
