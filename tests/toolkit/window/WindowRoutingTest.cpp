/*
 * Drives a small frame tree with mouse, key and hit-test messages and compares the recorded
 * deliveries with the expected order. A mouse message sent to the window goes to the frame under
 * the point and then up through its ancestors, and RecordingFrame appends receiver, message and
 * sender to log. Press, drag and hover state carry over from one message to the next, so the order
 * of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace {

// A 300 x 200 window at (100, 100) with root R holding A (10,10)-(60,40) and
// B (70,10)-(120,40); A holds A1 (5,5)-(25,25).
class Routing : public ::testing::Test {
protected:
    void SetUp() override {
        window = new CXWindow();
        // Held by the fixture until TearDown, so window stays valid even after a test destroys its
        // HWND.
        window->AddRef();
        root = new RecordingFrame(&log, L"R");
        a = new RecordingFrame(&log, L"A");
        b = new RecordingFrame(&log, L"B");
        a1 = new RecordingFrame(&log, L"A1");
        a->SetRect(10, 10, 60, 40);
        b->SetRect(70, 10, 120, 40);
        a1->SetRect(5, 5, 25, 25);
        root->AppendFrame(a);
        root->AppendFrame(b);
        a->AppendFrame(a1);
        window->SetRootFrame(root);
        RECT rc = {100, 100, 400, 300};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        log.clear();
    }
    void TearDown() override {
        // The last test destroys the window itself, so the handle may be dead by now.
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        window->Release();
        Pump();
    }
    // Moves out of every frame's way first, so hover starts fresh.
    void Reset() {
        SendMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
        log.clear();
    }

    std::vector<Delivery> log;
    CXWindow* window = nullptr;
    RecordingFrame *root = nullptr, *a = nullptr, *b = nullptr, *a1 = nullptr;
    HWND hWnd = nullptr;
};

}  // namespace

TEST_F(Routing, RootTakesTheClientRectAndHitTestFindsTheDeepestVisibleFrame) {
    RECT rc = root->GetRect();
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, 200);
    struct Case {
        int x, y;
        const wchar_t* frame;
    } cases[] = {{12, 12, L"A"}, {20, 20, L"A1"}, {80, 20, L"B"}, {200, 150, L"R"}};
    for (const auto& c : cases) {
        CXFrame* hit = nullptr;
        // HitTest takes screen coordinates, hence the 100 added. A1 starts at 10 + 5 = 15 in the
        // window, so (12,12) hits A and (20,20) hits A1.
        ASSERT_EQ(window->HitTest(100 + c.x, 100 + c.y, &hit), 0);
        EXPECT_EQ(hit->GetName(), c.frame) << c.x << "," << c.y;
        hit->Release();
    }
    CXFrame* hit = nullptr;
    // Screen (50,50) is outside the window, which starts at (100,100). The call fails with a null
    // frame, so there is nothing to release.
    EXPECT_EQ(window->HitTest(50, 50, &hit), E_FAIL);
    EXPECT_EQ(hit, nullptr);
    a1->SetVisible(FALSE);
    ASSERT_EQ(window->HitTest(120, 120, &hit), 0);
    EXPECT_EQ(hit->GetName(), L"A");  // invisible frames are never hit
    hit->Release();
}

TEST_F(Routing, ClickWithinTheThresholdIsSeenByTheFrameAndEveryAncestor) {
    a->SetEnableDrag(TRUE);
    MouseAt(hWnd, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, 23, 20, MK_LBUTTON);  // 3 pixels: still a click
    MouseAt(hWnd, WM_LBUTTONUP, 23, 20);
    auto seen = Without(log, WM_MOUSEMOVE);
    // Deliveries climb from A1 to R with A1 as the sender throughout, and the click starts after
    // the release has reached the root.
    std::vector<Delivery> want = {{L"A1", WM_LBUTTONDOWN, L"A1"}, {L"A", WM_LBUTTONDOWN, L"A1"},
                                  {L"R", WM_LBUTTONDOWN, L"A1"},  {L"A1", WM_LBUTTONUP, L"A1"},
                                  {L"A", WM_LBUTTONUP, L"A1"},    {L"R", WM_LBUTTONUP, L"A1"},
                                  {L"A1", XWM_CLICK, L"A1"},      {L"A", XWM_CLICK, L"A1"},
                                  {L"R", XWM_CLICK, L"A1"}};
    EXPECT_EQ(seen, want);
}

TEST_F(Routing, DragBeyondThresholdGivesBeginMovesAndEndAndNoClick) {
    b->SetEnableDrag(TRUE);
    MouseAt(hWnd, WM_LBUTTONDOWN, 80, 20, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, 84, 20, MK_LBUTTON);  // 4 pixels: the drag begins
    // The move that crosses the threshold gives XWM_DRAGBEGIN alone; the two that follow give an
    // XWM_DRAGMOVE apiece, and the release reaches B as XWM_DRAGEND in place of WM_LBUTTONUP.
    MouseAt(hWnd, WM_MOUSEMOVE, 90, 22, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, 95, 25, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, 95, 25);
    auto toB = Without(Only(log, L"B"), WM_MOUSEMOVE);
    std::vector<Delivery> want = {{L"B", WM_LBUTTONDOWN, L"B"},
                                  {L"B", XWM_DRAGBEGIN, L"B"},
                                  {L"B", XWM_DRAGMOVE, L"B"},
                                  {L"B", XWM_DRAGMOVE, L"B"},
                                  {L"B", XWM_DRAGEND, L"B"}};
    EXPECT_EQ(toB, want);
    // Drag messages go to the dragged frame only.
    for (const auto& d : Only(log, L"R"))
        EXPECT_TRUE(d.msg != XWM_DRAGBEGIN && d.msg != XWM_DRAGMOVE && d.msg != XWM_DRAGEND &&
                    d.msg != XWM_CLICK);
}

TEST_F(Routing, PressOnOneFrameAndReleaseOnAnotherGivesNoClick) {
    MouseAt(hWnd, WM_LBUTTONDOWN, 12, 12, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, 80, 20);
    for (const auto& d : log) EXPECT_NE(d.msg, static_cast<UINT>(XWM_CLICK));
    // The release at (80,20) is over B, yet it goes to A, which took the press.
    EXPECT_TRUE(Only(log, L"B").empty());
    auto toA = Only(log, L"A");
    ASSERT_EQ(toA.size(), 2u);
    EXPECT_EQ(toA[1], (Delivery{L"A", WM_LBUTTONUP, L"A"}));
}

TEST_F(Routing, DisabledFrameAndItsAncestorsGetNothing) {
    a1->SetEnabled(FALSE);
    // (20,20) is over the disabled A1. The press is dropped, not handed to the enabled A beneath
    // it.
    MouseAt(hWnd, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, 20, 20);
    MouseAt(hWnd, WM_RBUTTONDOWN, 20, 20, MK_RBUTTON);
    MouseAt(hWnd, WM_RBUTTONUP, 20, 20);
    EXPECT_TRUE(Without(log, WM_MOUSEMOVE).empty());
}

TEST_F(Routing, HoverLeavesTheOldFrameBeforeEnteringTheNew) {
    Reset();
    MouseAt(hWnd, WM_MOUSEMOVE, 12, 12);
    MouseAt(hWnd, WM_MOUSEMOVE, 13, 12);  // same frame: a plain move
    MouseAt(hWnd, WM_MOUSEMOVE, 80, 20);
    SendMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
    // The first move into a frame gives an enter and no plain move. R gets a leave and an enter
    // when the pointer passes from A to B, because it is an ancestor of both and these messages
    // climb too.
    std::vector<Delivery> want = {{L"A", XWM_MOUSEENTER, L"A"}, {L"R", XWM_MOUSEENTER, L"A"},
                                  {L"A", WM_MOUSEMOVE, L"A"},   {L"R", WM_MOUSEMOVE, L"A"},
                                  {L"A", XWM_MOUSELEAVE, L"A"}, {L"R", XWM_MOUSELEAVE, L"A"},
                                  {L"B", XWM_MOUSEENTER, L"B"}, {L"R", XWM_MOUSEENTER, L"B"},
                                  {L"B", XWM_MOUSELEAVE, L"B"}, {L"R", XWM_MOUSELEAVE, L"B"}};
    EXPECT_EQ(log, want);
}

TEST_F(Routing, DoubleClickGivesOneClickThenTheDoubleClick) {
    MouseAt(hWnd, WM_LBUTTONDOWN, 80, 20, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, 80, 20);
    MouseAt(hWnd, WM_LBUTTONDBLCLK, 80, 20, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, 80, 20);
    std::vector<UINT> msgs;
    for (const auto& d : Without(Only(log, L"B"), WM_MOUSEMOVE)) msgs.push_back(d.msg);
    // The system sends WM_LBUTTONDBLCLK in place of the second press; the release after it makes
    // no second XWM_CLICK.
    std::vector<UINT> want = {WM_LBUTTONDOWN, WM_LBUTTONUP, XWM_CLICK, WM_LBUTTONDBLCLK,
                              WM_LBUTTONUP};
    EXPECT_EQ(msgs, want);
}

TEST_F(Routing, LostCaptureEndsTheDragAndNoClickFollows) {
    a->SetEnableDrag(TRUE);
    MouseAt(hWnd, WM_LBUTTONDOWN, 12, 12, MK_LBUTTON);
    MouseAt(hWnd, WM_MOUSEMOVE, 30, 12, MK_LBUTTON);
    ReleaseCapture();  // another window took the mouse
    MouseAt(hWnd, WM_LBUTTONUP, 12, 12);
    std::vector<UINT> msgs;
    for (const auto& d : Without(Only(log, L"A"), WM_MOUSEMOVE)) msgs.push_back(d.msg);
    // XWM_DRAGEND comes from the lost capture, not from the button. The later release is a plain
    // WM_LBUTTONUP and gives no click, although it is over the frame that was pressed.
    std::vector<UINT> want = {WM_LBUTTONDOWN, XWM_DRAGBEGIN, XWM_DRAGEND, WM_LBUTTONUP};
    EXPECT_EQ(msgs, want);
}

TEST_F(Routing, RightClickNeedsPressAndReleaseOnTheSameFrame) {
    MouseAt(hWnd, WM_RBUTTONDOWN, 80, 20, MK_RBUTTON);
    MouseAt(hWnd, WM_RBUTTONUP, 80, 20);
    std::vector<Delivery> want = {{L"B", WM_RBUTTONDOWN, L"B"}, {L"R", WM_RBUTTONDOWN, L"B"},
                                  {L"B", WM_RBUTTONUP, L"B"},   {L"R", WM_RBUTTONUP, L"B"},
                                  {L"B", XWM_RCLICK, L"B"},     {L"R", XWM_RCLICK, L"B"}};
    EXPECT_EQ(Without(log, WM_MOUSEMOVE), want);
    log.clear();
    MouseAt(hWnd, WM_RBUTTONDOWN, 80, 20, MK_RBUTTON);
    MouseAt(hWnd, WM_RBUTTONUP, 12, 12);
    for (const auto& d : log) EXPECT_NE(d.msg, static_cast<UINT>(XWM_RCLICK));
}

TEST_F(Routing, KeysGoDownTheVisibleTree) {
    b->SetVisible(FALSE);
    SendMessageW(hWnd, WM_KEYDOWN, VK_RETURN, 0);
    std::vector<std::wstring> reached;
    for (const auto& d : log)
        if (d.msg == WM_KEYDOWN) reached.push_back(d.to);
    // Keys travel from the root downwards, parent before child, the reverse of mouse messages; the
    // hidden B is passed over.
    EXPECT_EQ(reached, (std::vector<std::wstring>{L"R", L"A", L"A1"}));
}

TEST_F(Routing, NonClientHitTestFollowsTheBorderWidthsThenTheFrame) {
    a->SetNCHittest(HTCAPTION);
    struct Case {
        int x, y;  // screen
        LRESULT want;
    } cases[] = {
        {395, 295, HTBOTTOMRIGHT}, {105, 295, HTBOTTOMLEFT}, {395, 105, HTTOPRIGHT},
        {105, 105, HTTOPLEFT},     {250, 295, HTBOTTOM},     {395, 200, HTRIGHT},
        {250, 105, HTTOP},         {105, 200, HTLEFT},       {250, 200, HTCLIENT},
        {150, 130, HTCAPTION},  // A, outside A1
    };
    // The window spans (100,100) to (400,300), so the border points lie 5 pixels from an edge,
    // within the default widths. (150,130) is client (50,30): inside A, but past A1, which ends at
    // 35.
    for (const auto& c : cases) {
        SetCursorPos(c.x, c.y);
        EXPECT_EQ(SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.want)
            << c.x << "," << c.y;
    }
    window->SetBorderWidths(0, 0, 0, 0);
    SetCursorPos(395, 295);
    EXPECT_EQ(SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(395, 295)), HTCLIENT);
    a->SetRect(0, 0, 60, 40);  // A now reaches into the old border
    a->Layout();
    // Client (2,35) is in A but not in A1. With the old left border it would have counted as a
    // resize zone.
    SetCursorPos(102, 135);
    EXPECT_EQ(SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(102, 135)), HTCAPTION);
}

TEST_F(Routing, DestroyReleasesTheTreeAndTheFramesForgetTheWindow) {
    // The extra references keep both frames alive after the window lets the tree go, so they can
    // still be inspected. A count of 1 on root then shows that the window's reference is gone.
    root->AddRef();
    a->AddRef();
    // Puts the pointer over A, so the window is destroyed while a frame is hovered.
    MouseAt(hWnd, WM_MOUSEMOVE, 12, 12);
    DestroyWindow(hWnd);
    EXPECT_EQ(window->GetRootFrame(), nullptr);
    EXPECT_EQ(root->GetHostWindow(), nullptr);
    EXPECT_EQ(a->GetHostWindow(), nullptr);
    EXPECT_EQ(root->GetRefCount(), 1u);
    a->Release();
    root->Release();
}
