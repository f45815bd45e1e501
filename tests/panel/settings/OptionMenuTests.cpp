// The option button's menu "XNBOption" from a fixture menu store that holds
// every row the logic knows: where it opens, the import row's rule, and
// what each row does as an observer of the program sees it. Keys are queued
// before the menu runs; a watchdog ends a menu that never closes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../toolkit/window/MenuTestSupport.h"
#include "PanelFixture.h"
#include "SettingsTestSupport.h"
#include "TestFolder.h"
#include "WlAppModule.h"
#include "desktop/DesktopShortcuts.h"
#include "menu/MenuStore.h"
#include "menu/OpenMenus.h"
#include "resource/ResourcePackage.h"
#include "settings/SettingWnd.h"
#include "singletons/Singletons.h"
#include "tree/XTreeCtrl.h"
#include "web/WebAddresses.h"
#include "wndmgr/IWndMgr.h"

using namespace paneltest;
using namespace settingtest;

namespace {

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

struct Desktops {
    TestFolder common{L"common"};
    TestFolder user{L"user"};
};
Desktops* g_desktops = nullptr;
DesktopFolders TestDesktops() {
    return DesktopFolders{g_desktops->common.Path(), g_desktops->user.Path()};
}

// The panel with the fixture's option menu in the menu map and desktops of
// the test's own.
class OptionMenu : public ::testing::Test {
protected:
    void SetUp() override {
        g_desktops = &m_desktops;
        m_oldDesktops = SetDesktopFoldersFn(&TestDesktops);
        ASSERT_NE(nullptr, m_panel.panel);
        // A folder package: its reading goes to the folder, whatever Open says.
        GetResourcePackage(L"optionmenu")->Open(FixturePath(L"optionmenu").c_str());
        ASSERT_TRUE(LoadSkinMenus(GetSkinMenuMap(), L"optionmenu"));
        m_panel.panel->Show();
        SetWindowPos(m_panel.PanelHwnd(), nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    void TearDown() override {
        SetDesktopFoldersFn(m_oldDesktops);
        g_desktops = nullptr;
    }
    void PutLinks(const TestFolder& folder, int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(WriteTextFile(folder.File(L"link" + std::to_wstring(i) + L".lnk"), "x"));
    }

    // Clicks the option button; while the menu runs, `onMenu` looks at it,
    // then the keys are given; `after` steps run once the menu closed (a
    // row's modal window may be up then). The menu's rectangle is kept.
    void RunMenu(std::vector<WPARAM> keys, std::function<void(CXNBMenu*)> onMenu = nullptr,
                 std::vector<StepScript::Step> after = {}) {
        HWND panel = m_panel.PanelHwnd();
        MenuWatchdog dog("option menu");
        std::vector<StepScript::Step> steps;
        steps.push_back([this, onMenu, &dog] {
            if (GetOpenMenus().empty()) return false;
            CXNBMenu* menu = GetOpenMenus().back();
            dog.Watch(menu->m_hWnd);
            GetWindowRect(menu->m_hWnd, &menuRect);
            if (onMenu) onMenu(menu);
            return true;
        });
        for (WPARAM key : keys)
            steps.push_back([panel, key] {
                PostMessageW(panel, WM_KEYDOWN, key, 0);
                return true;
            });
        for (const StepScript::Step& step : after) steps.push_back(step);
        StepScript script(steps);
        m_panel.Click(L"ButtonOption");
        // The exit row ends the loop: its quit message is taken here, before
        // the pump below would drop it.
        MSG quit;
        quitPosted = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        // A row's window may still be open when the menu returns: it is the
        // script's to close; the watchdog ends a menu that stays.
        PumpUntil([&] { return script.Finished(); }, 5000);
        script.Stop();
        EXPECT_FALSE(dog.Fired());
        EXPECT_TRUE(GetOpenMenus().empty());
    }

    Desktops m_desktops;
    DesktopFoldersFn m_oldDesktops = nullptr;
    PanelFixture m_panel;
    LoopScope m_loop;
    RECT menuRect = {0, 0, 0, 0};
    bool quitPosted = false;
};

bool RowEnabled(CXNBMenu* menu, int index) {
    CXFrame* row = menu->GetTree() ? menu->GetTree()->GetFrame(index) : nullptr;
    return row && row->IsEnabled();
}

}  // namespace

// The menu opens 45 pixels left of the option button, below it.
TEST_F(OptionMenu, OpensLeftOfTheButtonBelowIt) {
    const RECT button = m_panel.Part(L"ButtonOption")->GetScreenRect();
    int rows = 0;
    RunMenu({VK_ESCAPE}, [&](CXNBMenu* menu) { rows = menu->GetTree()->GetFrameCount(); });
    EXPECT_EQ(button.left - 45, menuRect.left);
    EXPECT_EQ(button.bottom, menuRect.top);
    EXPECT_EQ(7, rows) << "every row of the description";
}

// Three shortcuts on the two desktops between them enable the import row;
// two in all leave it disabled, and Enter on it chooses nothing.
TEST_F(OptionMenu, TheImportRowNeedsThreeDesktopShortcuts) {
    PutLinks(m_desktops.user, 2);
    PutLinks(m_desktops.common, 1);
    bool enabled = false;
    RunMenu({VK_ESCAPE}, [&](CXNBMenu* menu) { enabled = RowEnabled(menu, 2); });
    EXPECT_TRUE(enabled) << "two on the user's desktop, one on the common one";

    DeleteFileW(m_desktops.common.File(L"link0.lnk").c_str());
    NotifyCounter added(L"OnAddCustomApp");
    bool stillOpen = false;
    RunMenu({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
            [&](CXNBMenu* menu) { enabled = RowEnabled(menu, 2); }, {[&] {
                stillOpen = !GetOpenMenus().empty();
                PostMessageW(m_panel.PanelHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
                return true;
            }});
    EXPECT_FALSE(enabled) << "two in all";
    EXPECT_TRUE(stillOpen) << "Enter on the disabled row leaves the menu open";
    EXPECT_TRUE(added.values.empty());
}

// Each row's command, seen from outside: the add-program dialog's
// notification, the settings window over the panel, the forum in the
// browser, the shut-down notifications and the end of the loop. The
// message centre row opens nothing with a skin that names no window for it;
// an unknown id and a menu closed without a choice do nothing.
TEST_F(OptionMenu, EachRowRunsItsCommandAfterTheMenuClosed) {
    struct Case {
        const char* what;
        int downs;  // arrow presses before Enter; -1: Esc
        std::vector<int> addApp;
        bool settings;
        bool forum;
        bool exits;
    };
    const Case cases[] = {
        {"add a program", 1, {0}, false, false, false},
        {"message centre", 2, {}, false, false, false},
        {"settings", 4, {}, true, false, false},
        {"feedback", 5, {}, false, true, false},
        {"exit", 6, {}, false, false, true},
        {"an unknown id", 7, {}, false, false, false},
        {"no choice", -1, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_panel.panel->Show();
        NotifyCounter addApp(L"OnAddCustomApp");
        NotifyCounter closeWp(L"OnCloseWP");
        NotifyCounter saveData(L"OnSaveData");
        ShellExecuteRecorder starts;
        HWND settingsOwner = nullptr;
        std::vector<WPARAM> keys(c.downs > 0 ? c.downs : 0, VK_DOWN);
        keys.push_back(c.downs >= 0 ? VK_RETURN : VK_ESCAPE);
        std::vector<StepScript::Step> after;
        if (c.settings)
            after.push_back([&] {
                CSettingWnd* wnd = FindSettingWnd();
                if (!wnd) return false;
                settingsOwner = GetWindow(wnd->m_hWnd, GW_OWNER);
                PostMessageW(wnd->m_hWnd, WM_CLOSE, 0, 0);
                return true;
            });
        RunMenu(keys, nullptr, after);

        EXPECT_EQ(c.addApp, addApp.values);
        EXPECT_EQ(c.settings ? m_panel.PanelHwnd() : nullptr, settingsOwner);
        EXPECT_EQ(nullptr, FindSettingWnd());
        if (c.forum) {
            ASSERT_EQ(1u, starts.starts.size());
            EXPECT_NE(std::wstring::npos, starts.starts[0].find(L"explorer.exe|"));
            EXPECT_NE(std::wstring::npos, starts.starts[0].find(GetFeedbackForumAddress()));
        } else {
            EXPECT_TRUE(starts.starts.empty());
        }
        EXPECT_EQ(c.exits ? std::vector<int>{0} : std::vector<int>{}, closeWp.values);
        EXPECT_EQ(c.exits ? std::vector<int>{0} : std::vector<int>{}, saveData.values);
        EXPECT_EQ(c.exits, quitPosted);
        EXPECT_EQ(nullptr, GetWndMgr()->FindWnd(L"ZQMsgCenterWnd"));
    }
}

// A menu store without "XNBOption": the button opens nothing.
TEST_F(OptionMenu, NoDescriptionNoMenu) {
    GetSkinMenuMap().erase(L"XNBOption");
    NotifyCounter addApp(L"OnAddCustomApp");
    const std::set<HWND> before = ThreadWindows();
    m_panel.Click(L"ButtonOption");
    EXPECT_TRUE(GetOpenMenus().empty());
    EXPECT_EQ(before, ThreadWindows()) << "no menu window was made";
    EXPECT_TRUE(addApp.values.empty());
}
