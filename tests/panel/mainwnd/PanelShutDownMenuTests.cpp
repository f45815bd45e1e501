// The shutdown button's menu "XNBShutDown": where it opens and what each
// row does, with every system call recorded.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../../toolkit/window/MenuTestSupport.h"
#include "PanelFixture.h"
#include "WlAppModule.h"
#include "menu/OpenMenus.h"

using namespace paneltest;

namespace {

typedef std::vector<std::string> Lines;

// The thread's message loop as the program has it, which the menu's filter
// joins.
struct LoopScope {
    wl::CMessageLoop loop;
    bool registered;
    LoopScope() : registered(wl::GetAppModule().AddMessageLoop(&loop)) {}
    ~LoopScope() {
        if (registered) wl::GetAppModule().RemoveMessageLoop();
    }
};

}  // namespace

// The shutdown button opens "XNBShutDown" at its own top-left corner; the
// row chosen runs after the menu closed, a menu closed without a choice
// runs nothing.
TEST(PanelTools, ShutdownMenuRows) {
    struct Case {
        int downs;  // arrow-down presses before Enter; 0: Esc
        const char* call;
    };
    const Case cases[] = {
        {1, "ExitWindowsEx 0x10 0"},
        {2, "ExitWindowsEx 0x12 0"},
        {3, "ExitWindowsEx 0x09 0"},
        {4, "SetSystemPowerState 1 1"},
        {0, nullptr},
    };
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    LoopScope loop;
    for (const Case& c : cases) {
        f.panel->Show();
        SetWindowPos(f.PanelHwnd(), nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        f.recorder.calls.clear();
        f.recorder.results = {TRUE};
        const RECT button = f.Part(L"BtnShutDown")->GetScreenRect();

        std::vector<std::function<void()>> steps;
        RECT menuRect = {0, 0, 0, 0};
        HWND panel = f.PanelHwnd();
        steps.push_back([&] {
            if (!GetOpenMenus().empty()) GetWindowRect(GetOpenMenus().back()->m_hWnd, &menuRect);
        });
        for (int i = 0; i < c.downs; ++i)
            steps.push_back([panel] { PostMessageW(panel, WM_KEYDOWN, VK_DOWN, 0); });
        steps.push_back(
            [panel, &c] { PostMessageW(panel, WM_KEYDOWN, c.downs ? VK_RETURN : VK_ESCAPE, 0); });
        {
            MenuWatchdog dog("shutdown menu");
            MenuScript script(steps);
            script.onTick = [&] {
                if (!GetOpenMenus().empty()) dog.Watch(GetOpenMenus().back()->m_hWnd);
            };
            f.Click(L"BtnShutDown");
            script.Stop();
            EXPECT_FALSE(dog.Fired());
        }
        EXPECT_TRUE(GetOpenMenus().empty());
        EXPECT_EQ(button.left, menuRect.left) << c.downs;
        EXPECT_EQ(button.top, menuRect.top) << c.downs;
        EXPECT_GT(menuRect.bottom - menuRect.top, 4 * 20) << "four rows";
        if (c.call) {
            EXPECT_EQ(Lines(1, c.call), f.recorder.calls) << c.downs;
        } else {
            EXPECT_TRUE(f.recorder.calls.empty());
        }
    }
}
