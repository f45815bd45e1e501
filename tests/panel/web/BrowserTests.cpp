// The embedded browser (CXIECtrl over CXHtmlView and CXHtmlWnd) with the
// stand-in control: creation, settings, sinks, focus and the navigation
// reports.
#include <gtest/gtest.h>

#include <exdispid.h>

#include "WebTestSupport.h"
#include "web/XIECtrl.h"

using webtest::Has;
using webtest::Pump;
using webtest::RecordOf;

namespace {

HRESULT FailingCreator(REFCLSID, IUnknown** out) {
    if (out) *out = nullptr;
    return REGDB_E_CLASSNOTREG;
}

const wchar_t kAddress[] = L"https://pages.quenlow.invalid/game.html";

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        RECT rc = {0, 0, 300, 200};
        ASSERT_TRUE(m_browser.Create(kAddress, m_parent.hwnd(), &rc));
        m_standIn = webtest::StandInOf(m_browser.m_hWnd);
        ASSERT_TRUE(m_standIn);
    }
    void TearDown() override {
        // One test destroys the window itself, so DestroyWindow is called only while m_hWnd is
        // set. The fixture's own reference to the control is given up before that.
        m_standIn.Release();
        if (m_browser.m_hWnd) DestroyWindow(m_browser.m_hWnd);
    }
    // Lets the first navigation finish and forgets its reports.
    void Settle() {
        // The first navigation's reports arrive while messages are pumped. Clearing the logs
        // before this would let those four reports land in the test's own results.
        Pump();
        m_parent.reports.clear();
        m_standIn->ClearRecord();
    }
    // Without a cancel argument a local flag is used, so the event has a flag to write to either
    // way. A test that wants to see what the handler wrote passes its own.
    void Fire(DISPID id, const wchar_t* address, VARIANT_BOOL* cancel = nullptr) {
        wl::CComBSTR url(address);
        VARIANT_BOOL c = VARIANT_FALSE;
        m_standIn->FireNavigationEvent(id, url, cancel ? cancel : &c);
    }

    webtest::StandInScope m_scope;
    webtest::ReportWindow m_parent;
    CXIECtrl m_browser;
    wl::CComPtr<IWebStandIn> m_standIn;
};

}  // namespace

TEST_F(BrowserTest, CreatedAsAHiddenChildWithTheAddressSilentWithoutMenuAndWithItsFlags) {
    HWND hwnd = m_browser.m_hWnd;
    // The style is WS_CHILD, WS_CLIPSIBLINGS and WS_CLIPCHILDREN (0x40000000 + 0x04000000 +
    // 0x02000000). WS_VISIBLE is absent, so showing the window is left to the owner.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), 0x46000000u);
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_EXSTYLE), 0);
    EXPECT_EQ(GetParent(hwnd), m_parent.hwnd());
    wchar_t text[128] = L"";
    GetWindowTextW(hwnd, text, 128);
    EXPECT_STREQ(text, kAddress);

    std::wstring record = RecordOf(m_standIn);
    EXPECT_TRUE(Has(record, std::wstring(L"Navigate ") + kAddress)) << record;
    // -1 is VARIANT_TRUE as the record prints it.
    EXPECT_TRUE(Has(record, L"put_Silent -1")) << record;

    // Both sinks are connected once the window exists.
    LONG connections = 0;
    m_standIn->GetConnectionCount(&connections);
    EXPECT_EQ(connections, 2);
    EXPECT_TRUE(m_browser.IsNewWindowSinkConnected());
    EXPECT_TRUE(m_browser.IsNavigationSinkConnected());

    // The page reads the host's settings when it loads.
    Pump();
    // Read again because the first copy of the record was taken before the page had loaded.
    record = RecordOf(m_standIn);
    EXPECT_TRUE(Has(record, L"GetHostInfo 0x00000000 flags 0x0024001F")) << record;
    EXPECT_TRUE(Has(record, L"GetExternal 0x00000000 object")) << record;
    HRESULT menu = E_FAIL;
    m_standIn->AskContextMenu(&menu);
    EXPECT_EQ(menu, S_OK);  // the host takes the menu: none is shown
    wl::CComPtr<IDispatch> external;
    m_standIn->AskExternal(&external);
    // The page must get the browser's own object, so the pointers are compared and not just tested
    // for null.
    EXPECT_EQ(external.p, m_browser.GetExternalObject());
}

