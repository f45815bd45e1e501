// The web-page element: its browser in a "WEBWND" pop-up kept over the
// element, and the browser's reports as element events.
#include <gtest/gtest.h>

#include <exdispid.h>

#include "WebHost.h"
#include "web/LayerIECtrl.h"

using webtest::Pump;

namespace {

// Puts a CLayerIECtrl into a host window's frame tree and follows three windows: the host, the
// pop-up it owns and the browser inside the pop-up. The layout in SetUp creates the last two, and
// they end with the element's last reference. In between, the tests compare the pop-up's screen
// position and visibility with those of host and element. Browser reports come into the pop-up as
// message 3035 and leave as element events, which EventLog collects.
HRESULT FailingCreator(REFCLSID, IUnknown** out) {
    if (out) *out = nullptr;
    return REGDB_E_CLASSNOTREG;
}

// Frame and element events go into one list in order of arrival, so a test sees an event that came
// by either way.
struct EventLog : IEventObserver {
    std::vector<std::pair<int, int>> events;  // id, parameter
    int OnFrameEvent(int id, CXFrame*, int param) override {
        events.push_back({id, param});
        return 0;
    }
    int OnElementEvent(int id, CXElement*, int param) override {
        events.push_back({id, param});
        return 0;
    }
};

class LayerIECtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_element = new CLayerIECtrl();
        // The fixture's own reference, besides the frame tree's. It lets a test use the element
        // after it has left the tree.
        m_element->AddRef();
        m_element->SetUrl(L"https://pages.quenlow.invalid/video.html");
        m_element->SetGaps(2, 3, 4, 5);
        // The rectangle and the gaps are set before the first layout, because that layout creates
        // the pop-up and places it.
        m_element->SetRect(20, 30, 320, 230);
        m_element->SetDockType(-1);  // kept where it is put
        m_host.root->AppendFrame(m_element);
        m_host.root->Layout();
        Pump();
    }
    void TearDown() override {
        // The element leaves the tree while the fixture still holds it; the Release after that
        // gives up the fixture's reference.
        m_host.root->RemoveAllFrames();
        m_element->Release();
        Pump();
    }
    // The element's rectangle from SetUp less its gaps: 20 + 2 = 22, 30 + 3 = 33, 320 - 4 = 316
    // and 230 - 5 = 225. The host's origin is read anew on each call, so the result stays right
    // after the host has moved.
    RECT Expected() {
        POINT origin = {0, 0};
        ClientToScreen(m_host.hWnd, &origin);
        return RECT{origin.x + 22, origin.y + 33, origin.x + 316, origin.y + 225};
    }

    webtest::StandInScope m_scope;
    webtest::WebHost m_host;
    CLayerIECtrl* m_element = nullptr;
};

}  // namespace

TEST_F(LayerIECtrlTest, FirstLayoutMakesAWebPopupOwnedByTheHostWithTheBrowserInside) {
    HWND popup = m_element->GetPopupHwnd();
    ASSERT_TRUE(popup);
    wchar_t cls[32] = L"";
    GetClassNameW(popup, cls, 32);
    EXPECT_STREQ(cls, L"WEBWND");
    // Windows keeps an owned pop-up above its owner, which is what holds the page over the
    // element.
    EXPECT_EQ(GetWindow(popup, GW_OWNER), m_host.hWnd);
    EXPECT_TRUE(GetWindowLongW(popup, GWL_STYLE) & WS_POPUP);
    EXPECT_TRUE(GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(popup, region), ERROR);  // no rounded corners
    DeleteObject(region);
    EXPECT_EQ(m_element->GetChildHwnd(), popup);
    EXPECT_EQ(m_element->CreateControl(), popup);  // once only

    HWND browser = m_element->GetBrowserHwnd();
    ASSERT_TRUE(browser);
    EXPECT_EQ(GetParent(browser), popup);
    // The same child style the browser has when created alone, plus WS_VISIBLE: inside the pop-up
    // it is shown, and the pop-up alone decides whether it can be seen.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(browser, GWL_STYLE)), 0x46000000u | WS_VISIBLE);
    wchar_t text[128] = L"";
    GetWindowTextW(browser, text, 128);
    EXPECT_STREQ(text, L"https://pages.quenlow.invalid/video.html");
    wl::CComPtr<IWebStandIn> standIn = webtest::StandInOf(browser);
    ASSERT_TRUE(standIn);
    EXPECT_TRUE(webtest::Has(webtest::RecordOf(standIn),
                             L"Navigate https://pages.quenlow.invalid/video.html"));
}

