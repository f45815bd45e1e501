// The tools that start other programs: the control panel and the network
// connections through the system's rundll32, and the screenshot tool from
// the program's folder, all through the recorder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FakeInnerWnd.h"
#include "SystemCallRecorder.h"
#include "TestFolder.h"
#include "notify/GeneralNotify.h"
#include "tools/LogicSrcShot.h"
#include "tools/ShellTools.h"

namespace {

std::wstring SystemFolder() {
    wchar_t dir[MAX_PATH] = L"";
    GetSystemDirectoryW(dir, MAX_PATH);
    return dir;
}

}  // namespace

TEST(ShellTools, Rundll32ByItsFullPathInTheSystemFolder) {
    const std::wstring rundll32 = SystemFolder() + L"\\rundll32.exe";
    EXPECT_EQ(rundll32, GetSystemFolderFile(L"rundll32.exe"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(rundll32.c_str()));

    // A rundll32.exe in the working folder is not the one started.
    TestFolder cwd(L"cwd");
    ASSERT_TRUE(WriteTextFile(cwd.File(L"rundll32.exe"), "not a program"));
    wchar_t old[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, old);
    ASSERT_TRUE(SetCurrentDirectoryW(cwd.Path().c_str()));

    SystemCallRecorder recorder;
    OpenControlPanel();
    OpenNetworkConnections();
    SetCurrentDirectoryW(old);

    ASSERT_EQ(2u, recorder.starts.size());
    const wchar_t* const parameters[] = {L"shell32.dll,Control_RunDLL",
                                         L"shell32.dll,Control_RunDLL Ncpa.cpl"};
    for (size_t i = 0; i < 2; ++i) {
        const SystemCallRecorder::Start& s = recorder.starts[i];
        EXPECT_EQ(nullptr, s.hwnd);
        EXPECT_EQ(L"", s.verb);
        EXPECT_EQ(rundll32, s.file);
        EXPECT_EQ(parameters[i], s.parameters);
        EXPECT_EQ(L"", s.folder);
        EXPECT_EQ(SW_SHOW, s.show);
    }
}

// Every managed window but the button is hidden, then the tool starts when
// it is there; the screenshot hotkey's "OnSrcShot" does the same.
TEST(ScreenShotTool, HidesTheWindowsThenStartsTheToolWhenPresent) {
    const std::wstring tool = GetScreenShotToolPath();
    EXPECT_EQ(TestExeDir() + L"\\Pictrel.exe", tool);
    DeleteFileW(tool.c_str());

    FakeInnerWnd button(L"ZQTaskBarBtn"), panel(L"ZQOrvaneWnd"), folder(L"ZQFloderWnd");
    SystemCallRecorder recorder;
    CLogicSrcShot logic;

    EXPECT_EQ(0, logic.RunScreenShotTool());
    EXPECT_EQ(0, button.hides);
    EXPECT_EQ(1, panel.hides);
    EXPECT_EQ(1, folder.hides);
    EXPECT_TRUE(recorder.starts.empty()) << "no tool, nothing started";

    ASSERT_TRUE(WriteTextFile(tool, "stand-in"));
    FireGeneralNotify(L"OnSrcShot", 0);
    DeleteFileW(tool.c_str());
    EXPECT_EQ(0, button.hides);
    EXPECT_EQ(2, panel.hides);
    ASSERT_EQ(1u, recorder.starts.size());
    EXPECT_EQ(tool, recorder.starts[0].file);
    EXPECT_EQ(L"", recorder.starts[0].parameters);
    EXPECT_EQ(SW_SHOW, recorder.starts[0].show);
}

TEST(ScreenShotTool, GoneWithItsLogic) {
    SystemCallRecorder recorder;
    FakeInnerWnd panel(L"ZQOrvaneWnd");
    { CLogicSrcShot logic; }
    FireGeneralNotify(L"OnSrcShot", 0);
    EXPECT_EQ(0, panel.hides);
}