TEST_F(BrowserTest, DestroyingTheWindowDisconnectsBothSinks) {
    Pump();
    ASSERT_TRUE(DestroyWindow(m_browser.m_hWnd));
    LONG connections = -1;
    m_standIn->GetConnectionCount(&connections);
    EXPECT_EQ(connections, 0);
    EXPECT_FALSE(m_browser.IsNewWindowSinkConnected());
    EXPECT_FALSE(m_browser.IsNavigationSinkConnected());
    // Events after the window's end report nothing.
    m_parent.reports.clear();
    Fire(DISPID_BEFORENAVIGATE2, L"http://a/");
    EXPECT_TRUE(m_parent.reports.empty());
}

TEST_F(BrowserTest, FocusOnTheBrowserWindowReachesTheDocumentsWindow) {
    Settle();
    // The focus is first put elsewhere, so that the later SetFocus is a real change and sends
    // WM_SETFOCUS. The record is cleared in between to leave only that change in it.
    SetFocus(m_parent.hwnd());
    m_standIn->ClearRecord();
    SetFocus(m_browser.m_hWnd);
    const std::wstring record = RecordOf(m_standIn);
    EXPECT_TRUE(Has(record, L"window.focus")) << record;
    HWND view = nullptr;
    m_standIn->GetViewWindow(&view);
    // The focus must not stay on the outer window: it is passed on to the window that shows the
    // document.
    EXPECT_EQ(GetFocus(), view);
}

TEST_F(BrowserTest, NavigateAndRefreshGoToTheBrowser) {
    // Creation navigates too. With that call cleared from the record, the entries below can only
    // come from the two calls made here.
    Settle();
    m_browser.Navigate(L"https://pages.quenlow.invalid/news.html");
    m_browser.Refresh();
    const std::wstring record = RecordOf(m_standIn);
    EXPECT_TRUE(Has(record, L"Navigate https://pages.quenlow.invalid/news.html")) << record;
    EXPECT_TRUE(Has(record, L"Refresh")) << record;
}

TEST_F(BrowserTest, FirstLoadReportsEachStepToTheParent) {
    Pump();
    EXPECT_EQ(m_parent.reports,
              (std::vector<int>{DISPID_BEFORENAVIGATE2, DISPID_NAVIGATECOMPLETE2,
                                DISPID_DOWNLOADCOMPLETE, DISPID_DOCUMENTCOMPLETE}));
    EXPECT_EQ(m_browser.GetState(), CXIECtrl::kLoaded);
}

