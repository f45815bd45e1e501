// The add-app window as the window factory builds it from the default skin,
// beside a stand-in panel, over the app box's scripted app manager. The
// slide is driven by WM_TIMER sent to the window; nothing pumps meanwhile,
// so the window's own timers never move it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FakeAppManager.h"
#include "PanelFixture.h"
#include "addapp/AddAppItem.h"
#include "addapp/AddAppWnd.h"
#include "builder/XmlBuilder.h"
#include "controls/XButton.h"
#include "notify/GeneralNotify.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "singletons/SkinPaths.h"
#include "statictext/XStatic.h"
#include "text/XFont.h"
#include "text/XText.h"
#include "tinyxml.h"
#include "window/XWindow.h"
#include "wndmgr/IWndMgr.h"

using paneltest::NotifyCounter;
using paneltest::Pump;

namespace {

const int kPanelWidth = 678, kPanelHeight = 440;
const int kWidth = 300;  // the skin's add-app window

// A plain window of the panel's size where the panel would stand.
class StandInPanel {
public:
    explicit StandInPanel(int x) {
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        left = work.left + x;
        m_window = new CXWindow;
        m_window->AddRef();
        RECT rc = {left, 50, left + kPanelWidth, 50 + kPanelHeight};
        hwnd = m_window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }
    ~StandInPanel() {
        DestroyWindow(hwnd);
        m_window->Release();
    }
    int left = 0;
    HWND hwnd = nullptr;

private:
    CXWindow* m_window = nullptr;
};

// A visible window of a modal pop-up class in this process.
class ModalClassWindow {
public:
    ModalClassWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZQLayeredMsgbox";
        RegisterClassW(&wc);
        m_hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"ZQLayeredMsgbox", L"",
                                 WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    }
    ~ModalClassWindow() { DestroyWindow(m_hwnd); }

private:
    HWND m_hwnd = nullptr;
};

class AddAppWindow : public ::testing::Test {
protected:
    void SetUp() override {
        paneltest::RegisterClassesOnce();
        GetResourcePackage(L"")->Open(GetDefaultSkinPath().c_str());
        SetCursorPos(5, 5);
    }
    void TearDown() override {
        GetWndMgr()->RemoveAll();
        GetFileDialogOpenFlag() = 0;
        Pump();
    }
    CAddAppWnd* Build(HWND parent) {
        IInnerWnd* wnd = GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQAddAppWnd", parent);
        return dynamic_cast<CAddAppWnd*>(wnd);
    }
    static void Click(CXFrame* frame) {
        BOOL handled = FALSE;
        frame->OnMessage(frame, XWM_CLICK, 0, 0, &handled);
    }
    static void Tick(CAddAppWnd* w, UINT_PTR id) { SendMessageW(w->GetHWnd(), WM_TIMER, id, 0); }
    static void SlideOutFully(CAddAppWnd* w) {
        for (int i = 0; i < 100 && w->IsSliding(); ++i) Tick(w, CSlidelipWnd::kSlideOutTimer);
    }
    static void SlideBackFully(CAddAppWnd* w) {
        for (int i = 0; i < 100 && w->IsSliding(); ++i) Tick(w, CSlidelipWnd::kSlideBackTimer);
    }
    // The content's margin on the panel's side.
    static int HiddenPart(CAddAppWnd* w) {
        const RECT m = w->GetContentFrame()->GetMargin();
        return w->GetContentFrame()->GetDockType() == 0 ? m.left : m.right;
    }
    // Rows of the list as a skin would describe them.
    static void AddRows(CXFrame* list, int count) {
        for (int i = 0; i < count; ++i) {
            TiXmlDocument doc;
            doc.Parse("<CAddAppItem DockType=\"1\" Rect=\"0,0,0,50\"/>");
            ASSERT_EQ(S_OK, CreateElementFromXml(doc.RootElement(), nullptr, list, L""));
        }
    }
};

