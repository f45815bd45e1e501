// The settings window over the panel, run modally as the option logic runs
// it, driven by steps that click its parts as the window's mouse delivers
// them: the pages built on their tabs' first selection, what OK writes and
// in which order, and that every other way of closing writes nothing and
// leaves no window behind. Each case has its Options.ini, its current-user
// key and a fake app manager.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

#include "../../toolkit/window/ModalWatchdog.h"
#include "FakeAppManager.h"
#include "Options.h"
#include "OptionsFile.h"
#include "OptionsScope.h"
#include "PanelFixture.h"
#include "SettingsTestSupport.h"
#include "childwnd/XLayerHotkey.h"
#include "controls/XCheckBox.h"
#include "controls/XTabCtrl.h"
#include "settings/PageAdd.h"
#include "settings/PageCommon.h"
#include "settings/PageHotkey.h"
#include "settings/SettingWnd.h"
#include "tools/ModalSkinWindow.h"

using namespace paneltest;
using namespace settingtest;

namespace {

typedef StepScript::Step Step;

CXCheckBox* Check(const wchar_t* name) {
    return dynamic_cast<CXCheckBox*>(FindFrame(FindSettingWnd(), name));
}

Step Click(const wchar_t* name) {
    return [name] {
        CSettingWnd* wnd = FindSettingWnd();
        EXPECT_TRUE(ClickNamed(wnd, name)) << std::string(name, name + wcslen(name));
        return true;
    };
}

// Waits until the tab's page is built and shown.
Step PageShown(int data) {
    return [data] {
        CSettingWnd* wnd = FindSettingWnd();
        if (!wnd) return false;
        auto found = wnd->GetPageCache().find(data);
        return found != wnd->GetPageCache().end() && wnd->GetCurrentPage() == found->second;
    };
}

// The file's text with the zero bytes of UTF-16 dropped.
std::string IniText(const std::wstring& path) {
    std::string text;
    for (char c : ReadFileBytes(path))
        if (c) text += c;
    return text;
}

// The class names of the windows, sorted.
std::multiset<std::string> Classes(const std::set<HWND>& windows) {
    std::multiset<std::string> names;
    for (HWND hwnd : windows) {
        wchar_t name[128] = L"";
        GetClassNameW(hwnd, name, 128);
        std::string narrow;
        for (const wchar_t* p = name; *p; ++p) narrow += static_cast<char>(*p);
        names.insert(narrow + (IsWindowVisible(hwnd) ? " (visible)" : ""));
    }
    return names;
}

class SettingsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_user.ok());
        ASSERT_NE(nullptr, m_panel.panel);
        m_panel.panel->Show();
    }

    // Runs the settings over the panel; the steps start once its window
    // shows. The window's result.
    int Run(std::vector<Step> steps) {
        steps.insert(steps.begin(), [] { return FindSettingWnd() != nullptr; });
        ModalWatchdog dog(L"ZQSettingWnd");
        StepScript script(steps);
        const int result = RunModalSkinWindow(L"\\SettingCenter\\SettingCenter.xml", "SettingWnd",
                                              m_panel.PanelHwnd());
        EXPECT_TRUE(script.Finished()) << "steps done: " << script.StepsDone();
        script.Stop();
        EXPECT_FALSE(dog.Fired());
        Pump();
        return result;
    }

    UserKeyScope m_user;
    OptionsScope m_options;
    FakeAppManager m_apps;
    UseFakeAppManager m_useApps{&m_apps};
    PanelFixture m_panel;
};

}  // namespace

// The general page is there as soon as the window is; each tab builds its
// page once and switching hides the other.
TEST_F(SettingsWindow, PagesAreBuiltOnTheirTabsFirstSelection) {
    std::vector<size_t> cacheSizes;
    CXFrame* first = nullptr;
    CXFrame* second = nullptr;
    auto look = [&](bool takeSecond) {
        return [&, takeSecond] {
            CSettingWnd* wnd = FindSettingWnd();
            cacheSizes.push_back(wnd->GetPageCache().size());
            if (takeSecond) second = wnd->GetCurrentPage();
            return true;
        };
    };
    const int result = Run({
        [&] {
            CSettingWnd* wnd = FindSettingWnd();
            cacheSizes.push_back(wnd->GetPageCache().size());
            first = wnd->GetCurrentPage();
            EXPECT_NE(nullptr, dynamic_cast<CPageCommon*>(first));
            EXPECT_EQ(0, wnd->GetTabCtrl()->GetSelectedIndex());
            EXPECT_EQ(wnd->GetPageContainer(), first->GetParentFrame());
            EXPECT_TRUE(first->IsOwnVisible());
            return true;
        },
        Click(L"TabHotkey"),
        PageShown(CSettingWnd::kHotkeyPage),
        look(true),
        [&] {
            EXPECT_FALSE(first->IsOwnVisible()) << "the general page is hidden";
            EXPECT_NE(nullptr, dynamic_cast<CPageHotkey*>(second));
            EXPECT_EQ(4, second->GetDockType()) << "fills the page container";
            return true;
        },
        Click(L"TabCommon"),
        PageShown(CSettingWnd::kCommonPage),
        look(false),
        [&] {
            CSettingWnd* wnd = FindSettingWnd();
            EXPECT_EQ(first, wnd->GetCurrentPage()) << "the kept page, not a new one";
            EXPECT_TRUE(first->IsOwnVisible());
            EXPECT_FALSE(second->IsOwnVisible());
            return true;
        },
        Click(L"BtnCancel"),
    });
    EXPECT_EQ(CSettingWnd::kCancelled, result);
    EXPECT_EQ((std::vector<size_t>{1, 2, 2}), cacheSizes);
}