// One event at a time: the report it makes and the state after it.
TEST_F(BrowserTest, NavigationReportsFollowTheAddressTestsAndTheState) {
    Settle();
    // One row is one event. The state carries over from row to row, so the order matters: a row
    // that expects no report also expects the state the row before it left.
    struct Step {
        DISPID id;
        const wchar_t* address;
        LONG readyState;
        std::vector<int> reports;
        int state;
    };
    // Blank, empty and script addresses are recognised despite case, outer blanks and whitespace
    // inside the scheme, and change nothing. For a web address BeforeNavigate2 reports 250 and
    // sets kNavigating; DocumentComplete at ready state 3 is then ignored, and only at 4 does it
    // report 259 and set kLoaded.
    const Step steps[] = {
        {DISPID_DOWNLOADCOMPLETE, L"", 4, {104}, CXIECtrl::kLoaded},
        {DISPID_NAVIGATECOMPLETE2, L"http://a/", 4, {252}, CXIECtrl::kLoaded},
        {DISPID_BEFORENAVIGATE2, L"about:blank", 4, {}, CXIECtrl::kLoaded},
        {DISPID_BEFORENAVIGATE2, L" About:Blank\t", 4, {}, CXIECtrl::kLoaded},
        {DISPID_BEFORENAVIGATE2, L"", 4, {}, CXIECtrl::kLoaded},
        {DISPID_BEFORENAVIGATE2, L" Java\tScript :x", 4, {}, CXIECtrl::kLoaded},
        {DISPID_BEFORENAVIGATE2, L"JAVASCRIPT:x", 4, {}, CXIECtrl::kLoaded},
        {DISPID_BEFORENAVIGATE2, L"http://a", 1, {250}, CXIECtrl::kNavigating},
        {DISPID_NAVIGATEERROR, L"http://a", 1, {271}, CXIECtrl::kFailed},
        // The browser's own error page completes: no loaded page.
        {DISPID_DOCUMENTCOMPLETE, L"res://x/neterror.htm#http://a", 4, {}, CXIECtrl::kFailed},
        {DISPID_BEFORENAVIGATE2, L"http://a", 1, {250}, CXIECtrl::kNavigating},
        {DISPID_DOCUMENTCOMPLETE, L"http://a", 3, {}, CXIECtrl::kNavigating},
        {DISPID_DOCUMENTCOMPLETE, L"about:blank", 4, {}, CXIECtrl::kNavigating},
        {DISPID_DOCUMENTCOMPLETE, L"http://a", 4, {259}, CXIECtrl::kLoaded},
        // A later completion (a reload) is reported again.
        {DISPID_DOCUMENTCOMPLETE, L"http://a", 4, {259}, CXIECtrl::kLoaded},
        {DISPID_NAVIGATEERROR, L"javascript:void(0)", 4, {}, CXIECtrl::kLoaded},
        {DISPID_NAVIGATEERROR, L"http://b", 4, {271}, CXIECtrl::kFailed},
        {DISPID_BEFORENAVIGATE2, L"https://c", 1, {250}, CXIECtrl::kNavigating},
    };
    int index = 0;
    for (const Step& s : steps) {
        m_parent.reports.clear();
        m_standIn->SetReadyState(s.readyState);
        // Starts as VARIANT_TRUE, so that the VARIANT_FALSE expected after a reported
        // NavigateError proves that the handler wrote to it.
        VARIANT_BOOL cancel = VARIANT_TRUE;
        Fire(s.id, s.address, &cancel);
        EXPECT_EQ(m_parent.reports, s.reports) << "step " << index;
        EXPECT_EQ(m_browser.GetState(), s.state) << "step " << index;
        if (s.id == DISPID_NAVIGATEERROR && !s.reports.empty()) {
            EXPECT_EQ(cancel, VARIANT_FALSE) << "the browser's error page is shown";
        }
        ++index;
    }
    const std::wstring record = RecordOf(m_standIn);
    // Settle cleared the record and the loop does not, so the count spans the whole table and an
    // extra Stop from any row would show.
    EXPECT_EQ(webtest::Count(record, L"Stop"), 2) << record;
}

TEST_F(BrowserTest, DocumentCompleteMovesTheFocusToTheBrowserWindow) {
    Settle();
    SetFocus(m_parent.hwnd());
    // Ready state 4 makes the completion count as a loaded page; at a lower one it would be
    // ignored, as the table above shows.
    m_standIn->SetReadyState(4);
    Fire(DISPID_DOCUMENTCOMPLETE, L"http://a/");
    HWND focus = GetFocus();
    // A child is accepted as well, because the browser window hands the focus on to the document's
    // window.
    EXPECT_TRUE(focus == m_browser.m_hWnd || IsChild(m_browser.m_hWnd, focus));
}