// The factory builds the class of the skin's description, whose parts are
// bound by name; the side with room decides where the content comes from.
TEST_F(AddAppWindow, FromTheFactoryItSlidesOutOfThePanelsEdgeAndBack) {
    struct Case {
        int panelX;
        bool left;
    } cases[] = {{100, false}, {500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panelX);
        StandInPanel panel(c.panelX);
        CAddAppWnd* w = Build(panel.hwnd);
        ASSERT_NE(nullptr, w);
        wchar_t className[64] = {};
        GetClassNameW(w->GetHWnd(), className, 64);
        EXPECT_STREQ(L"ZQAddAppWnd", className);
        EXPECT_EQ(static_cast<IInnerWnd*>(w), GetWndMgr()->FindWnd(L"ZQAddAppWnd"));
        for (CXFrame* part :
             {w->GetBtnClose(), w->GetBtnAddCustom(), w->GetAppList(),
              static_cast<CXFrame*>(w->GetTitleText()), static_cast<CXFrame*>(w->GetInfoText()),
              w->GetInfoBar(), w->GetContentFrame(), w->GetBackgroundFrame(), w->GetMaskFrame()})
            EXPECT_NE(nullptr, part);
        ASSERT_NE(nullptr, w->GetContentFrame());
        EXPECT_EQ(c.left ? 1 : 0, w->IsLeftSide());
        // Built fully hidden on the side it will slide from.
        const RECT built = w->GetContentFrame()->GetMargin();
        const RECT hidden = c.left ? RECT{kWidth, 0, 0, 0} : RECT{0, 0, kWidth, 0};
        EXPECT_TRUE(EqualRect(&hidden, &built));
        // The window's own texts get the font size of this Windows version.
        EXPECT_EQ(20, w->GetTitleText()->GetTextDrawable()->GetFont()->GetHeight());
        EXPECT_EQ(20, w->GetInfoText()->GetTextDrawable()->GetFont()->GetHeight());

        NotifyCounter setEdit(L"OnSetEdit", true);
        EXPECT_TRUE(w->Show());
        RECT rc;
        GetWindowRect(w->GetHWnd(), &rc);
        EXPECT_EQ(c.left ? panel.left + 7 - kWidth : panel.left + 671, rc.left);
        EXPECT_EQ(50 + 14, rc.top);
        EXPECT_EQ(c.left ? 0 : 2, w->GetContentFrame()->GetDockType());
        EXPECT_EQ(kWidth, HiddenPart(w));
        SlideOutFully(w);
        EXPECT_EQ(0, HiddenPart(w));
        EXPECT_EQ(kWidth, w->GetSlideOffset());
        EXPECT_TRUE(IsWindowVisible(w->GetHWnd()));

        // The close button slides it back into the panel; then it hides.
        Click(w->GetBtnClose());
        EXPECT_TRUE(w->IsSliding());
        Tick(w, CSlidelipWnd::kSlideBackTimer);
        EXPECT_EQ(12, HiddenPart(w));
        SlideBackFully(w);
        EXPECT_FALSE(w->IsShown());
        EXPECT_FALSE(IsWindowVisible(w->GetHWnd()));
        EXPECT_EQ(kWidth, HiddenPart(w));
        EXPECT_EQ(std::vector<int>{0}, setEdit.values);
        GetWndMgr()->RemoveAll();
    }
}

// The add button hides the window first and then asks the app page for its
// dialog; every way of hiding ends edit mode everywhere.
TEST_F(AddAppWindow, AddCustomHidesThenAsksAndEveryHideEndsEditMode) {
    StandInPanel panel(100);
    CAddAppWnd* w = Build(panel.hwnd);
    ASSERT_NE(nullptr, w);
    struct Asked : IGeneralObserver {
        HWND window = nullptr;
        std::vector<bool> visibleWhenAsked;
        int OnNotify(std::wstring, int) override {
            visibleWhenAsked.push_back(IsWindowVisible(window) != 0);
            return 0;
        }
    } asked;
    asked.window = w->GetHWnd();
    AddGeneralObserver(L"OnAddCustomApp", &asked);
    NotifyCounter setEdit(L"OnSetEdit", true);

    w->Show();
    SlideOutFully(w);
    Click(w->GetBtnAddCustom());
    EXPECT_EQ(std::vector<bool>{false}, asked.visibleWhenAsked);
    EXPECT_FALSE(w->IsShown());
    EXPECT_EQ(std::vector<int>{0}, setEdit.values);

    // Hidden halfway out, and hidden while already hidden (nothing fires).
    w->Show();
    Tick(w, CSlidelipWnd::kSlideOutTimer);
    w->Hide();
    EXPECT_EQ(kWidth, HiddenPart(w));
    w->Hide();
    EXPECT_EQ((std::vector<int>{0, 0}), setEdit.values);
    EXPECT_EQ(1u, asked.visibleWhenAsked.size());
    RemoveGeneralObserver(L"OnAddCustomApp", &asked);
}