// OK after the first tab alone: the general settings, in the order hover,
// start flag, the app manager's sorting with its save, the desktop-menu
// switch and the Run value; no hotkey and no add-tile switch.
TEST_F(SettingsWindow, OkWritesTheGeneralSettingsInOrder) {
    ASSERT_FALSE(FileExists(m_options.IniPath()));
    struct Seen {
        int hover, start, desktopAcce;
        std::wstring run;
    };
    std::vector<Seen> seen;
    m_apps.onRecord = [&](const std::wstring&) {
        seen.push_back({ReadOptionInt(L"TaskBarBtn", L"HoverLaunch", -1),
                        ReadOptionInt(L"TaskBarBtn", L"StartFlag", -1),
                        ReadOptionInt(L"Quenly", L"DesktopAcceSwitch", -1), ReadAutorunValue()});
    };
    std::vector<int> shown;
    const int result = Run({
        [&] {
            for (const wchar_t* name :
                 {L"CheckBoot", L"CheckHoverLaunch", L"CheckAutoSort", L"CheckDesktopAcce"})
                shown.push_back(Check(name) ? Check(name)->GetCheck() : -1);
            return true;
        },
        Click(L"CheckHoverLaunch"),
        Click(L"CheckAutoSort"),
        Click(L"CheckDesktopAcce"),
        Click(L"BtnOk"),
    });
    m_apps.onRecord = nullptr;
    EXPECT_EQ(CSettingWnd::kOk, result);
    // Start flag on without an options file, no hover on this version, no
    // sorting from the manager, the desktop-menu switch on when unset.
    EXPECT_EQ((std::vector<int>{1, 0, 0, 1}), shown);

    EXPECT_EQ((std::vector<std::wstring>{L"SetAutoSort 1", L"Save"}), m_apps.calls);
    ASSERT_EQ(2u, seen.size());
    for (const Seen& s : seen) {
        EXPECT_EQ(1, s.hover);
        EXPECT_EQ(1, s.start);
        EXPECT_EQ(-1, s.desktopAcce) << "written after the manager saved";
        EXPECT_EQ(L"", s.run) << "written last";
    }
    EXPECT_EQ(1, ReadOptionInt(L"TaskBarBtn", L"HoverLaunch", -1));
    EXPECT_EQ(1, ReadOptionInt(L"TaskBarBtn", L"StartFlag", -1));
    EXPECT_EQ(0, ReadOptionInt(L"Quenly", L"DesktopAcceSwitch", -1));
    EXPECT_EQ(MakeAutorunCommand(), ReadAutorunValue());
    const std::string text = IniText(m_options.IniPath());
    EXPECT_LT(text.find("HoverLaunch"), text.find("StartFlag")) << text;
    EXPECT_EQ(std::string::npos, text.find("[HotKey]")) << text;
    EXPECT_EQ(std::string::npos, text.find("AddButtonSwitch")) << text;
}