TEST_F(LayerIECtrlTest, PopupCoversTheElementLessTheGapsAndFollowsTheHost) {
    HWND popup = m_element->GetPopupHwnd();
    EXPECT_TRUE(webtest::SameRect(webtest::ScreenRectOf(popup), Expected()));
    RECT browser;
    GetWindowRect(m_element->GetBrowserHwnd(), &browser);
    // Turns the browser's screen rectangle into the pop-up's own coordinates.
    MapWindowPoints(nullptr, popup, reinterpret_cast<POINT*>(&browser), 2);
    // The browser fills the pop-up: 316 - 22 = 294 wide and 225 - 33 = 192 high.
    EXPECT_TRUE(webtest::SameRect(browser, RECT{0, 0, 294, 192}));

    // Only the host is moved, with no layout call, so the pop-up has to follow the move itself.
    SetWindowPos(m_host.hWnd, nullptr, 180, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_TRUE(webtest::SameRect(webtest::ScreenRectOf(popup), Expected()));

    // Expected is tied to the rectangle from SetUp, so the new one is worked out below with the
    // same gaps, for example 240 - 4 = 236 on the right. Here the new place takes effect through
    // Layout.
    m_element->SetRect(40, 50, 240, 150);
    m_element->Layout();
    POINT origin = {0, 0};
    ClientToScreen(m_host.hWnd, &origin);
    EXPECT_TRUE(
        webtest::SameRect(webtest::ScreenRectOf(popup),
                          RECT{origin.x + 42, origin.y + 53, origin.x + 236, origin.y + 145}));
}

TEST_F(LayerIECtrlTest, PopupShowsWithPaintsHidesWithTheHostAndOnlyWhileTheElementIsVisible) {
    HWND popup = m_element->GetPopupHwnd();
    // Nothing is drawn with a null context and an empty area; being painted is enough to show the
    // pop-up.
    m_element->Paint(nullptr, 0, 0, 0, 0);
    EXPECT_TRUE(IsWindowVisible(popup));

    m_host.Show(false);
    EXPECT_FALSE(IsWindowVisible(popup));
    // A rendering of the hidden host leaves the page off the desktop.
    m_element->Paint(nullptr, 0, 0, 0, 0);
    CLayerdWindow::RepaintLayered(m_host.window);
    EXPECT_FALSE(IsWindowVisible(popup));
    m_host.Show(true);
    EXPECT_TRUE(IsWindowVisible(popup));

    m_element->SetVisible(FALSE);
    EXPECT_FALSE(IsWindowVisible(popup));
    // Hiding and showing the host must not bring back the page of an element that is itself
    // invisible.
    m_host.Show(false);
    m_host.Show(true);
    EXPECT_FALSE(IsWindowVisible(popup));
    m_element->SetVisible(TRUE);
    EXPECT_TRUE(IsWindowVisible(popup));
}

TEST_F(LayerIECtrlTest, AltF4DoesNotCloseThePopup) {
    HWND popup = m_element->GetPopupHwnd();
    // SC_CLOSE is the command Windows makes of Alt+F4 for the active window.
    SendMessageW(popup, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_TRUE(IsWindow(popup));
    // The other way in: the key goes to the browser, which has the focus. Bit 29 of the parameter
    // says that Alt is held down.
    SendMessageW(m_element->GetBrowserHwnd(), WM_SYSKEYDOWN, VK_F4, 1 << 29);
    Pump();
    EXPECT_TRUE(IsWindow(popup));
}

TEST_F(LayerIECtrlTest, BrowserReportsBecomeElementEventsWithTheElementAsParameter) {
    EventLog log;
    // One id more on either side than the five expected, 6201 to 6205, so that a stray
    // neighbouring event is logged too.
    for (int id = 6200; id <= 6206; ++id) m_element->AddEventObserver(id, &log);
    // Event parameters are int, so the pointer is cut down the same way before it is compared.
    const int self = static_cast<int>(reinterpret_cast<INT_PTR>(m_element));
    HWND popup = m_element->GetPopupHwnd();
    // An event of 0 means that none is expected: report 102 is not passed on, though the message
    // still returns 0.
    struct Case {
        int dispid, event;
    } cases[] = {{104, 6201}, {250, 6202}, {252, 6203}, {259, 6204}, {271, 6205}, {102, 0}};
    for (const Case& c : cases) {
        log.events.clear();
        EXPECT_EQ(SendMessageW(popup, 3035, c.dispid, 0), 0);
        if (c.event)
            EXPECT_EQ(log.events, (std::vector<std::pair<int, int>>{{c.event, self}})) << c.dispid;
        else
            EXPECT_TRUE(log.events.empty()) << c.dispid;
    }
    // The log is a local variable, so the element must let go of it before the test returns.
    for (int id = 6200; id <= 6206; ++id) m_element->RemoveEventObserver(id, &log);
}

TEST_F(LayerIECtrlTest, FocusActivatesThePopupAndFocusesTheBrowser) {
    Pump();
    m_element->FocusBrowser();
    wl::CComPtr<IWebStandIn> standIn = webtest::StandInOf(m_element->GetBrowserHwnd());
    HWND view = nullptr;
    standIn->GetViewWindow(&view);
    HWND focus = GetFocus();
    // Either window will do, as the browser window passes the focus on to the document's view.
    EXPECT_TRUE(focus == view || focus == m_element->GetBrowserHwnd());
    EXPECT_EQ(GetActiveWindow(), m_element->GetPopupHwnd());
}

TEST_F(LayerIECtrlTest, ReleasingTheElementEndsThePopupAndTheBrowser) {
    HWND popup = m_element->GetPopupHwnd();
    HWND browser = m_element->GetBrowserHwnd();
    m_host.root->RemoveAllFrames();
    // Removing the frames dropped the tree's reference and this drops the fixture's, so the
    // element ends here and has to take both windows with it.
    m_element->Release();
    m_element = new CLayerIECtrl();  // for TearDown
    m_element->AddRef();
    Pump();
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_FALSE(IsWindow(browser));
    // Also shows that no reference to the control was left behind, which the two window checks
    // could not tell.
    EXPECT_TRUE(webstandin::NoStandInAlive());
}

TEST(LayerIECtrlCreation, NoHostNoPopupAndAFailedBrowserLeavesRefreshAndFocusInert) {
    webtest::StandInScope scope;
    CLayerIECtrl* alone = new CLayerIECtrl();
    alone->AddRef();
    // Without a frame tree there is no host window to own a pop-up, so none is made and the calls
    // after this find neither pop-up nor browser.
    EXPECT_FALSE(alone->CreateControl());
    alone->FocusBrowser();
    alone->Refresh();
    EXPECT_FALSE(alone->GetPopupHwnd());
    alone->Release();

    // Has to come before the layout below, which is when the control is created.
    wl::SetAxControlCreator(&FailingCreator);
    webtest::WebHost host;
    CLayerIECtrl* element = new CLayerIECtrl();
    element->AddRef();
    element->SetRect(0, 0, 200, 100);
    host.root->AppendFrame(element);
    host.root->Layout();
    ASSERT_TRUE(element->GetPopupHwnd());
    // The outer call gives the element's browser object, which exists; the inner one gives its
    // control, which could not be made.
    EXPECT_FALSE(element->GetBrowser()->GetBrowser());
    element->Navigate();
    element->Refresh();
    element->FocusBrowser();
    Pump();
    host.root->RemoveAllFrames();
    element->Release();
}
