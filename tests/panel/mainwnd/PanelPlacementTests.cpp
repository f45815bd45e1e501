// Where the panel opens: beside the taskbar button, on the side of the
// taskbar away from the screen's edge, for each edge of the stand-in
// taskbar (given to the edge query, since Wine answers one fixed edge).
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include "AppBar.h"
#include "PanelFixture.h"
#include "fake_taskbar_protocol.h"
#include "taskbar_process.h"

using namespace paneltest;

namespace {

UINT g_abe = ABE_BOTTOM;

bool QueryEdge(HWND, UINT* abe) {
    *abe = g_abe;
    return true;
}

struct EdgeQueryScope {
    EdgeQueryScope() { SetAppBarEdgeQuery(&QueryEdge); }
    ~EdgeQueryScope() { SetAppBarEdgeQuery(nullptr); }
};

bool OnEdge(const RECT& k, int edge) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    switch (edge) {
        case 1:
            return k.left <= 0 && k.bottom - k.top >= h - 1;
        case 2:
            return k.top <= 0 && k.right - k.left >= w - 1;
        case 3:
            return k.right >= w && k.bottom - k.top >= h - 1;
        default:
            return k.bottom >= h && k.right - k.left >= w - 1;
    }
}

}  // namespace

TEST(PanelPlacement, BesideTheButtonOnEveryEdge) {
    FakeTaskbarProcess taskbar(QL_PANEL_TASKBAR);
    ASSERT_TRUE(taskbar.Start(L"/edge=bottom"));
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    EdgeQueryScope query;
    const UINT moveToEdge = RegisterWindowMessageW(FAKE_TASKBAR_MOVE_TO_EDGE_MESSAGE);

    struct Case {
        int edge;
        UINT abe;
    };
    const Case cases[] = {{4, ABE_BOTTOM}, {2, ABE_TOP}, {1, ABE_LEFT}, {3, ABE_RIGHT}};
    for (const Case& c : cases) {
        PostMessageW(taskbar.tray(), moveToEdge, c.edge, 0);
        ASSERT_TRUE(WaitUntil([&] { return OnEdge(WindowRectOf(taskbar.tray()), c.edge); }, 5000))
            << "edge " << c.edge;
        const RECT k = WindowRectOf(taskbar.tray());
        // The button sits on the taskbar, away from its start.
        const bool horizontal = c.edge == 2 || c.edge == 4;
        const int bx = horizontal ? k.left + 300 : k.left + 4;
        const int by = horizontal ? k.top + 2 : k.top + 250;
        SetWindowPos(f.button->GetHWnd(), HWND_TOPMOST, bx, by, 48, 36, SWP_NOACTIVATE);
        const RECT n = WindowRectOf(f.button->GetHWnd());
        g_abe = c.abe;

        f.panel->Hide();
        f.panel->ShowTab(0);
        Pump();
        ASSERT_TRUE(f.PanelVisible()) << "edge " << c.edge;
        const RECT p = WindowRectOf(f.PanelHwnd());
        EXPECT_EQ(678, p.right - p.left);
        switch (c.edge) {
            case 4:  // bottom: on the taskbar's top, lined up with the button's left
                EXPECT_EQ(n.left, p.left);
                EXPECT_EQ(k.top, p.bottom);
                break;
            case 2:  // top: below the taskbar
                EXPECT_EQ(n.left, p.left);
                EXPECT_EQ(k.bottom, p.top);
                break;
            case 1:  // left: right of the taskbar, lined up with the button's top
                EXPECT_EQ(k.right, p.left);
                EXPECT_EQ(n.top, p.top);
                break;
            case 3:  // right: left of the taskbar
                EXPECT_EQ(k.left, p.right);
                EXPECT_EQ(n.top, p.top);
                break;
        }
        // The second click hides it again.
        f.panel->ShowTab(0);
        Pump();
        EXPECT_FALSE(f.PanelVisible()) << "edge " << c.edge;
    }
}
