// The loading pop-up of the default skin, and the option logic's command
// that shows it once per panel.
#include <windows.h>

#include <cstdlib>

#include "PopupTestSupport.h"
#include "TestFolder.h"
#include "notify/GeneralNotify.h"
#include "popups/LoadingWnd.h"
#include "tools/LogicOption.h"

using namespace popuptest;

namespace {

const RECT kPanelRect = {100, 80, 778, 520};

POINT Centre(const RECT& rc) {
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

void ExpectCentredOver(const RECT& over, HWND hwnd) {
    const POINT a = Centre(over), b = Centre(WindowRect(hwnd));
    EXPECT_LE(std::abs(a.x - b.x), 1);
    EXPECT_LE(std::abs(a.y - b.y), 1);
}

RECT WorkArea() {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

class LoadingWindow : public ::testing::Test {
protected:
    void SetUp() override {
        OpenPackages();
        SetCursorPos(5, 5);
    }
    void TearDown() override {
        GetWndMgr()->RemoveAll();
        SetLoadingDataFileOverride(std::wstring());
        paneltest::Pump();
    }
};

// Made over its owner it centres and shows itself, ignores Alt+F4 and other
// timers, and goes at its timer 1.
TEST_F(LoadingWindow, ShowsCentredOverItsOwnerAndGoesAtItsTimer) {
    StandInPanel* panel = new StandInPanel(kPanelRect);
    CLoadingWnd* loading =
        BuildWindow<CLoadingWnd>(L"\\Loading\\LoadingWnd.xml", "LoadingWnd", L"");
    ASSERT_NE(nullptr, loading);
    HWND hwnd = CreatePopup(loading, panel->GetHWnd());
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(L"ZQLoadingWnd", ClassOf(hwnd));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(panel->GetHWnd(), GetWindow(hwnd, GW_OWNER));
    ExpectCentredOver(kPanelRect, hwnd);
    // The picture has its 48 pixels (a frame of automatic height laid out
    // once in the still empty root would keep none).
    CXFrame* icon = nullptr;
    ASSERT_EQ(S_OK, loading->GetRootFrame()->FindFrameByName(L"LoadingIcon", &icon));
    const RECT iconRect = icon->GetRect(), expectedIcon = {28, 26, 76, 74};
    EXPECT_TRUE(EqualRect(&expectedIcon, &iconRect))
        << iconRect.left << "," << iconRect.top << "," << iconRect.right << "," << iconRect.bottom;
    icon->Release();
    const RECT rc = WindowRect(hwnd), described = loading->GetCreateRect();
    EXPECT_EQ(described.right - described.left, rc.right - rc.left);
    EXPECT_EQ(HTCLIENT, SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(rc.left + 1, rc.top + 1)));

    SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);  // Alt+F4
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    SendMessageW(hwnd, WM_TIMER, 7, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    SendMessageW(hwnd, WM_TIMER, CLoadingWnd::kLifeTimer, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    loading->Release();
}

TEST_F(LoadingWindow, WithoutOwnerItCentresOnTheWorkArea) {
    CLoadingWnd* loading =
        BuildWindow<CLoadingWnd>(L"\\Loading\\LoadingWnd.xml", "LoadingWnd", L"");
    ASSERT_NE(nullptr, loading);
    HWND hwnd = CreatePopup(loading, nullptr);
    ASSERT_NE(nullptr, hwnd);
    ExpectCentredOver(WorkArea(), hwnd);
    DestroyWindow(hwnd);
    loading->Release();
}

// "OnLoading" shows the pop-up only before the app list was ever saved, never
// while a guide window exists, and at most once for the logic's life.
class LoadingCommand : public LoadingWindow {
protected:
    void SetUp() override {
        LoadingWindow::SetUp();
        SetLoadingDataFileOverride(folder.File(L"DUZavuAppMgr.dat"));
    }
    TestFolder folder{L"loading"};
};

TEST_F(LoadingCommand, ShowsOneWindowOverThePanelOnlyOnce) {
    StandInPanel* panel = new StandInPanel(kPanelRect);
    CLogicOption option;
    FireGeneralNotify(L"OnLoading", 0);
    CXWindow* loading = option.GetLoadingWnd();
    ASSERT_NE(nullptr, loading);
    HWND hwnd = loading->m_hWnd;
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(L"ZQLoadingWnd", ClassOf(hwnd));
    EXPECT_EQ(panel->GetHWnd(), GetWindow(hwnd, GW_OWNER));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    EXPECT_EQ(0x80088, exStyle & 0x80088);
    ExpectCentredOver(kPanelRect, hwnd);

    FireGeneralNotify(L"OnLoading", 0);  // twice: still the one window
    EXPECT_EQ(loading, option.GetLoadingWnd());
    EXPECT_EQ(1, CountThreadWindows(L"ZQLoadingWnd"));

    // Gone by itself (or destroyed by the app page), it is not made again.
    SendMessageW(hwnd, WM_TIMER, CLoadingWnd::kLifeTimer, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    FireGeneralNotify(L"OnLoading", 0);
    EXPECT_EQ(loading, option.GetLoadingWnd());
    EXPECT_EQ(0, CountThreadWindows(L"ZQLoadingWnd"));
}

TEST_F(LoadingCommand, TheDataFileOrAGuideKeepsItAway) {
    ASSERT_TRUE(WriteTextFile(folder.File(L"DUZavuAppMgr.dat"), "list"));
    {
        CLogicOption option;
        option.ShowLoadingWnd();
        EXPECT_EQ(nullptr, option.GetLoadingWnd());
    }
    DeleteFileW(folder.File(L"DUZavuAppMgr.dat").c_str());

    // Any window of the guide's class counts, shown or not.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZQInstructionWnd";
    RegisterClassW(&wc);
    HWND guide = CreateWindowExW(WS_EX_TOOLWINDOW, L"ZQInstructionWnd", L"", WS_POPUP, 0, 0, 10, 10,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, guide);
    CLogicOption option;
    option.ShowLoadingWnd();
    EXPECT_EQ(nullptr, option.GetLoadingWnd());
    DestroyWindow(guide);
    UnregisterClassW(L"ZQInstructionWnd", wc.hInstance);

    // Without the panel it stands over the work area.
    option.ShowLoadingWnd();
    ASSERT_NE(nullptr, option.GetLoadingWnd());
    HWND hwnd = option.GetLoadingWnd()->m_hWnd;
    EXPECT_EQ(nullptr, GetWindow(hwnd, GW_OWNER));
    ExpectCentredOver(WorkArea(), hwnd);
}

// The app page's side: a loaded list destroys the window by its class.
TEST_F(LoadingCommand, FoundAndDestroyedByItsClass) {
    CLogicOption option;
    option.ShowLoadingWnd();
    ASSERT_NE(nullptr, option.GetLoadingWnd());
    HWND found = FindWindowW(L"ZQLoadingWnd", nullptr);
    EXPECT_EQ(option.GetLoadingWnd()->m_hWnd, found);
    DestroyWindow(found);
    EXPECT_EQ(nullptr, option.GetLoadingWnd()->m_hWnd);
}

}  // namespace