TEST_F(BrowserTest, MalformedEventArgumentsSkipTheirStep) {
    Settle();
    m_standIn->SetReadyState(4);
    // Dispatch arguments are stored last first. BeforeNavigate2 has seven with the address second,
    // so it sits at index 5; of NavigateError's five it sits at index 3, and of DocumentComplete's
    // two at index 0. Seven slots are enough for all three events.
    VARIANT args[7];
    for (VARIANT& v : args) VariantInit(&v);
    VARIANT wrongUrl;
    VariantInit(&wrongUrl);
    V_VT(&wrongUrl) = VT_I4;
    V_I4(&wrongUrl) = 5;
    VARIANT nullBstr;
    VariantInit(&nullBstr);
    V_VT(&nullBstr) = VT_BSTR;
    V_BSTR(&nullBstr) = nullptr;

    struct Case {
        const char* name;
        DISPID id;
        UINT count;
        // A null url without byRefNull puts the good address there, so that in such a row only the
        // argument count is wrong.
        int urlIndex;    // where the address goes, -1 none
        VARIANT* url;    // by value at that index
        bool byRefNull;  // a by-reference variant to nothing
    } cases[] = {
        {"250 without arguments", DISPID_BEFORENAVIGATE2, 0, -1, nullptr, false},
        {"250 with six arguments", DISPID_BEFORENAVIGATE2, 6, 5, nullptr, false},
        {"250 with a number as address", DISPID_BEFORENAVIGATE2, 7, 5, &wrongUrl, false},
        {"250 with a reference to nothing", DISPID_BEFORENAVIGATE2, 7, 5, nullptr, true},
        {"250 with a null address", DISPID_BEFORENAVIGATE2, 7, 5, &nullBstr, false},
        {"259 with one argument", DISPID_DOCUMENTCOMPLETE, 1, 0, nullptr, false},
        {"259 with a number as address", DISPID_DOCUMENTCOMPLETE, 2, 0, &wrongUrl, false},
        {"271 without arguments", DISPID_NAVIGATEERROR, 0, -1, nullptr, false},
        {"271 with a number as address", DISPID_NAVIGATEERROR, 5, 3, &wrongUrl, false},
    };
    wl::CComBSTR text(L"http://a/");
    VARIANT good;
    VariantInit(&good);
    V_VT(&good) = VT_BSTR;
    V_BSTR(&good) = text;
    for (const Case& c : cases) {
        // Slots filled by an earlier row must not leak into this one. Resetting without
        // VariantClear is right here, as the strings belong to text and not to the array.
        for (VARIANT& v : args) VariantInit(&v);
        if (c.urlIndex >= 0 && c.urlIndex < 7) {
            if (c.byRefNull) {
                V_VT(&args[c.urlIndex]) = VT_VARIANT | VT_BYREF;
                V_VARIANTREF(&args[c.urlIndex]) = nullptr;
            } else {
                args[c.urlIndex] = c.url ? *c.url : good;
            }
        }
        DISPPARAMS params = {c.count ? args : nullptr, nullptr, c.count, 0};
        m_parent.reports.clear();
        // The expected state is whatever held before the event: a malformed event may neither
        // report nor move the state.
        const int before = m_browser.GetState();
        m_standIn->FireRawEvent(c.id, &params);
        EXPECT_TRUE(m_parent.reports.empty()) << c.name;
        EXPECT_EQ(m_browser.GetState(), before) << c.name;
    }

    // A NavigateError whose Cancel is no by-reference flag still fails the
    // navigation; only the write to Cancel is left out.
    for (VARIANT& v : args) VariantInit(&v);
    // Index 3 is the address and index 0 is Cancel, passed by value here. The last check reads the
    // same slot back to show that it was left alone.
    args[3] = good;
    V_VT(&args[0]) = VT_BOOL;
    V_BOOL(&args[0]) = VARIANT_TRUE;
    DISPPARAMS params = {args, nullptr, 5, 0};
    m_parent.reports.clear();
    m_standIn->FireRawEvent(DISPID_NAVIGATEERROR, &params);
    EXPECT_EQ(m_parent.reports, (std::vector<int>{271}));
    EXPECT_EQ(V_BOOL(&args[0]), VARIANT_TRUE);
    EXPECT_EQ(m_browser.GetState(), CXIECtrl::kFailed);
}

TEST(BrowserCreation, FailedCreationLeavesNavigationRefreshAndFocusInert) {
    webtest::StandInScope scope;
    webtest::ReportWindow parent;

    // No control: the window exists without one.
    wl::SetAxControlCreator(&FailingCreator);
    CXIECtrl noControl;
    RECT rc = {0, 0, 100, 100};
    // Create succeeds even though the creator failed: the window is made and only the control in
    // it is missing. The calls that follow must cope with an empty browser pointer.
    ASSERT_TRUE(noControl.Create(L"https://pages.quenlow.invalid/", parent.hwnd(), &rc));
    EXPECT_FALSE(noControl.GetBrowser());
    noControl.Navigate(L"https://pages.quenlow.invalid/x");
    noControl.Refresh();
    // Sends the focus to a window with no document to pass it on to. Nothing is checked
    // afterwards; the call just has to return.
    SetFocus(noControl.m_hWnd);
    EXPECT_FALSE(noControl.IsNavigationSinkConnected());

    // No window: a child without a parent cannot be made.
    wl::SetAxControlCreator(&webstandin::CreateStandIn);
    CXIECtrl noWindow;
    EXPECT_FALSE(noWindow.Create(L"https://pages.quenlow.invalid/", nullptr, &rc));
    noWindow.Navigate(L"https://pages.quenlow.invalid/x");
    noWindow.Refresh();
    // The state never left its starting value, as neither Navigate nor Refresh counts as a
    // navigation without a window.
    EXPECT_EQ(noWindow.GetState(), CXIECtrl::kNone);
    Pump();
    EXPECT_TRUE(parent.reports.empty());
}
