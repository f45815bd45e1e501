/*
 * Checks the shade window's layered rendering and the standard window's caption, client panel and
 * closing against real Win32 windows. The shade tests route the layered update through a recorder,
 * provoke a render and compare sizes, return codes and single pixels with known paint values. The
 * standard-window tests build from XML, create the window, query its frames, drag it with injected
 * mouse input and close it in several ways. The recorder log is shared state, so the shade tests
 * clear it right before the action they measure. Windows are held by reference, so results can
 * still be read once the HWND is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "ControlTestSupport.h"
#include "LayeredCallLog.h"
#include "MenuTestSupport.h"
#include "RealMouse.h"
#include "WindowTestSupport.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "controls/XButton.h"
#include "layout/XDockPanel.h"
#include "statictext/XStatic.h"
#include "stdwin/ShadeWnd.h"
#include "stdwin/XStandardWin.h"
#include "text/XFont.h"
#include "text/XText.h"
#include "tinyxml.h"

namespace {

// The colour bytes already contain the alpha: grey 0x80 times alpha 0x80 / 255 gives 0x40.
const DWORD kShadowPixel = 0x80404040;  // grey at half alpha, premultiplied
const DWORD kTreePixel = 0xFFC80000;    // opaque red

// Paints its rectangle with one premultiplied BGRA value, alpha included.
void FillPixels(HDC hdc, const RECT& rc, DWORD value) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 1;
    bi.bmiHeader.biHeight = 1;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // GDI brushes do not write the alpha byte, so the value goes into a one-pixel 32-bit bitmap.
    // Stretching that with SRCCOPY copies all four bytes and replaces what was there, alpha
    // included.
    HBITMAP dot = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dot) return;
    *static_cast<DWORD*>(bits) = value;
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, dot);
    StretchBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, mem, 0, 0, 1, 1,
               SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dot);
}

class OpaqueFrame : public CXFrame {
public:
    HRESULT Paint(HDC hdc, int l, int t, int r, int b) override {
        FillPixels(hdc, RECT{l, t, r, b}, kTreePixel);
        return S_OK;
    }
};

// A shadow image: the ring outside the insets in grey at half alpha, the
// inside transparent.
class RingShadow : public CXDraw {
public:
    explicit RingShadow(RECT insets) : m_insets(insets) {}
    HRESULT Draw(HDC hdc, int l, int t, int r, int b) override {
        FillPixels(hdc, RECT{l, t, r, b}, kShadowPixel);
        // The order matters: the whole image is filled first, then the inside is overwritten with
        // zero, which SRCCOPY stores as it is. For 120 x 80 with insets 10, 8, 12, 6 the cleared
        // part runs from (10, 8) up to but not including (108, 74).
        FillPixels(
            hdc, RECT{l + m_insets.left, t + m_insets.top, r - m_insets.right, b - m_insets.bottom},
            0);
        return S_OK;
    }

private:
    RECT m_insets;
};

// Both ends clear the log, so neither earlier calls nor this test's own leak into the next test,
// even when an ASSERT leaves the test early.
struct RecorderScope {
    RecorderScope() {
        LayeredCalls().clear();
        SetUpdateLayeredWindowFn(&RecordingUpdate);
    }
    ~RecorderScope() {
        SetUpdateLayeredWindowFn(nullptr);
        LayeredCalls().clear();
    }
};

// A 120 x 80 shade window at (100, 100) whose root paints opaque red.
struct ShadeFixture {
    // Declared first so that the recorder is in place before the window exists. Members are
    // destroyed after the destructor's body, so it also outlasts the window's release there.
    RecorderScope recorder;
    CShadeWnd* window = new CShadeWnd;
    OpaqueFrame* root = new OpaqueFrame;
    HWND hWnd = nullptr;
    ShadeFixture() {
        // The fixture's own reference, given back in the destructor; until then the tests may use
        // the window and its root.
        window->AddRef();
        window->SetRootFrame(root);
        RECT rc = {100, 100, 220, 180};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
    }
    ~ShadeFixture() {
        window->Release();
        Pump();
    }
};

// Returns the root element of the description with a reference that the caller releases, or null
// if nothing was stored. The class registration has to come first, since the builder is asked to
// create elements by their tag names.
CXElement* BuildFromXml(const char* xml) {
    RegisterToolkitElementClasses();
    TiXmlDocument doc;
    doc.Parse(xml);
    CXElement* e = nullptr;
    CreateElementFromXml(doc.RootElement(), &e, nullptr, L"");
    return e;
}

RECT WindowRect(HWND hWnd) {
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    return rc;
}

// Moves and releases the mouse from another thread while the UI thread sits
// in the system's move loop.
struct DragThread {
    POINT from, to;
    HANDLE thread = nullptr;
    DragThread(POINT a, POINT b) : from(a), to(b) {
        // The thread reads from and to through this, so it is started in the body, after both are
        // initialised. The object must stay in place until the destructor has waited for the
        // thread.
        thread = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
    }
    ~DragThread() {
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
    }
    static DWORD WINAPI Run(void* param) {
        auto* self = static_cast<DragThread*>(param);
        // Gives the UI thread time to send the press and enter the move loop before the first move
        // arrives.
        Sleep(300);
        POINT at = self->from;
        for (int i = 1; i <= 10; ++i) {
            // Multiplying before dividing keeps the integer steps exact at the end. From (250,
            // 115) to (330, 175) the first step is (258, 121) and the tenth lands on the target
            // itself.
            at.x = self->from.x + (self->to.x - self->from.x) * i / 10;
            at.y = self->from.y + (self->to.y - self->from.y) * i / 10;
            Move(at, 0);
            Sleep(20);
        }
        Move(at, MOUSEEVENTF_LEFTUP);
        return 0;
    }
    static void Move(POINT at, DWORD flags) {
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        INPUT in = {};
        in.type = INPUT_MOUSE;
        // Absolute input divides the screen into 65536 parts, and rounding up makes the conversion
        // back hit the same pixel. On a 1920-wide screen x = 250 becomes 8534, which maps back to
        // 250; rounding down would give 8533 and pixel 249.
        in.mi.dx = (at.x * 65536 + w - 1) / w;
        in.mi.dy = (at.y * 65536 + h - 1) / h;
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
        SendInput(1, &in, sizeof(in));
    }
};

// The rectangle gives edges, not a size: 300 x 200 at (100, 100). The named children are there to
// show that creation replaces them.
const char kStandardDescription[] =
    "<CXStandardWin Name=\"Std\" Rect=\"100,100,400,300\"><Children>"
    "<CXDockPanel Name=\"Body\"><Children><CXButton Name=\"Inner\" Text=\"hidden\"/>"
    "</Children></CXDockPanel></Children></CXStandardWin>";

}  // namespace

// Runs with and without a shadow, since the two cases may render by different paths. No messages
// are pumped between the resize and the checks, so both layout and rendering must happen inside
// SetWindowPos.
TEST(ShadeWindow, ResizedBySetWindowPosItsRootTakesTheNewClientRectAtOnce) {
    for (bool shadow : {false, true}) {
        SCOPED_TRACE(shadow ? "with a shadow" : "without a shadow");
        ShadeFixture f;
        if (shadow) f.window->SetShadow(new RingShadow({4, 4, 4, 4}), 4, 4, 4, 4);
        LayeredCalls().clear();
        SetWindowPos(f.hWnd, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(SameRect(RECT{0, 0, 200, 150}, f.root->GetRect()));
        ASSERT_FALSE(LayeredCalls().empty());  // rendered within the resize
        EXPECT_EQ(200, LayeredCalls().back().size.cx);
        EXPECT_EQ(150, LayeredCalls().back().size.cy);
    }
}

// With a shadow, the ring outside the insets holds the shadow alone (the
// tree is cleared there) and the inside shows the tree under the shadow's
// transparent middle; without one, the tree reaches the edges.
TEST(ShadeWindow, ShadowAloneInTheRingOutsideTheInsets) {
    ShadeFixture f;
    // Four different insets, so that a mix-up of two sides moves a probed pixel and fails the
    // test.
    const RECT insets = {10, 8, 12, 6};
    RingShadow* shadow = new RingShadow(insets);
    f.window->SetShadow(shadow, insets.left, insets.top, insets.right, insets.bottom);
    EXPECT_EQ(static_cast<CXDraw*>(shadow), f.window->GetShadow());
    LayeredCalls().clear();
    ASSERT_EQ(S_OK, f.window->UpdateLayered());
    ASSERT_EQ(1u, LayeredCalls().size());
    // This refers to an entry in the log, so it must not be used after the log is cleared further
    // down.
    const LayeredCall& call = LayeredCalls().back();
    ASSERT_EQ(120, call.size.cx);
    ASSERT_EQ(80, call.size.cy);
    EXPECT_EQ(100, call.dest.x);
    EXPECT_EQ(255, call.blend.SourceConstantAlpha);
    EXPECT_EQ(AC_SRC_ALPHA, call.blend.AlphaFormat);
    EXPECT_EQ(static_cast<DWORD>(ULW_ALPHA), call.flags);
    struct Probe {
        int x, y;
        DWORD pixel;
    };
    // The probes sit on both sides of each edge. The inside covers x 10 to 107 (120 - 12 = 108 is
    // the first column outside) and y 8 to 73 (80 - 6 = 74 is the first row outside).
    const Probe probes[] = {
        {0, 0, kShadowPixel},    {9, 40, kShadowPixel},  {60, 7, kShadowPixel},
        {108, 40, kShadowPixel}, {60, 74, kShadowPixel}, {119, 79, kShadowPixel},
        {10, 8, kTreePixel},     {107, 73, kTreePixel},  {60, 40, kTreePixel},
    };
    for (const Probe& p : probes) EXPECT_EQ(p.pixel, call.Pixel(p.x, p.y)) << p.x << "," << p.y;

    f.window->SetShadow(nullptr, 0, 0, 0, 0);
    LayeredCalls().clear();
    ASSERT_EQ(S_OK, f.window->UpdateLayered());
    ASSERT_EQ(1u, LayeredCalls().size());
    EXPECT_EQ(kTreePixel, LayeredCalls().back().Pixel(0, 0));
}

// Covers two failures in turn: rendering before Create, and rendering with a window whose root was
// removed. The second must also leave the log empty, so nothing half drawn reaches the screen.
TEST(ShadeWindow, WithoutRootOrWindowTheShadowRenderingFails) {
    RecorderScope recorder;
    CShadeWnd* window = new CShadeWnd;
    window->AddRef();
    window->SetShadow(new RingShadow({1, 1, 1, 1}), 1, 1, 1, 1);
    EXPECT_EQ(E_FAIL, window->UpdateLayered());  // no window yet
    RECT rc = {100, 100, 150, 150};
    ASSERT_NE(nullptr, window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW));
    window->RemoveChild(window->GetRootFrame());
    LayeredCalls().clear();
    EXPECT_EQ(E_FAIL, window->UpdateLayered());
    EXPECT_TRUE(LayeredCalls().empty());
    window->Release();
}

// Built from a description with children, the window shows its own
// caption and an empty client panel; its caption drags it; its close
// button destroys it.
TEST(StandardWindow, FromXmlItShowsOnlyItsCaptionAndAnEmptyClientPanel) {
    CXElement* e = BuildFromXml(kStandardDescription);
    ASSERT_NE(nullptr, e);
    CXStandardWin* window = QueryElement<CXStandardWin>(e);
    // Drops the builder's reference; the test goes on with the one behind window and releases that
    // at the end.
    e->Release();
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, window->GetRootFrame());
    EXPECT_EQ(L"Body", window->GetRootFrame()->GetName());
    RECT rc = window->GetCreateRect();
    HWND hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    ASSERT_NE(nullptr, hWnd);
    ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    Pump();

    // Creation has put a new root in place of the described Body panel, so the pointer is fetched
    // again. Neither Body nor its button can be found below it.
    CXFrame* root = window->GetRootFrame();
    ASSERT_NE(nullptr, root);
    EXPECT_NE(nullptr, dynamic_cast<CXDockPanel*>(root));
    CXFrame* found = nullptr;
    EXPECT_EQ(E_FAIL, root->FindFrameByName(L"Body", &found));
    EXPECT_EQ(E_FAIL, root->FindFrameByName(L"Inner", &found));
    ASSERT_EQ(2, root->GetFrameCount());
    EXPECT_EQ(static_cast<CXFrame*>(window->GetCaptionBar()), root->GetFrame(0));
    EXPECT_EQ(static_cast<CXFrame*>(window->GetClientPanel()), root->GetFrame(1));
    EXPECT_EQ(0, window->GetClientPanel()->GetFrameCount());
    // In client coordinates of the 300 x 200 window: the caption takes the top 31 pixels, the
    // panel the other 169, and the 21 x 21 close button ends 4 pixels before the right edge.
    EXPECT_TRUE(SameRect(RECT{0, 0, 300, 31}, window->GetCaptionBar()->GetAbsRect()));
    EXPECT_TRUE(SameRect(RECT{0, 31, 300, 200}, window->GetClientPanel()->GetAbsRect()));
    EXPECT_TRUE(SameRect(RECT{275, 2, 296, 23}, window->GetCloseButton()->GetAbsRect()));
    EXPECT_FALSE(window->GetIconFrame()->IsOwnVisible());
    EXPECT_EQ(8, window->GetTitle()->GetAbsRect().left);
    EXPECT_EQ(L"", window->GetTitle()->Text());
    EXPECT_TRUE(window->GetTitle()->GetTextDrawable()->GetFont()->IsBold());
    EXPECT_EQ(0u, window->GetTitle()->GetNormalColor());

    struct Hit {
        int x, y;
        LRESULT value;
    };
    // HTCAPTION lets the system drag the window. The point (285, 12) lies within the close
    // button's rectangle and must answer HTCLIENT, or the button would never see its click.
    for (const Hit& h : {Hit{150, 15, HTCAPTION}, Hit{30, 15, HTCAPTION}, Hit{285, 12, HTCLIENT},
                         Hit{150, 100, HTCLIENT}}) {
        SetCursorPos(100 + h.x, 100 + h.y);  // the host tests the cursor's place
        EXPECT_EQ(h.value, SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(100 + h.x, 100 + h.y)))
            << h.x << "," << h.y;
    }
    // Giving up this reference is enough to destroy the HWND; no DestroyWindow call is needed.
    window->Release();
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST(StandardWindow, CaptionDragMovesItAndTheCloseButtonDestroysIt) {
    CXElement* e = BuildFromXml(kStandardDescription);
    ASSERT_NE(nullptr, e);
    CXStandardWin* window = QueryElement<CXStandardWin>(e);
    e->Release();
    ASSERT_NE(nullptr, window);
    RECT rc = window->GetCreateRect();
    HWND hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, 0);
    ASSERT_NE(nullptr, hWnd);
    ShowWindow(hWnd, SW_SHOW);
    SetForegroundWindow(hWnd);
    Pump();

    // The drag starts at client point (150, 15), which is caption, and covers (80, 60). The
    // window's corner must therefore go from (100, 100) to (180, 160) with its size unchanged.
    const POINT from = {250, 115}, to = {330, 175};
    ASSERT_TRUE(RealMouse(from.x, from.y));
    {
        // Started before the press, because the press does not come back until the move loop ends.
        // Leaving the block waits for the thread, so the position is checked after the release.
        DragThread drag(from, to);
        // The press starts the system's move loop, which runs until the
        // other thread releases the button.
        RealMouse(from.x, from.y, MOUSEEVENTF_LEFTDOWN);
    }
    Pump();
    EXPECT_TRUE(SameRect(RECT{180, 160, 480, 360}, WindowRect(hWnd)));

    POINT close = {285, 12};
    // The window has moved, so the screen position is computed now: (285, 12) becomes (465, 172).
    ClientToScreen(hWnd, &close);
    ASSERT_TRUE(RealMouse(close.x, close.y));
    RealMouse(close.x, close.y, MOUSEEVENTF_LEFTDOWN);
    RealMouse(close.x, close.y, MOUSEEVENTF_LEFTUP);
    Pump();
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(2, window->GetModalResult());
    window->Release();
}

// Modal runs end with 2 however the window is closed.
namespace {
// A timer callback takes no user data, so the dialog and the way to close it are passed through
// these two globals.
CXStandardWin* g_modal = nullptr;
void (*g_closeModal)(CXStandardWin*) = nullptr;
void CALLBACK CloseModalOnTick(HWND, UINT, UINT_PTR id, DWORD) {
    // A timer repeats until it is killed, so it goes first and the close action runs once. Timers
    // without a window are killed with a null window and the id the system gave them.
    KillTimer(nullptr, id);
    if (g_modal && g_closeModal) g_closeModal(g_modal);
}
}  // namespace

TEST(StandardWindow, ClosingAModalRunGivesTwo) {
    struct Case {
        const char* what;
        void (*close)(CXStandardWin*);
    };
    const Case cases[] = {
        {"the close button",
         [](CXStandardWin* w) { w->GetCloseButton()->FireEvent(CXButton::kClickEvent, 0); }},
        {"WM_CLOSE", [](CXStandardWin* w) { PostMessageW(w->m_hWnd, WM_CLOSE, 0, 0); }},
        {"Alt+F4", [](CXStandardWin* w) { PostMessageW(w->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXElement* e = BuildFromXml("<CXDialog Name=\"Dlg\"/>");
        ASSERT_NE(nullptr, e);
        CXDialog* dialog = QueryElement<CXDialog>(e);
        e->Release();
        ASSERT_NE(nullptr, dialog);
        g_modal = dialog;
        g_closeModal = c.close;
        MenuWatchdog dog(c.what);  // ends the process should the run never end
        // Set before DoModal, which blocks. The tick is delivered through this thread's message
        // queue, so the close happens inside the modal loop.
        SetTimer(nullptr, 0, 30, &CloseModalOnTick);
        EXPECT_EQ(2, dialog->DoModal(nullptr, TRUE, SW_SHOWNOACTIVATE));
        EXPECT_FALSE(dog.Fired());
        EXPECT_EQ(nullptr, dialog->m_hWnd);
        g_modal = nullptr;
        dialog->Release();
    }
}
