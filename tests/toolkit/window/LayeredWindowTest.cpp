/*
 * Checks how a layered window renders itself: when repaints are requested and merged, which alpha
 * values reach UpdateLayeredWindow, and what happens when a step fails. The fixture replaces the
 * update function with one that counts calls, keeps the alpha of the image's top row, and then
 * calls the real function. Rendering runs either directly through UpdateLayered or by way of
 * Invalidate, a posted repaint message and Pump. The counters are globals, so SetUp resets them
 * once the window has been shown. A table test covers the per-pixel alpha repair separately.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WindowTestSupport.h"
#include "draw/ZenpaImage.h"
#include "paint/Dib.h"
#include "window/LayerdWindow.h"
#include "window/LayeredAlpha.h"

namespace {

int g_updates = 0;
BYTE g_lastConstantAlpha = 0;
std::vector<BYTE> g_lastAlphas;  // alpha of the first pixels of the last rendering

BOOL WINAPI CountingUpdate(HWND hWnd, HDC screen, POINT* dest, SIZE* size, HDC src, POINT* at,
                           COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    ++g_updates;
    g_lastConstantAlpha = blend->SourceConstantAlpha;
    HBITMAP bmp = static_cast<HBITMAP>(GetCurrentObject(src, OBJ_BITMAP));
    DIBSECTION dib = {};
    // Cleared first, so an unreadable bitmap leaves an empty list instead of alphas from an
    // earlier rendering.
    g_lastAlphas.clear();
    if (GetObjectW(bmp, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBits) {
        // Bottom-up rows: the last row in memory is the window's top row.
        const BYTE* top = static_cast<const BYTE*>(dib.dsBm.bmBits) +
                          static_cast<size_t>(dib.dsBm.bmHeight - 1) * dib.dsBm.bmWidthBytes;
        // Pixels are four bytes in the order blue, green, red, alpha, so offset 3 is the alpha.
        for (int x = 0; x < dib.dsBm.bmWidth; ++x) g_lastAlphas.push_back(top[x * 4 + 3]);
    }
    return UpdateLayeredWindow(hWnd, screen, dest, size, src, at, key, blend, flags);
}

BOOL WINAPI FailingPost(HWND, UINT, WPARAM, LPARAM) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);  // a full message queue
    return FALSE;
}

class Layered : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the window exists, so no rendering escapes the counter.
        SetUpdateLayeredWindowFn(&CountingUpdate);
        g_updates = 0;
        w = new CLayerdWindow();
        w->AddRef();
        root = new RecordingFrame(&log, L"R");
        // The window is 200 x 100 and the part fills its top left 10 x 10. In the top row, pixel 5
        // therefore shows the part and pixel 15 the root's alpha 200 alone.
        root->paintAlpha = 200;
        part = new RecordingFrame(&log, L"P", RGB(10, 20, 30));
        part->SetRect(0, 0, 10, 10);
        root->AppendFrame(part);
        w->SetRootFrame(root);
        RECT rc = {100, 100, 300, 200};
        hWnd = w->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        // Showing the window may render; the tests count from zero after that.
        g_updates = 0;
    }
    void TearDown() override {
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        w->Release();
        // Null puts the system functions back. The post function is reset here as well, so a test
        // that stops early cannot leave failing posts to the next one.
        SetUpdateLayeredWindowFn(nullptr);
        SetLayeredPostMessageFn(nullptr);
        Pump();
    }
    std::vector<Delivery> log;
    CLayerdWindow* w = nullptr;
    RecordingFrame *root = nullptr, *part = nullptr;
    HWND hWnd = nullptr;
};

}  // namespace

TEST_F(Layered, CreatedLayeredWithoutARoundRegion) {
    EXPECT_TRUE(GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(hWnd, rgn), ERROR);
    DeleteObject(rgn);
}

TEST_F(Layered, TenInvalidationsGiveOneRendering) {
    for (int i = 0; i < 10; ++i) w->Invalidate(0, 0, 10, 10);
    EXPECT_TRUE(w->IsRepaintPending());
    MSG m;
    int posted = 0;
    // Fetches just the repaint message, so posted counts requests and nothing else in the queue.
    while (PeekMessageW(&m, hWnd, XWM_LAYERED_REPAINT, XWM_LAYERED_REPAINT, PM_REMOVE)) {
        ++posted;
        DispatchMessageW(&m);
    }
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(g_updates, 1);
    EXPECT_FALSE(w->IsRepaintPending());
    // An invalidation after the rendering asks for the next one.
    w->Invalidate(0, 0, 1, 1);
    Pump();
    EXPECT_EQ(g_updates, 2);
}

TEST_F(Layered, RepaintRequestThatCannotBePostedIsNotLeftPending) {
    SetLayeredPostMessageFn(&FailingPost);
    w->Invalidate(0, 0, 10, 10);
    // If the flag stayed set after a failed post, later invalidations would wait for a message
    // that is not in the queue, and the window would stop repainting.
    EXPECT_FALSE(w->IsRepaintPending());
    Pump();
    EXPECT_EQ(0, g_updates);
    // Once posting works again, the next invalidation repaints.
    SetLayeredPostMessageFn(nullptr);
    w->Invalidate(0, 0, 10, 10);
    EXPECT_TRUE(w->IsRepaintPending());
    Pump();
    EXPECT_EQ(1, g_updates);
    EXPECT_FALSE(w->IsRepaintPending());
}

TEST_F(Layered, GdiTextPixelsBecomeOpaqueWhereTheBackgroundIsEmpty) {
    EXPECT_EQ(w->UpdateLayered(), S_OK);
    ASSERT_GE(g_lastAlphas.size(), 20u);
    // The part filled by GDI (alpha 0 over a background of alpha 200) is
    // shown opaque; the background alone keeps its own alpha.
    EXPECT_EQ(g_lastAlphas[5], 255);
    EXPECT_EQ(g_lastAlphas[15], 200);
}

TEST_F(Layered, WindowAlphaIsTheConstantAlphaAndAnEqualValueRendersNothing) {
    w->SetAlpha(128);
    Pump();
    EXPECT_EQ(g_updates, 1);
    EXPECT_EQ(g_lastConstantAlpha, 128);
    EXPECT_EQ(g_lastAlphas[5], 255);  // per-pixel values unchanged
    w->SetAlpha(128);
    Pump();
    // Still one rendering: setting 128 again changes nothing and requests no repaint.
    EXPECT_EQ(g_updates, 1);
}

TEST_F(Layered, HiddenWindowRendersOnlyOnRequest) {
    ShowWindow(hWnd, SW_HIDE);
    // A hidden window refuses the ordinary update, and invalidating it leads to no rendering
    // either. RepaintLayered renders it regardless.
    EXPECT_EQ(w->UpdateLayered(), E_FAIL);
    w->Invalidate(0, 0, 1, 1);
    Pump();
    EXPECT_EQ(g_updates, 0);
    EXPECT_EQ(CLayerdWindow::RepaintLayered(w), S_OK);
    EXPECT_EQ(g_updates, 1);
}

TEST_F(Layered, FailedBitmapReportsFailureAndFreesWhatItMade) {
    // A bitmap of 30000 x 30000 x 4 bytes cannot be made in a 32-bit process.
    SetWindowPos(hWnd, nullptr, 0, 0, 30000, 30000, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    // Resizing and pumping may have rendered, so the counter restarts just before the call under
    // test.
    g_updates = 0;
    // Taken right before the call, so a device context or bitmap left over from the failed attempt
    // would show as a higher count.
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    EXPECT_EQ(w->UpdateLayered(), E_FAIL);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
    EXPECT_EQ(g_updates, 0);
}

TEST_F(Layered, DisabledLayeredModePaintsLikeAPlainWindow) {
    w->DisableLayeredMode();
    EXPECT_FALSE(GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    w->Invalidate(0, 0, 10, 10);
    // Without the layered style, Invalidate no longer goes through the posted repaint message.
    EXPECT_FALSE(w->IsRepaintPending());
    Pump();
    EXPECT_EQ(g_updates, 0);
    w->SetAlpha(100);  // the plain window's constant alpha
    BYTE alpha = 0;
    // Windows reports these attributes when they were set through SetLayeredWindowAttributes, not
    // for windows drawn with UpdateLayeredWindow.
    ASSERT_TRUE(GetLayeredWindowAttributes(hWnd, nullptr, &alpha, nullptr));
    EXPECT_EQ(alpha, 100);
}

namespace {
// A 4 x 4 bitmap of the given depth, or null if it cannot be made; this function keeps no hold on
// it.
HBITMAP DibOfDepth(int bits) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 4;
    bi.bmiHeader.biHeight = 4;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = static_cast<WORD>(bits);
    void* pixels = nullptr;
    return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pixels, nullptr, 0);
}
}  // namespace

TEST_F(Layered, RootImageOf24BitsMakesTheWholeWindowOpaque) {
    EXPECT_FALSE(w->HasOpaqueBackground());
    auto* image = new CZenpaImage();
    image->SetBitmap(DibOfDepth(32));
    root->SetBackground(image);
    EXPECT_FALSE(w->HasOpaqueBackground());
    image->SetBitmap(DibOfDepth(24));
    // Only the bitmap's depth differs from the step before: 24 bits have no room for alpha, so the
    // whole window counts as opaque.
    EXPECT_TRUE(w->HasOpaqueBackground());
    EXPECT_EQ(w->UpdateLayered(), S_OK);
    ASSERT_GE(g_lastAlphas.size(), 20u);
    for (BYTE a : g_lastAlphas) EXPECT_EQ(a, 255);
}

TEST(LayeredAlpha, RepairTable) {
    // An empty tree pixel over a visible mask becomes 255; otherwise the larger alpha wins, so 100
    // over 200 gives 200. A nonzero result is then raised to the minimum, 10 to 30, while a pixel
    // clear in both stays 0.
    struct Case {
        BYTE tree, mask;
        int minAlpha;
        BYTE want;
    } cases[] = {
        {0, 200, 0, 255}, {100, 200, 0, 200},   {220, 200, 0, 220},
        {0, 0, 0, 0},     {10, 0, 30, 30},      {0, 0, 30, 0},
        {40, 0, 30, 40},  {100, 200, 250, 250}, {255, 255, 30, 255},
    };
    for (const auto& c : cases) {
        BYTE tree[4] = {1, 2, 3, c.tree};
        // The mask's colours differ from the tree's, so any colour copied across would show in the
        // checks below.
        BYTE mask[4] = {9, 9, 9, c.mask};
        RepairLayeredAlpha(tree, mask, 1, false, c.minAlpha);
        EXPECT_EQ(tree[3], c.want) << int(c.tree) << "/" << int(c.mask) << "/" << c.minAlpha;
        EXPECT_EQ(tree[0], 1);  // colours untouched
        EXPECT_EQ(tree[2], 3);
    }
    BYTE tree[8] = {0, 0, 0, 0, 5, 5, 5, 77};
    BYTE mask[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // With the opaque flag set, alphas 0 and 77 both become 255 despite an empty mask, and the
    // call reports a change. The last call leaves 50 as it was and reports none.
    EXPECT_TRUE(RepairLayeredAlpha(tree, mask, 2, true, 0));
    EXPECT_EQ(tree[3], 255);
    EXPECT_EQ(tree[7], 255);
    BYTE same[4] = {0, 0, 0, 50};
    EXPECT_FALSE(RepairLayeredAlpha(same, mask, 1, false, 0));
}

TEST_F(Layered, PrintWindowGetsTheLayeredRenderingWithoutTheWindowAlpha) {
    // At 1 of 255 the window is almost invisible; had this factor been applied to the printed
    // image, its alphas would drop far below 255 and 200.
    w->SetAlpha(1);
    Pump();
    ASSERT_EQ(1, g_lastConstantAlpha);
    // Copied because a further rendering overwrites the global list.
    const std::vector<BYTE> shown = g_lastAlphas;
    ASSERT_EQ(200u, shown.size());
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = Create32BitDIB(200, 100);
    HGDIOBJ old = SelectObject(dc, bmp);
    // Wine's PrintWindow leaves the bitmap as it was unless the window
    // answers WM_PRINTCLIENT.
    EXPECT_TRUE(PrintWindow(hWnd, dc, PW_CLIENTONLY));
    // GDI may batch drawing calls; the bits are complete for direct reading after the flush.
    GdiFlush();
    DIBSECTION dib = {};
    ASSERT_EQ(static_cast<int>(sizeof(dib)), GetObjectW(bmp, sizeof(dib), &dib));
    // The bitmap is stored bottom-up and 100 rows high, so row 99 in memory is the top one.
    const BYTE* top = static_cast<const BYTE*>(dib.dsBm.bmBits) + 99 * dib.dsBm.bmWidthBytes;
    std::vector<BYTE> printed;
    for (int x = 0; x < 200; ++x) printed.push_back(top[x * 4 + 3]);
    EXPECT_EQ(shown, printed);
    EXPECT_EQ(255, printed[5]);   // the part
    EXPECT_EQ(200, printed[15]);  // the background
    // A bitmap cannot be deleted while selected into a device context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}
