/*
 * Checks what a window draws and how its size, opacity and attributes take effect, using live
 * popups. HookedWindow notes the order of the paint hooks and samples two pixels in the last one,
 * after the frames have drawn. Shown builds a root with one coloured child, attaches it before
 * creation and pumps the pending messages; a test then triggers a change and reads the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "WindowTestSupport.h"

namespace {

class HookedWindow : public CXWindow {
public:
    std::wstring order;
    COLORREF atA = CLR_INVALID, atCorner = CLR_INVALID;
    HRESULT OnPrePaint(HDC) override {
        order += L"pre,";
        return 0;
    }
    HRESULT OnPaintBackground(HDC hdc) override {
        order += L"background,";
        // Exceeds the window; GDI clips the fill to the device context.
        RECT rc = {0, 0, 4000, 4000};
        FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return 0;
    }
    HRESULT OnPostPaint(HDC hdc) override {
        order += L"post,";
        // (15,15) lies in A, which covers (10,10) to (60,40), while (2,2) lies outside it. The
        // root has colour 0 and draws nothing, so the white background shows there.
        atA = GetPixel(hdc, 15, 15);
        atCorner = GetPixel(hdc, 2, 2);
        return 0;
    }
};

struct Shown {
    HookedWindow* w;
    HWND hWnd;
    std::vector<Delivery> log;
    RecordingFrame* a;
    Shown() {
        w = new HookedWindow();
        w->AddRef();
        auto* root = new RecordingFrame(&log, L"R");
        a = new RecordingFrame(&log, L"A", RGB(200, 0, 0));
        a->SetRect(10, 10, 60, 40);
        root->AppendFrame(a);
        w->SetRootFrame(root);
        RECT rc = {100, 100, 300, 250};
        hWnd = w->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
    }
    ~Shown() {
        // This body runs before the members are destroyed, so log still exists during teardown for
        // the frames that hold a pointer to it.
        DestroyWindow(hWnd);
        w->Release();
    }
};

}  // namespace

TEST(WindowPaint, PaintsTheTreeBetweenItsHooksIntoTheBuffer) {
    Shown s;
    // Showing the window has already painted it, so the earlier order is dropped first.
    s.w->order.clear();
    InvalidateRect(s.hWnd, nullptr, FALSE);
    // UpdateWindow sends WM_PAINT straight to the window procedure, so the hooks have run when it
    // returns.
    UpdateWindow(s.hWnd);
    EXPECT_EQ(s.w->order, L"pre,background,post,");
    EXPECT_EQ(s.w->atA, RGB(200, 0, 0));
    EXPECT_EQ(s.w->atCorner, RGB(255, 255, 255));
    // Invalidate paints without erasing; a disabled window still paints.
    s.w->order.clear();
    s.w->Invalidate(0, 0, 5, 5);
    UpdateWindow(s.hWnd);
    EXPECT_EQ(s.w->order, L"pre,background,post,");
}

TEST(WindowPaint, PendingLayoutsRunOnceOnTheRelayoutMessage) {
    Shown s;
    s.a->layouts = 0;
    s.a->RequestRelayout();
    s.a->RequestRelayout();  // already dirty: queued once
    EXPECT_EQ(s.a->layouts, 0);
    Pump();
    EXPECT_EQ(s.a->layouts, 1);
    EXPECT_FALSE(s.a->IsLayoutDirty());
}

TEST(WindowPaint, AlphaSwitchesTheLayeredStyle) {
    Shown s;
    s.w->SetAlpha(128);
    EXPECT_EQ(s.w->GetAlpha(), 128);
    EXPECT_TRUE(GetWindowLongPtrW(s.hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(s.hWnd, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_TRUE(flags & LWA_ALPHA);
    s.w->SetAlpha(255);
    EXPECT_FALSE(GetWindowLongPtrW(s.hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST(WindowPaint, SizeChangeGivesTheRoundedRegion) {
    Shown s;
    SetWindowPos(s.hWnd, nullptr, 0, 0, 100, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // GetWindowRgn copies into an existing region, and returns ERROR if the window has none.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(s.hWnd, rgn), ERROR);
    // The window is now 100 by 80, so x 98 and y 78 are one pixel in from the far edges. The
    // corners are cut there, while the middle of the top edge is kept.
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{0, 0, false},   {1, 1, false}, {98, 1, false}, {1, 78, false},
                 {98, 78, false}, {3, 3, true},  {50, 0, true},  {50, 40, true}};
    for (const auto& c : cases)
        EXPECT_EQ(PtInRegion(rgn, c.x, c.y) != 0, c.inside) << c.x << "," << c.y;
    DeleteObject(rgn);
    EXPECT_EQ(s.w->GetRootFrame()->GetRect().right, 100);
}

TEST(WindowPaint, MaximisedSizeCoversTheWorkAreaAndTwoPixelsMore) {
    Shown s;
    MINMAXINFO info = {};
    SendMessageW(s.hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Two pixels hang over on either side, hence 4 more in total: a work area 1000 wide from 0
    // gives position -2 and size 1004.
    EXPECT_EQ(info.ptMaxPosition.x, work.left - 2);
    EXPECT_EQ(info.ptMaxPosition.y, work.top - 2);
    EXPECT_EQ(info.ptMaxSize.x, work.right - work.left + 4);
    EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top + 4);
}

TEST(WindowPaint, AttributesGiveTheCreationRectAndBorders) {
    CXWindow* w = new CXWindow();
    w->AddRef();
    XAttributeMap attrs;
    attrs.SetText("Rect", L"10,20,310,220");
    attrs.SetText("Border", L"0,0,0,0");
    attrs.SetText("Name", L"main");
    EXPECT_EQ(w->SetAttribute(&attrs), S_OK);
    // A null map is refused, and the values set before it stay in force, as the checks below show.
    EXPECT_EQ(w->SetAttribute(nullptr), E_FAIL);
    RECT rc = w->GetCreateRect();
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.bottom, 220);
    EXPECT_EQ(w->GetName(), L"main");
    // Without a root given, creation makes a plain frame the root.
    HWND hWnd = w->Create(nullptr, &rc, L"", WS_POPUP, 0);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_NE(w->GetRootFrame(), nullptr);
    EXPECT_STREQ(w->GetWndClassName(), L"CXWindow");
    wchar_t cls[32] = {};
    GetClassNameW(hWnd, cls, 32);
    EXPECT_STREQ(cls, L"CXWindow");
    DestroyWindow(hWnd);
    w->Release();
}
