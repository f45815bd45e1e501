/*
 * Drives the acceleration window through a fixture that swaps the real component for a recording
 * fake, then checks what the window shows, what it asks of the fake and what its methods return.
 * Build creates the window from the skin, Show places it beside the panel, and Unfold or a mouse
 * message opens the list, which is filled from the fake's items. Many tests clear
 * env.manager.calls just before the step under test, so the recorded calls belong to that step
 * alone. Configuration, items and a missing component must be set up before Build, since creation
 * already reads or uses them.
 */
#include "AcceWindowFixture.h"
#include "ControlTestSupport.h"
#include "RealMouse.h"
#include "draw/ZenpaImage.h"
#include "text/XText.h"

using namespace accetest;

namespace {

// The result is in screen coordinates, as the placement and cursor tests need. If the call fails,
// the rectangle stays all zero instead of holding stray values.
RECT WindowRect(HWND hwnd) {
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    return rc;
}

}  // namespace

TEST_F(AcceWindowTest, BuiltByTheFactoryFoldedAndKnownToTheProcessManager) {
    ASSERT_TRUE(Build());
    wchar_t className[64] = L"";
    GetClassNameW(Hwnd(), className, 64);
    EXPECT_STREQ(L"ZQOneKeyAcceWnd", className);
    // The lower-case name finds a window registered in mixed case, so the lookup ignores case. The
    // cast matters because the manager hands out the interface pointer.
    EXPECT_EQ(static_cast<IInnerWnd*>(wnd), GetWndMgr()->FindWnd(L"zqonekeyaccewnd"));
    EXPECT_EQ(panel, GetParent(Hwnd()));
    EXPECT_FALSE(IsWindowVisible(Hwnd()));

    // Registered once, then started, with the relay rather than the window.
    EXPECT_EQ((std::vector<std::wstring>{L"RegisterHandler", L"Start"}), env.manager.calls);
    // The component holds the relay, which outlives the window. That is what lets the last lines
    // of this test call the handler after the window is destroyed.
    EXPECT_EQ(GetAcceHandlerRelay(), env.manager.handler);
    EXPECT_EQ(3, env.manager.refs);  // creation, the loader's slot, the window

    for (CXFrame* part :
         {static_cast<CXFrame*>(wnd->GetButton()), wnd->GetAppList(),
          static_cast<CXFrame*>(wnd->GetBar()), static_cast<CXFrame*>(wnd->GetProgText()),
          static_cast<CXFrame*>(wnd->GetClearMemBox()), static_cast<CXFrame*>(wnd->GetAppInfo()),
          wnd->GetTitleBar(), wnd->GetBottomBar(), wnd->GetInstructionBar(), wnd->GetScrollFrame()})
        EXPECT_NE(nullptr, part);
    EXPECT_FALSE(wnd->IsListShown());
    EXPECT_FALSE(Shown(wnd->GetTitleBar()));
    EXPECT_FALSE(Shown(wnd->GetInstructionBar()));
    EXPECT_FALSE(Shown(wnd->GetScrollFrame()));
    EXPECT_TRUE(Shown(wnd->GetBottomBar()));
    EXPECT_EQ(nullptr, wnd->GetRootFrame()->GetBackground());

    // The bar shows its caption through its white, shadowed, centred text.
    CXText* caption = wnd->GetBar()->GetTextDraw();
    ASSERT_NE(nullptr, caption);
    EXPECT_EQ(L"资源占用:", caption->Text());
    EXPECT_EQ(L"资源占用:", wnd->GetBar()->GetText());
    EXPECT_EQ(0x8825u, caption->GetFormat());
    EXPECT_EQ(RGB(255, 255, 255), caption->GetColor());
    EXPECT_NE(nullptr, wnd->GetBar()->GetColourImage(CXProgressCtrlAC::kRed));
    // This format differs from the caption's 0x8825 in the lowest bit alone.
    EXPECT_EQ(0x8824u, wnd->GetClearMemBox()->GetLabel()->GetTextDrawable()->GetFormat());

    // The list background: the nine-part pop-up image.
    ASSERT_NE(nullptr, wnd->GetListBackground());
    EXPECT_NE(nullptr, wnd->GetListBackground()->GetBitmap());
    EXPECT_EQ(CZenpaImage::kNineGrid, wnd->GetListBackground()->GetDrawType());

    // The hint exists, hidden, owned by the window, with its text.
    CToolTipExWnd* hint = wnd->GetHint();
    ASSERT_NE(nullptr, hint);
    EXPECT_TRUE(IsWindow(hint->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(hint->m_hWnd));
    EXPECT_EQ(Hwnd(), GetParent(hint->m_hWnd));
    // The mask keeps just the two style bits under test, so other extended styles may be present
    // without failing the check.
    EXPECT_EQ(DWORD(0x80008), DWORD(GetWindowLongW(hint->m_hWnd, GWL_EXSTYLE)) & 0x80008);
    ASSERT_NE(nullptr, hint->GetTipText());
    EXPECT_EQ(L"您没有选择任何加速项", hint->GetTipText()->Text());

    // Gone, the window takes its reference with it and the relay forwards
    // nothing more.
    HWND hwnd = Hwnd();
    // The handle is saved first because IsWindow needs it after the removal. The count falls from
    // 3 to 2: the window's reference goes, the creator's and the loader's stay. Without a target
    // the relay still answers 1 to both reports.
    GetWndMgr()->RemoveAll();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(2, env.manager.refs);
    EXPECT_EQ(nullptr, GetAcceRelayTarget());
    EXPECT_EQ(1, env.manager.handler->OnListReady());
    EXPECT_EQ(1, env.manager.handler->OnUsageChanged());
}

TEST_F(AcceWindowTest, ShowPlacesItBesideThePanelEachTime) {
    ASSERT_TRUE(Build());
    env.manager.calls.clear();
    EXPECT_EQ(1, wnd->Show());
    EXPECT_TRUE(IsWindowVisible(Hwnd()));
    RECT rc = WindowRect(Hwnd());
    EXPECT_TRUE(SameRect(RECT{410, 120, 710, 260}, rc));  // 300 x (40 + 100)
    EXPECT_EQ((std::vector<std::wstring>{L"Refresh"}), env.manager.calls);
    // The single expected entry also rules out a second start of this timer with another period.
    EXPECT_EQ((std::vector<UINT>{1000}), TimerPeriods(Hwnd(), COneKeyAcceWnd::kShownTimer));
    EXPECT_EQ(CXButton::kNormal, wnd->GetButton()->GetState());

    // Shown again after the panel moved and an acceleration pushed the
    // button: placed again, the button reset, a new refresh asked for.
    SetWindowPos(panel, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    wnd->GetButton()->SetState(CXButton::kPushed);
    EXPECT_EQ(1, wnd->Show());
    rc = WindowRect(Hwnd());
    EXPECT_TRUE(SameRect(RECT{360, 60, 660, 200}, rc));
    EXPECT_EQ(CXButton::kNormal, wnd->GetButton()->GetState());
    // The record was not cleared between the two Show calls, so 2 means one refresh for each.
    EXPECT_EQ(2, env.manager.Calls(L"Refresh"));
}

TEST_F(AcceWindowTest, HideOnlyActsOnAShownWindow) {
    ASSERT_TRUE(Build());
    env.manager.calls.clear();
    // A window that was built but not yet shown counts as hidden: Hide returns 0 and tells the
    // component nothing.
    EXPECT_EQ(0, wnd->Hide());
    EXPECT_TRUE(env.manager.calls.empty());

    wnd->Show();
    Unfold();
    // Raises the bar and ticks its fall once, so that Hide meets a running animation as well as an
    // open list. Both have to end with the window, or a later Show would start from a
    // half-finished state.
    wnd->GetBar()->SetPos(0.5f, nullptr);
    wnd->GetBar()->StartFall();
    TickBar(CXProgressCtrlAC::kFallTimer);
    env.manager.calls.clear();
    EXPECT_EQ(1, wnd->Hide());
    EXPECT_FALSE(IsWindowVisible(Hwnd()));
    EXPECT_FALSE(wnd->GetBar()->IsAnimating());
    EXPECT_FALSE(wnd->IsListShown());
    EXPECT_TRUE(env.manager.Called(L"OnListClosed"));
    EXPECT_EQ(0, wnd->Hide());
}

TEST_F(AcceWindowTest, KeyboardCloseFoldsTheListAndKeepsTheWindow) {
    ASSERT_TRUE(Build());
    wnd->Show();
    Unfold();
    ASSERT_TRUE(wnd->IsListShown());
    env.manager.calls.clear();
    // The 0 shows that the window handles the command itself. Passed on to the default procedure,
    // SC_CLOSE would lead to WM_CLOSE, which destroys a window by default.
    EXPECT_EQ(0, SendMessageW(Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0));
    EXPECT_FALSE(wnd->IsListShown());
    EXPECT_TRUE(IsWindow(Hwnd()));
    EXPECT_TRUE(IsWindowVisible(Hwnd()));
    EXPECT_EQ((std::vector<std::wstring>{L"OnListClosed"}), env.manager.calls);
}

// Windows ends leave tracking once it has delivered WM_MOUSELEAVE, so the window must ask for it
// again on a later move. The message carries no position, which is why each case here moves the
// real cursor first: the outcome depends on where the cursor is, not on the message.
TEST_F(AcceWindowTest, LeaveFoldsOnlyOutsideAndTrackingIsArmedAgainAfterEveryLeave) {
    ASSERT_TRUE(Build());
    wnd->Show();
    const RECT rc = WindowRect(Hwnd());
    const POINT inside = {rc.left + 20, rc.top + 20};
    const POINT outside = {rc.right + 30, rc.bottom + 30};

    SetCursorPos(inside.x, inside.y);
    SendMessageW(Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    EXPECT_TRUE(wnd->IsLeaveTracking());
    Unfold();
    env.manager.calls.clear();
    // Still inside (over the hint, say): nothing folds, tracking ends.
    SendMessageW(Hwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(wnd->IsListShown());
    EXPECT_FALSE(env.manager.Called(L"OnListClosed"));
    EXPECT_FALSE(wnd->IsLeaveTracking());
    // The next move tracks again, so a real leave is still reported.
    SendMessageW(Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    EXPECT_TRUE(wnd->IsLeaveTracking());
    // The window's own edge pixel counts as outside.
    SetCursorPos(rc.left, rc.top);
    SendMessageW(Hwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(wnd->IsListShown());
    EXPECT_EQ((std::vector<std::wstring>{L"OnListClosed"}), env.manager.calls);

    // The list has to be open again, or the second leave would have nothing to fold. The record
    // still holds the first close, hence the total of 2 below.
    Unfold();
    SendMessageW(Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    SetCursorPos(outside.x, outside.y);
    SendMessageW(Hwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(wnd->IsListShown());
    EXPECT_FALSE(wnd->IsLeaveTracking());
    EXPECT_EQ(2, env.manager.Calls(L"OnListClosed"));
}

TEST_F(AcceWindowTest, PointerOnTheBarOrTheButtonUnfoldsTheFoldedList) {
    Items({{0, L"Alpha", nullptr, FALSE}, {1, L"Beta", nullptr, TRUE}});
    ASSERT_TRUE(Build());
    wnd->Show();
    Pump();
    for (CXFrame* target :
         {static_cast<CXFrame*>(wnd->GetBar()), static_cast<CXFrame*>(wnd->GetButton())}) {
        // Each pass starts folded. Otherwise the button's pass would succeed merely because the
        // bar had already opened the list.
        wnd->HideList();
        // Away from both first, so the next move enters.
        MouseAt(Hwnd(), WM_MOUSEMOVE, 2, 2);
        const RECT abs = target->GetAbsRect();
        MouseAt(Hwnd(), WM_MOUSEMOVE, (abs.left + abs.right) / 2, (abs.top + abs.bottom) / 2);
        EXPECT_TRUE(wnd->IsListShown()) << target->GetName();
        EXPECT_EQ(2u, Rows().size()) << target->GetName();
        EXPECT_TRUE(Shown(wnd->GetTitleBar()));
        EXPECT_TRUE(Shown(wnd->GetScrollFrame()));
        EXPECT_TRUE(Shown(wnd->GetInstructionBar()));
        // The root frame has no background after Build; the pop-up image is in place once the list
        // is open.
        EXPECT_EQ(static_cast<CXDraw*>(wnd->GetListBackground()),
                  wnd->GetRootFrame()->GetBackground());
    }
    // Already unfolded: the list is not filled again.
    env.manager.calls.clear();
    // Both ways of entering are tried on the open list. GetCount is the sign of a fill, so its
    // absence shows that the existing rows were kept.
    Unfold();
    wnd->OnButtonEnter();
    EXPECT_FALSE(env.manager.Called(L"GetCount"));
}

TEST_F(AcceWindowTest, PointerUnfoldsNothingWhileAnimatingOrUnderAModalWindow) {
    Items({{0, L"Alpha", nullptr, FALSE}});
    ASSERT_TRUE(Build());
    wnd->Show();
    // A fall from 0.4 keeps the bar animating while both enter paths are tried.
    wnd->GetBar()->SetPos(0.4f, nullptr);
    wnd->GetBar()->StartFall();
    Unfold();
    wnd->OnButtonEnter();
    EXPECT_FALSE(wnd->IsListShown());
    // The animation must be over before the next cases, or it would be what blocks the list there
    // and the modal checks would prove nothing.
    wnd->GetBar()->StopAnimation();

    {
        // The inner scope ends the modal state before the file dialog flag is tried, so each
        // condition is tested by itself.
        ModalStandIn modal;
        // Set to a highlighted state first, so that the return to kNormal is visible. The blocked
        // enter still resets the button.
        wnd->GetButton()->SetState(CXButton::kOn);
        Unfold();
        wnd->OnButtonEnter();
        EXPECT_FALSE(wnd->IsListShown());
        EXPECT_EQ(CXButton::kNormal, wnd->GetButton()->GetState());
    }
    GetFileDialogOpenFlag() = 1;
    wnd->GetButton()->SetState(CXButton::kOn);
    Unfold();
    wnd->OnButtonEnter();
    EXPECT_FALSE(wnd->IsListShown());
    EXPECT_EQ(CXButton::kNormal, wnd->GetButton()->GetState());
    // The flag is shared by the whole process, so it has to be put back. The same call now opens
    // the list, which shows that the flag alone was holding it back.
    GetFileDialogOpenFlag() = 0;
    wnd->OnButtonEnter();
    EXPECT_TRUE(wnd->IsListShown());
}

TEST_F(AcceWindowTest, ListRowsComeFromTheItems) {
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    // The indices 7, 8 and 9 differ from the row positions, so a row that stored its position
    // instead of the item's index would be caught. The second row must report 9, not 1.
    Items({{7, L"Alpha", icon, TRUE}, {8, L"", nullptr, FALSE}, {9, L"Gamma", nullptr, FALSE}});
    ASSERT_TRUE(Build());
    wnd->Show();
    Unfold();
    const std::vector<CXAppDockPanel*> rows = Rows();
    ASSERT_EQ(2u, rows.size());  // the empty name gets no row
    EXPECT_EQ(L"关闭不必要运行软件", wnd->GetAppInfo()->Text());
    // The nameless item was fetched too: three were handed out for two rows, and each has to be
    // given back even when no row comes of it.
    EXPECT_EQ(0, env.manager.UnbalancedItems());
    EXPECT_EQ(3u, env.manager.handed.size());
    EXPECT_EQ(16, env.manager.handed[0]->lastIconSize);

    struct Expect {
        int index;
        const wchar_t* name;
        int checked;
    };
    // The size was asserted to be 2 above, so indexing this table by row stays in range.
    const Expect expect[] = {{7, L"Alpha", 1}, {9, L"Gamma", 0}};
    for (size_t i = 0; i < rows.size(); ++i) {
        CXAppDockPanel* row = rows[i];
        EXPECT_EQ(expect[i].index, row->GetIndex());
        EXPECT_EQ(expect[i].name, row->GetRowName());
        CXAppCheckBox* box = row->GetCheckBox();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(expect[i].checked, box->GetCheck());
        EXPECT_EQ(1, box->IsRadio());
        EXPECT_EQ(expect[i].name, box->GetLabel()->Text());
        EXPECT_EQ(expect[i].name, box->GetToolTip());
        EXPECT_EQ(XDOCK_TOP, row->GetDockType());
        EXPECT_EQ(30, row->GetRect().bottom - row->GetRect().top);
        // QueryElement returns the image with a reference of its own, which the Release at the end
        // of the pass gives back.
        CZenpaImage* image = QueryElement<CZenpaImage>(box->GetIconFrame()->GetBackground());
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(CZenpaImage::kUnscaled, image->GetDrawType());
        if (i == 0) {
            EXPECT_EQ(icon, image->GetIcon());
        } else {
            EXPECT_EQ(nullptr, image->GetIcon());
            EXPECT_NE(nullptr, image->GetBitmap());  // icon_default16.png
        }
        image->Release();
    }
    // Ticking was not reported: the initial state is the component's own.
    EXPECT_FALSE(env.manager.Called(L"SetMarked(7,1)"));

    // Nothing to list.
    wnd->HideList();
    Items({{0, L"", nullptr, FALSE}});
    Unfold();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(L"暂无可关闭的软件", wnd->GetAppInfo()->Text());
    EXPECT_EQ(0, env.manager.UnbalancedItems());
}

TEST_F(AcceWindowTest, AFailingItemEndsTheFillAndTheInfoLineKeepsItsText) {
    Items({{0, L"A", nullptr, FALSE},
           {1, L"B", nullptr, FALSE},
           {2, L"C", nullptr, FALSE},
           {3, L"D", nullptr, FALSE}});
    // Items 0 and 1 become rows, item 2 fails, and item 3 is not asked for. The rows made so far
    // stay.
    env.manager.failItemAt = 2;
    ASSERT_TRUE(Build());
    // A marker text: both the full and the empty result write their own line, so finding "before"
    // afterwards shows that the early exit skipped that step.
    wnd->GetAppInfo()->SetText(L"before");
    env.manager.calls.clear();
    Unfold();
    EXPECT_EQ(2u, Rows().size());
    EXPECT_EQ(L"before", wnd->GetAppInfo()->Text());
    EXPECT_FALSE(env.manager.Called(L"GetItem(3)"));
    EXPECT_EQ(0, env.manager.UnbalancedItems());
}

TEST_F(AcceWindowTest, MonitorTimerFollowsOrvaneConfig) {
    struct Row {
        const wchar_t* monitorSwitch;  // null: absent
        const wchar_t* seconds;        // null: absent
        std::vector<UINT> periods;
    };
    // The period is the seconds times 1000, at least 1000 and at most USER_TIMER_MAXIMUM; with no
    // seconds given it is 30000. For 5000000 the product is 5,000,000,000, which does not fit in
    // 32 bits. Wrapped, it would be 705,032,704, a believable period below the limit, so this row
    // catches a limit applied too late. An empty list means no timer.
    const Row rows[] = {
        {nullptr, L"5", {}},
        {L"0", L"5", {}},
        {L"1", nullptr, {30000}},
        {L"1", L"0", {1000}},
        {L"1", L"1", {1000}},
        {L"1", L"30", {30000}},
        {L"1", L"-5", {USER_TIMER_MAXIMUM}},
        {L"1", L"5000000", {USER_TIMER_MAXIMUM}},
    };
    for (const Row& row : rows) {
        // The file and the recorded timers would otherwise carry over from the row before, and a
        // null entry could no longer mean an absent key.
        DeleteFileW(env.ConfigPath().c_str());
        TimerCalls().clear();
        if (row.monitorSwitch) env.WriteConfig(L"LauncherSet", L"MonitorSwitch", row.monitorSwitch);
        if (row.seconds) env.WriteConfig(L"OrvaneSet", L"MonitorSecond", row.seconds);
        ASSERT_TRUE(Build());
        const std::wstring label = std::wstring(row.monitorSwitch ? row.monitorSwitch : L"-") +
                                   L"/" + (row.seconds ? row.seconds : L"-");
        EXPECT_EQ(row.periods, TimerPeriods(Hwnd(), COneKeyAcceWnd::kMonitorTimer))
            << std::string(label.begin(), label.end());
        GetWndMgr()->RemoveAll();
    }
}

TEST_F(AcceWindowTest, AppBoxErrorOneIsClearedAtCreation) {
    struct Row {
        const wchar_t* before;
        const wchar_t* after;
    };
    // Just the value 1 is rewritten. Another value is kept, and an absent option is not created.
    const Row rows[] = {{L"1", L"0"}, {L"2", L"2"}, {nullptr, L"<absent>"}};
    for (const Row& row : rows) {
        env.WriteOption(L"Orvane", L"AppBoxError", row.before);
        ASSERT_TRUE(Build());
        EXPECT_EQ(row.after, OptionText(L"Orvane", L"AppBoxError"));
        GetWndMgr()->RemoveAll();
    }
}

TEST_F(AcceWindowTest, WithoutTheComponentLibraryTheWindowStillWorks) {
    // The test's folder has no DUZavu.dll: the loader finds no manager.
    SetProcessManagerForTests(nullptr);
    ASSERT_EQ(nullptr, GetProcessManager());
    ASSERT_TRUE(Build());
    EXPECT_EQ(nullptr, wnd->GetManager());
    EXPECT_EQ(1, wnd->Show());
    Unfold();
    EXPECT_TRUE(wnd->IsListShown());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(E_FAIL, wnd->UpdateUsageBar());
    EXPECT_EQ(E_FAIL, wnd->UpdateMemoryInfo());
    wnd->OnAcceStart();
    EXPECT_FALSE(wnd->IsArmed());
    // A tick may still arrive without a manager, and the handler has to get through it.
    SendMessageW(Hwnd(), WM_TIMER, COneKeyAcceWnd::kShownTimer, 0);
    EXPECT_EQ(1, wnd->Hide());
    // The one reference left is the creator's; the loader's slot is empty and the window took
    // none.
    EXPECT_EQ(1, env.manager.refs);  // never touched
}

TEST_F(AcceWindowTest, ASkinWithoutTheUsageBarBuildsNoWindow) {
    // No ProgressSrc, or one of another class.
    for (const std::string& xml : {WindowXml("CXProgressCtrlEx"), WindowXml("CXFrame")}) {
        skin.Write(L"OnekeyAcce\\OneKeyAcce.xml", xml);
        env.manager.calls.clear();
        EXPECT_FALSE(Build());
        EXPECT_EQ(0, GetWndMgr()->GetCount());
        EXPECT_EQ(nullptr, GetWndMgr()->FindWnd(L"ZQOneKeyAcceWnd"));
        // The skin is checked before the component is involved: no registration and no start. The
        // count of 2 and the empty relay target show that the failed window left nothing behind.
        EXPECT_TRUE(env.manager.calls.empty());
        EXPECT_EQ(2, env.manager.refs);
        EXPECT_EQ(nullptr, GetAcceRelayTarget());
    }
    // A good skin afterwards builds it.
    skin.Write(L"OnekeyAcce\\OneKeyAcce.xml", WindowXml());
    EXPECT_TRUE(Build());
}

TEST_F(AcceWindowTest, FoldedThePointerBelowTheStripReachesThePanel) {
    ASSERT_TRUE(Build());
    wnd->Show();
    Pump();
    RECT rc;
    GetWindowRect(Hwnd(), &rc);
    const POINT below = {rc.left + 100, rc.top + 80};  // the strip is 40 high
    const POINT strip = {rc.left + 100, rc.top + 20};
    // WM_NCHITTEST takes screen coordinates, so the points are passed without conversion.
    auto hit = [&](POINT pt) {
        return SendMessageW(Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    };
    // HTTRANSPARENT makes Windows go on to the window underneath in the same thread, here the
    // panel. At 80 the point is below the 40 high strip but still within the 140 high window.
    EXPECT_EQ(HTTRANSPARENT, hit(below));
    EXPECT_EQ(HTCLIENT, hit(strip));
    EXPECT_EQ(panel, WindowFromPoint(below));
    EXPECT_EQ(Hwnd(), WindowFromPoint(strip));
    // A real press there lands on the panel.
    ASSERT_TRUE(RealMouse(below.x, below.y));
    RealMouse(below.x, below.y, MOUSEEVENTF_LEFTDOWN);
    RealMouse(below.x, below.y, MOUSEEVENTF_LEFTUP);
    Pump();
    EXPECT_EQ(1, PanelPresses());
    // Unfolded, the list takes the whole window.
    Unfold();
    EXPECT_EQ(HTCLIENT, hit(below));
    EXPECT_EQ(Hwnd(), WindowFromPoint(below));
    // Takes the pointer off the window again.
    RealMouse(rc.right + 40, rc.bottom + 40);
}

TEST_F(AcceWindowTest, AReportAfterTheWindowIsGoneReachesNoWindow) {
    // In this mode reports wait in the message queue, so some are still pending when the window is
    // destroyed. The Pump after RemoveAll delivers them with no window there.
    env.manager.mode = FakeProcessManager::kPosted;
    Items({{0, L"Alpha", nullptr, FALSE}});
    ASSERT_TRUE(Build());
    wnd->Show();  // Start's and Show's reports are queued, not yet delivered
    IProcMgrEventHandler* handler = env.manager.handler;
    ASSERT_EQ(GetAcceHandlerRelay(), handler);
    // Shut-down order: the windows go first, the component stays and may
    // still report (its queued reports, or any while the hook window is sent
    // its last message).
    GetWndMgr()->RemoveAll();
    Pump();
    env.manager.calls.clear();
    EXPECT_EQ(1, handler->OnListReady());
    EXPECT_EQ(1, handler->OnUsageChanged());
    EXPECT_TRUE(env.manager.calls.empty());  // nothing asked the component
    // A new window takes the reports over.
    ASSERT_TRUE(Build());
    // The target is stored as the handler interface, whose address may differ from the object's.
    // The dynamic_cast gets back to the window for a valid comparison.
    EXPECT_EQ(wnd, dynamic_cast<COneKeyAcceWnd*>(
                       static_cast<IProcMgrEventHandler*>(GetAcceRelayTarget())));
    // Usage is a percentage and the bar's position a fraction: 25.0 / 100 = 0.25. The handler
    // pointer was taken from the first window's time, yet it reaches the new one.
    env.manager.usage = 25.0;
    handler->OnUsageChanged();
    EXPECT_FLOAT_EQ(0.25f, wnd->GetBar()->GetPos());
}
