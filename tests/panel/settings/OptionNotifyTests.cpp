// The option logic's answers to the program's general notifications: the
// settings window on "OnSetting" (never over the add-program dialog or
// another modal pop-up) and the sliding message windows on "OnMsgCenter"
// and "OnMsgAdd", which a skin may name a class for and the default skin
// does not.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "../../toolkit/window/ModalWatchdog.h"
#include "PanelFixture.h"
#include "SettingsTestSupport.h"
#include "builder/ClassRegistry.h"
#include "layout/XDockPanel.h"
#include "notify/GeneralNotify.h"
#include "resource/ResourcePackage.h"
#include "settings/SettingWnd.h"
#include "singletons/Singletons.h"
#include "slide/SlidelipWnd.h"
#include "tools/LogicOption.h"
#include "wndmgr/IWndMgr.h"

using namespace paneltest;
using namespace settingtest;

namespace {

int AsParam(HWND hwnd) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(hwnd));
}

// "OnSetting" under the panel; the settings window that shows is closed at
// once. Its owner, or null when none showed.
HWND FireSettingAndClose(const wchar_t* name, HWND panel) {
    HWND owner = nullptr;
    ModalWatchdog dog(L"ZQSettingWnd");
    StepScript script({[&] {
        CSettingWnd* wnd = FindSettingWnd();
        if (!wnd) return false;
        owner = GetWindow(wnd->m_hWnd, GW_OWNER);
        PostMessageW(wnd->m_hWnd, WM_CLOSE, 0, 0);
        return true;
    }});
    FireGeneralNotify(name, AsParam(panel));
    script.Stop();
    EXPECT_FALSE(dog.Fired());
    return owner;
}

}  // namespace

// The hub delivers "OnSetting" by its exact name; the logic itself takes
// the name in any case.
TEST(OptionNotify, SettingInAnyCaseOpensTheSettingsOverThePanel) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    f.panel->Show();
    EXPECT_EQ(f.PanelHwnd(), FireSettingAndClose(L"OnSetting", f.PanelHwnd()));
    EXPECT_EQ(nullptr, FindSettingWnd());
    EXPECT_TRUE(IsWindowEnabled(f.PanelHwnd())) << "the panel takes input again";

    CLogicOption option;  // besides the panel's: the hub would ask both
    for (const wchar_t* name : {L"onsetting", L"ONSETTING"}) {
        HWND owner = nullptr;
        ModalWatchdog dog(L"ZQSettingWnd");
        StepScript script({[&] {
            CSettingWnd* wnd = FindSettingWnd();
            if (!wnd) return false;
            owner = GetWindow(wnd->m_hWnd, GW_OWNER);
            PostMessageW(wnd->m_hWnd, WM_CLOSE, 0, 0);
            return true;
        }});
        option.OnGeneralEvent(name, AsParam(f.PanelHwnd()));
        script.Stop();
        EXPECT_FALSE(dog.Fired());
        EXPECT_EQ(f.PanelHwnd(), owner) << std::string(name, name + wcslen(name));
    }
}

// While the add-program dialog is open, or a modal pop-up of the program
// shows, "OnSetting" opens nothing; once it is gone the settings open.
TEST(OptionNotify, SettingIsRefusedOverTheFileDialogAndModalPopups) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    f.panel->Show();
    const HWND panel = f.PanelHwnd();

    GetFileDialogOpenFlag() = 1;
    std::set<HWND> before = ThreadWindows();
    FireGeneralNotify(L"OnSetting", AsParam(panel));
    EXPECT_EQ(before, ThreadWindows()) << "no window over the file dialog";
    GetFileDialogOpenFlag() = 0;

    for (const wchar_t* cls : {L"ZQLayeredMsgbox", L"ZQImportIconWnd", L"ZQEditUrlWnd"}) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = cls;
        RegisterClassW(&wc);
        HWND modal = CreateWindowExW(WS_EX_TOOLWINDOW, cls, L"", WS_POPUP, 0, 0, 20, 20, nullptr,
                                     nullptr, wc.hInstance, nullptr);
        ShowWindow(modal, SW_SHOWNOACTIVATE);
        before = ThreadWindows();
        FireGeneralNotify(L"OnSetting", AsParam(panel));
        EXPECT_EQ(before, ThreadWindows()) << "no window while a modal pop-up shows";
        DestroyWindow(modal);
    }
    EXPECT_EQ(panel, FireSettingAndClose(L"OnSetting", panel)) << "once they are gone";
}

