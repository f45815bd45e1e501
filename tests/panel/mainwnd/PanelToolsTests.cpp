// The panel's buttons: lock, network connections, control panel, the
// screenshot tool and the edit flag, with every system call recorded (the
// option menu's cases are with the settings' tests).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FakeInnerWnd.h"
#include "PanelFixture.h"
#include "notify/GeneralNotify.h"
#include "tools/ShellTools.h"

using namespace paneltest;

namespace {

typedef std::vector<std::string> Lines;

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

}  // namespace

TEST(PanelTools, LockNetworkControlPanelAndScreenshot) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    FakeInnerWnd folder(L"ZQFloderWnd");
    f.panel->Show();

    f.recorder.results = {FALSE, TRUE};
    f.Click(L"BtnLock");
    EXPECT_EQ(
        (Lines{"LockWorkStation", "AdjustTokenPrivileges SeShutdownPrivilege", "LockWorkStation"}),
        f.recorder.calls);
    EXPECT_TRUE(f.PanelVisible());

    f.recorder.calls.clear();
    f.Click(L"BtnNet");
    f.Click(L"BtnControl");
    const std::string rundll32 = Narrow(GetSystemFolderFile(L"rundll32.exe"));
    EXPECT_EQ((Lines{"ShellExecute " + rundll32 + "|shell32.dll,Control_RunDLL Ncpa.cpl",
                     "ShellExecute " + rundll32 + "|shell32.dll,Control_RunDLL"}),
              f.recorder.calls);

    // The screenshot button hides every window but the button; no tool lies
    // beside this test program, so nothing is started.
    f.recorder.calls.clear();
    folder.hides = 0;
    f.Click(L"BtnSrcShot");
    EXPECT_FALSE(f.PanelVisible());
    EXPECT_EQ(1, folder.hides);
    EXPECT_TRUE(IsWindowVisible(f.button->GetHWnd()));
    EXPECT_TRUE(f.recorder.calls.empty());
}

TEST(PanelTools, EditButtonFlipsTheFlagAndTellsEveryone) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    NotifyCounter setEdit(L"OnSetEdit", true);
    f.Click(L"ButtonEdit");
    EXPECT_EQ(1, f.panel->GetEditFlag());
    f.Click(L"ButtonEdit");
    EXPECT_EQ(0, f.panel->GetEditFlag());
    EXPECT_EQ((std::vector<int>{1, 0}), setEdit.values);

    FireGeneralNotify(L"OnChangeEdit", 0);  // the app box flips it
    EXPECT_EQ(1, f.panel->GetEditFlag());
    int value = 0;
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(reinterpret_cast<INT_PTR>(&value)));
    EXPECT_EQ(0, f.panel->GetEditFlag());
    FireGeneralNotify(L"OnSetEdit", 0);  // no value: nothing changes
    EXPECT_EQ(0, f.panel->GetEditFlag());
}