// Cancel, the close button, Alt+F4 and a close message, after every check
// box and the add tile were changed and the hotkey page was opened: result
// 2, the options file and the Run value as they were, the app manager
// untouched, and no window of the settings or its fields left.
TEST_F(SettingsWindow, EveryOtherWayOfClosingWritesNothing) {
    SetHoverLaunch(0);
    SetStartFlag(1);
    SetDesktopAcceSwitch(1);
    SetAddButtonSwitch(1);
    ASSERT_EQ(1, SetAutorun(1));
    const std::string before = ReadFileBytes(m_options.IniPath());
    const std::wstring run = ReadAutorunValue();
    ASSERT_FALSE(run.empty());

    struct Case {
        const char* what;
        Step close;
    };
    const Case cases[] = {
        {"Cancel", Click(L"BtnCancel")},
        {"the close button", Click(L"BtnClose")},
        {"Alt+F4",
         [] {
             PressAltF4(FindSettingWnd()->m_hWnd);
             return true;
         }},
        {"a close message",
         [] {
             PostMessageW(FindSettingWnd()->m_hWnd, WM_CLOSE, 0, 0);
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_apps.calls.clear();
        const std::set<HWND> windows = ThreadWindows();
        HWND fieldWindow = nullptr;
        const int result = Run({
            Click(L"CheckBoot"),
            Click(L"CheckHoverLaunch"),
            Click(L"CheckAutoSort"),
            Click(L"CheckDesktopAcce"),
            Click(L"TabHotkey"),
            PageShown(CSettingWnd::kHotkeyPage),
            [&] {
                auto* page = dynamic_cast<CPageHotkey*>(FindSettingWnd()->GetCurrentPage());
                CXLayerHotkey* field = page ? page->GetField(0) : nullptr;
                fieldWindow = field ? field->GetHotkeyHwnd() : nullptr;
                if (fieldWindow) SendMessageW(fieldWindow, HKM_SETHOTKEY, MAKEWORD('K', 6), 0);
                return true;
            },
            Click(L"TabAdd"),
            PageShown(CSettingWnd::kAddPage),
            Click(L"CheckShowAddBtn"),
            c.close,
        });
        EXPECT_EQ(CSettingWnd::kCancelled, result);
        EXPECT_EQ(before, ReadFileBytes(m_options.IniPath()));
        EXPECT_EQ(run, ReadAutorunValue());
        EXPECT_TRUE(m_apps.calls.empty());
        EXPECT_NE(nullptr, fieldWindow) << "the hotkey field had its window";
        EXPECT_FALSE(IsWindow(fieldWindow));
        EXPECT_EQ(Classes(windows), Classes(ThreadWindows()))
            << "no window of the settings remains";
        EXPECT_EQ(nullptr, FindWindowW(L"ZQSettingWnd", nullptr));
    }
}

// Start with Windows cleared: the start flag "0" and no Run value, whether
// there was one or not.
TEST_F(SettingsWindow, ClearingStartWithWindowsRemovesTheRunValue) {
    for (bool runBefore : {true, false}) {
        SCOPED_TRACE(runBefore ? "with a Run value" : "without one");
        SetStartFlag(1);
        SetAutorun(runBefore ? 1 : 0);
        ASSERT_EQ(runBefore, !ReadAutorunValue().empty());
        int shown = -1;
        const int result = Run({
            [&] {
                shown = Check(L"CheckBoot")->GetCheck();
                return true;
            },
            Click(L"CheckBoot"),
            Click(L"BtnOk"),
        });
        EXPECT_EQ(CSettingWnd::kOk, result);
        EXPECT_EQ(1, shown);
        EXPECT_EQ(0, ReadOptionInt(L"TaskBarBtn", L"StartFlag", -1));
        EXPECT_NE(std::string::npos, IniText(m_options.IniPath()).find("StartFlag=0"));
        EXPECT_EQ(L"", ReadAutorunValue());
        EXPECT_FALSE(IsAutorunOn());
    }
}

// The add-tile page: the switch as stored; cleared and saved, the app page
// is told to drop the tile at once and the switch is written.
TEST_F(SettingsWindow, TheAddTilePageSavesItsSwitch) {
    NotifyCounter removed(L"OnDeleteApp");
    NotifyCounter added(L"OnAddSpecApp");
    int shown = -1;
    const int result = Run({
        Click(L"TabAdd"),
        PageShown(CSettingWnd::kAddPage),
        [&] {
            shown = Check(L"CheckShowAddBtn")->GetCheck();
            return true;
        },
        Click(L"CheckShowAddBtn"),
        Click(L"BtnOk"),
    });
    EXPECT_EQ(CSettingWnd::kOk, result);
    EXPECT_EQ(1, shown) << "the tile shows unless switched off";
    EXPECT_EQ(std::vector<int>{99999950}, removed.values);
    EXPECT_TRUE(added.values.empty());
    EXPECT_EQ(0, ReadOptionInt(L"Quenly", L"AddButtonSwitch", -1));
    EXPECT_EQ(0, GetAddButtonSwitch());
}

// Each opening reads the stored settings afresh: a change dropped by Cancel
// is gone the next time, one kept by OK is there.
TEST_F(SettingsWindow, EachOpeningStartsFromTheStoredValues) {
    SetHoverLaunch(0);
    std::vector<int> hover;
    auto read = [&] {
        hover.push_back(Check(L"CheckHoverLaunch")->GetCheck());
        return true;
    };
    EXPECT_EQ(CSettingWnd::kCancelled,
              Run({read, Click(L"CheckHoverLaunch"), read, Click(L"BtnCancel")}));
    EXPECT_EQ(CSettingWnd::kOk, Run({read, Click(L"CheckHoverLaunch"), Click(L"BtnOk")}));
    EXPECT_EQ(CSettingWnd::kCancelled, Run({read, Click(L"BtnClose")}));
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), hover);
    EXPECT_EQ(1, GetHoverLaunch());
}