// Neither button acts while the file dialog is open or a modal pop-up of
// the program shows.
TEST_F(AddAppWindow, ClicksAreRefusedUnderTheFileDialogOrAModalWindow) {
    StandInPanel panel(100);
    CAddAppWnd* w = Build(panel.hwnd);
    ASSERT_NE(nullptr, w);
    NotifyCounter addCustom(L"OnAddCustomApp");
    for (int gate = 0; gate < 2; ++gate) {
        SCOPED_TRACE(gate == 0 ? "file dialog" : "modal window");
        w->Show();
        SlideOutFully(w);
        {
            ModalClassWindow* modal = nullptr;
            if (gate == 0)
                GetFileDialogOpenFlag() = 1;
            else
                modal = new ModalClassWindow;
            EXPECT_EQ(E_FAIL, w->OnElementEvent(CXButton::kClickEvent, w->GetBtnAddCustom(), 0));
            Click(w->GetBtnClose());
            EXPECT_FALSE(w->IsSliding());
            EXPECT_TRUE(w->IsShown());
            EXPECT_TRUE(addCustom.values.empty());
            GetFileDialogOpenFlag() = 0;
            delete modal;
        }
        // Once the gate is gone the same click acts.
        Click(w->GetBtnClose());
        EXPECT_TRUE(w->IsSliding());
        SlideBackFully(w);
        EXPECT_FALSE(w->IsShown());
    }
}

// "OnUpdateApp" empties the list and shows the information bar; without an
// app manager there is nothing to clear against, and the list stays.
TEST_F(AddAppWindow, UpdateEmptiesTheListAndShowsTheInfoBarWithAManagerOnly) {
    StandInPanel panel(100);
    {
        CAddAppWnd* w = Build(panel.hwnd);
        ASSERT_NE(nullptr, w);
        ASSERT_EQ(nullptr, w->GetManager());  // no component beside the test
        AddRows(w->GetAppList(), 2);
        w->GetInfoBar()->SetVisible(FALSE);
        FireGeneralNotify(L"OnUpdateApp", 0);
        EXPECT_EQ(2, w->GetAppList()->GetFrameCount());
        EXPECT_FALSE(w->GetInfoBar()->IsOwnVisible());
        EXPECT_EQ(E_FAIL, w->ClearAppList());
        GetWndMgr()->RemoveAll();
    }
    FakeAppManager fake;
    UseFakeAppManager use(&fake);
    CAddAppWnd* w = Build(panel.hwnd);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(static_cast<IAppManager*>(&fake), w->GetManager());
    EXPECT_EQ(2, fake.GetRefCount());  // the window holds one
    AddRows(w->GetAppList(), 3);
    ASSERT_EQ(3, w->GetAppList()->GetFrameCount());
    CXFrame* row = w->GetAppList()->GetFrame(0);
    row->AddRef();
    w->GetInfoBar()->SetVisible(FALSE);
    FireGeneralNotify(L"OnUpdateApp", 0);
    EXPECT_EQ(0, w->GetAppList()->GetFrameCount());
    EXPECT_TRUE(w->GetInfoBar()->IsOwnVisible());
    EXPECT_EQ(nullptr, row->GetParentFrame());
    row->Release();
    // "OnLoadRecommend" loads nothing.
    AddRows(w->GetAppList(), 1);
    FireGeneralNotify(L"OnLoadRecommend", 0);
    EXPECT_EQ(1, w->GetAppList()->GetFrameCount());
    GetWndMgr()->RemoveAll();
    EXPECT_EQ(1, fake.GetRefCount());  // given back with the window
}

}  // namespace