namespace {

const int kSlideWidth = 300;

// A sliding window class a skin could name for the message windows: its
// content, background and mask frames are its own; timers are recorded
// and the test sends their ticks.
class TestSlideWnd : public CSlidelipWnd {
public:
    explicit TestSlideWnd(const wchar_t* name)
        : CSlidelipWnd(GetWndMgr(), GetSlideWndRegistry(), name) {
        CXDockPanel* root = new CXDockPanel;
        CXDockPanel* content = new CXDockPanel;
        content->SetRect(0, 0, kSlideWidth, 400);
        CXFrame* background = new CXFrame;
        background->SetDockType(XDOCK_FILL);
        root->AppendFrame(content);
        content->AppendFrame(background);
        SetRootFrame(root);
        SetSlideFrames(content, background, nullptr);
    }
    bool Runs(UINT_PTR id) const { return running.count(id) != 0; }
    void Tick(UINT_PTR id) { ::SendMessageW(m_hWnd, WM_TIMER, id, 0); }
    std::map<UINT_PTR, UINT> running;

protected:
    void StartTimer(UINT_PTR id, UINT elapse) override { running[id] = elapse; }
    void StopTimer(UINT_PTR id) override { running.erase(id); }
};

class TestMsgCenterWnd : public TestSlideWnd {
public:
    TestMsgCenterWnd() : TestSlideWnd(L"ZQMsgCenterWnd") {}
};
class TestMsgAddWnd : public TestSlideWnd {
public:
    TestMsgAddWnd() : TestSlideWnd(L"ZQMsgAddWnd") {}
};

TestSlideWnd* Managed(const wchar_t* name) {
    return dynamic_cast<TestSlideWnd*>(GetWndMgr()->FindWnd(name));
}

// A stand-in panel the sliding windows open beside.
struct StandInPanel {
    CXWindow* window = new CXWindow;
    HWND hwnd = nullptr;
    StandInPanel() {
        window->AddRef();
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const RECT rc = {work.left + 400, 100, work.left + 1078, 540};
        hwnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }
    ~StandInPanel() {
        GetWndMgr()->RemoveAll();
        DestroyWindow(hwnd);
        window->Release();
    }
};

}  // namespace

// A package whose MsgCenter.xml names a sliding class: the command slides
// the window out beside the panel, the second slides it back; the add
// window shown later hides the message centre.
TEST(OptionNotify, MessageCentreSlidesOutThenBack) {
    RegisterElementClass("CTestMsgCenterWnd", CreateElementOfClass<TestMsgCenterWnd>);
    RegisterElementClass("CTestMsgAddWnd", CreateElementOfClass<TestMsgAddWnd>);
    // A folder package: its reading goes to the folder, whatever Open says.
    GetResourcePackage(L"")->Open(FixturePath(L"msgcenter").c_str());
    StandInPanel panel;
    CLogicOption option;

    FireGeneralNotify(L"OnMsgCenter", AsParam(panel.hwnd));
    TestSlideWnd* centre = Managed(L"ZQMsgCenterWnd");
    ASSERT_NE(nullptr, centre);
    EXPECT_EQ(panel.hwnd, GetParent(centre->m_hWnd));
    EXPECT_TRUE(centre->IsShown());
    EXPECT_TRUE(IsWindowVisible(centre->m_hWnd));
    ASSERT_TRUE(centre->Runs(CSlidelipWnd::kSlideOutTimer));
    EXPECT_EQ(10u, centre->running[CSlidelipWnd::kSlideOutTimer]);
    for (int i = 0; i < 100 && centre->Runs(CSlidelipWnd::kSlideOutTimer); ++i)
        centre->Tick(CSlidelipWnd::kSlideOutTimer);
    EXPECT_EQ(kSlideWidth, centre->GetSlideOffset()) << "all the way out";

    FireGeneralNotify(L"OnMsgCenter", AsParam(panel.hwnd));
    EXPECT_EQ(centre, Managed(L"ZQMsgCenterWnd")) << "the same window";
    EXPECT_FALSE(centre->Runs(CSlidelipWnd::kSlideOutTimer));
    ASSERT_TRUE(centre->Runs(CSlidelipWnd::kSlideBackTimer));
    EXPECT_EQ(10u, centre->running[CSlidelipWnd::kSlideBackTimer]);
    for (int i = 0; i < 100 && centre->Runs(CSlidelipWnd::kSlideBackTimer); ++i)
        centre->Tick(CSlidelipWnd::kSlideBackTimer);
    EXPECT_EQ(0, centre->GetSlideOffset());
    EXPECT_FALSE(centre->IsShown());
    EXPECT_FALSE(IsWindowVisible(centre->m_hWnd));

    // Out again, then the add window: the centre is hidden for it.
    FireGeneralNotify(L"OnMsgCenter", AsParam(panel.hwnd));
    EXPECT_TRUE(centre->IsShown());
    FireGeneralNotify(L"OnMsgAdd", AsParam(panel.hwnd));
    TestSlideWnd* add = Managed(L"ZQMsgAddWnd");
    ASSERT_NE(nullptr, add);
    EXPECT_TRUE(add->IsShown());
    EXPECT_TRUE(add->Runs(CSlidelipWnd::kSlideOutTimer));
    EXPECT_FALSE(centre->IsShown()) << "only one sliding window shows";
    EXPECT_FALSE(IsWindowVisible(centre->m_hWnd));
}

// The default skin names no class for either message window: nothing is
// built and nothing shows.
TEST(OptionNotify, TheDefaultSkinHasNoMessageWindows) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    f.panel->Show();
    const std::set<HWND> before = ThreadWindows();
    FireGeneralNotify(L"OnMsgCenter", AsParam(f.PanelHwnd()));
    FireGeneralNotify(L"OnMsgAdd", AsParam(f.PanelHwnd()));
    EXPECT_EQ(nullptr, GetWndMgr()->FindWnd(L"ZQMsgCenterWnd"));
    EXPECT_EQ(nullptr, GetWndMgr()->FindWnd(L"ZQMsgAddWnd"));
    EXPECT_EQ(before, ThreadWindows());
}
