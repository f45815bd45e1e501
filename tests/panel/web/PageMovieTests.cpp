// A web tab's page over the stand-in browser: loading, loaded, failed,
// retry, the hourly reload and the focus when it comes back.
#include <gtest/gtest.h>

#include <exdispid.h>

#include "WebHost.h"
#include "resource/ResourcePackage.h"
#include "web/PageMovie.h"
#include "web/WebClasses.h"

using webtest::Count;
using webtest::Has;
using webtest::Pump;
using webtest::RecordOf;

namespace {

// The built default skin (Open adds ".uiz"), which holds
// "\PageWeb\PageMovie.xml".
void OpenDefaultSkin() {
    // Only a successful open is remembered, so a failed one is tried again by the next test that
    // builds a page.
    static bool opened = false;
    if (opened) return;
    // The Unix path is spelled for the Windows API: /a/b.uiz would become Z:\a\b.uiz. Each char is
    // widened on its own, so the path has to be plain ASCII.
    std::wstring path = L"Z:";
    for (const char* p = QL_DEFAULT_SKIN; *p; ++p)
        path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    opened = SUCCEEDED(GetResourcePackage(L"")->Open(path.c_str()));
}

// A script for the stand-in for the controls made while it lives.
class ScriptScope {
public:
    explicit ScriptScope(const char* text) {
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        // With 0 as the number the call picks an unused name and creates the empty file, which
        // CREATE_ALWAYS then overwrites.
        GetTempFileNameW(dir, L"qws", 0, m_path);
        HANDLE file = CreateFileW(m_path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
        CloseHandle(file);
        SetEnvironmentVariableW(L"QL_WEBSTANDIN_SCRIPT", m_path);
    }
    ~ScriptScope() {
        // The variable goes before the file, so it never names a script that has been deleted.
        SetEnvironmentVariableW(L"QL_WEBSTANDIN_SCRIPT", nullptr);
        DeleteFileW(m_path);
    }

private:
    wchar_t m_path[MAX_PATH];
};

// Returns a borrowed pointer, or null when the name is unknown or belongs to something other than
// a frame. Both the lookup and the query add a reference, and both are given back here, so callers
// must not release the result or keep it beyond the page's life.
CXFrame* Part(CXFrame* page, const wchar_t* name) {
    CXElement* found = nullptr;
    page->FindByName(name, &found);
    CXFrame* frame = QueryElement<CXFrame>(found);
    if (found) found->Release();
    if (frame) frame->Release();  // the page holds it
    return frame;
}

std::wstring WindowsPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

// A package of its own for a fixture folder beside this file.
const wchar_t* FixturePackage(const char* folder) {
    // The returned pointer refers to this static string, so it is good only until the next call.
    // "NoBrowser" gives the package name "webfixture-NoBrowser".
    static std::wstring name;
    name = std::wstring(L"webfixture-") + std::wstring(folder, folder + strlen(folder));
    GetResourcePackage(name.c_str())
        ->Open(WindowsPath((std::string(QL_WEB_FIXTURES) + "/" + folder).c_str()).c_str());
    return name.c_str();
}

class PageMovieTest : public ::testing::Test {
protected:
    // Callers wrap this in ASSERT_NO_FATAL_FAILURE because a failed ASSERT leaves only this
    // function, and the test would go on with null members.
    void Build(int tabData = 2, const wchar_t* package = nullptr) {
        RegisterWebClasses();
        OpenDefaultSkin();
        m_container = new CXDockPanel;
        m_container->AddRef();
        m_container->SetRect(12, 84, 548, 430);
        m_container->SetDockType(-1);
        m_host.root->AppendFrame(m_container);
        CXFrame* page = CreateWebPage(tabData);
        ASSERT_TRUE(page);
        m_page = QueryElement<CPageMovie>(page);
        // Drops the reference from the creator. The one QueryElement added stays in m_page until
        // TearDown.
        page->Release();
        ASSERT_TRUE(m_page);
        if (package) m_page->SetPackageName(package);
        m_page->SetParent(m_container);
        m_page->SetDockType(4);
        m_host.root->Layout();
        m_browser = m_page->GetBrowserElement();
        if (package) return;
        ASSERT_TRUE(m_browser);
        m_standIn = webtest::StandInOf(m_browser->GetBrowserHwnd());
        ASSERT_TRUE(m_standIn);
    }
    void TearDown() override {
        m_standIn.Release();
        if (!m_page) return;
        if (m_page) m_page->Release();
        m_host.root->RemoveAllFrames();
        if (m_container) m_container->Release();
        Pump();
    }
    // Compares each part's own visible flag, not what is on screen, so it can be asked while the
    // host window is hidden. A page without either frame gives false, and m_browser must not be
    // null.
    bool Shows(bool loading, bool error, bool browser) {
        CXFrame* loadingFrame = Part(m_page, L"Loading");
        CXFrame* errorFrame = Part(m_page, L"Error");
        return loadingFrame && errorFrame &&
               loadingFrame->IsOwnVisible() == (loading ? TRUE : FALSE) &&
               errorFrame->IsOwnVisible() == (error ? TRUE : FALSE) &&
               m_browser->IsOwnVisible() == (browser ? TRUE : FALSE);
    }
    // The ready state is set before the event fires, so a handler that asks the control during the
    // event already reads 4.
    void FireComplete(const wchar_t* address = L"https://pages.quenlow.invalid/game.html") {
        m_standIn->SetReadyState(4);
        wl::CComBSTR url(address);
        VARIANT_BOOL cancel = VARIANT_FALSE;
        m_standIn->FireNavigationEvent(DISPID_DOCUMENTCOMPLETE, url, &cancel);
    }
    // Sends the timer message directly instead of waiting for the hour. SendMessageW returns after
    // the handler has run, so its effects can be checked at once.
    void Tick() { SendMessageW(m_page->GetSinkHwnd(), WM_TIMER, CPageMovie::kReloadTimer, 0); }

    // Members are built in this order and destroyed in reverse: COM, the control creator and the
    // message loop have to be there before the host window and outlast it.
    webtest::StandInScope m_scope;
    webtest::WebHost m_host{true};  // of the panel's class
    CXDockPanel* m_container = nullptr;
    CPageMovie* m_page = nullptr;
    CLayerIECtrl* m_browser = nullptr;
    wl::CComPtr<IWebStandIn> m_standIn;
};

}  // namespace

TEST(WebPageCreator, TabsTwoToFiveGetPagesWithTheirAddresses) {
    const wchar_t* addresses[] = {
        L"https://pages.quenlow.invalid/game.html", L"https://pages.quenlow.invalid/video.html",
        L"https://pages.quenlow.invalid/news.html", L"https://pages.quenlow.invalid/suggest.html"};
    for (int data = 2; data <= 5; ++data) {
        CXFrame* frame = CreateWebPage(data);
        ASSERT_TRUE(frame) << data;
        CPageMovie* page = QueryElement<CPageMovie>(frame);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetUrl(), addresses[data - 2]);
        page->Release();
        // A count of 0 shows that the creator hands over exactly one reference and that nothing
        // else holds on to a page outside a tree.
        EXPECT_EQ(frame->Release(), 0u);
    }
    // The tabs on either side of the range, 1 and 6, get no page, and neither does 0.
    for (int data : {0, 1, 6}) EXPECT_FALSE(CreateWebPage(data)) << data;
}

// Build has already started the navigation, but its completion waits in the message queue. The
// loading state can therefore be checked before the first Pump and the loaded state after it.
TEST_F(PageMovieTest, FirstVisitShowsLoadingThenTheBrowserRefreshedOnce) {
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_TRUE(Shows(true, false, false));
    EXPECT_EQ(m_page->GetShown(), CPageMovie::kShowsLoading);
    EXPECT_FALSE(IsWindowVisible(m_browser->GetPopupHwnd()));
    EXPECT_TRUE(Has(RecordOf(m_standIn), L"Navigate https://pages.quenlow.invalid/game.html"));

    Pump();  // the stand-in loads the page
    EXPECT_TRUE(Shows(false, false, true));
    EXPECT_EQ(m_page->GetShown(), CPageMovie::kShowsPage);
    EXPECT_TRUE(IsWindowVisible(m_browser->GetPopupHwnd()));
    EXPECT_EQ(Count(RecordOf(m_standIn), L"Refresh"), 1);

    // A later completion of the same navigation is shown but not refreshed.
    FireComplete();
    Pump();
    EXPECT_EQ(Count(RecordOf(m_standIn), L"Refresh"), 1);
    // A new navigation gets its one refresh.
    m_browser->GetBrowser()->Navigate(L"https://pages.quenlow.invalid/game.html#2");
    Pump();
    EXPECT_EQ(Count(RecordOf(m_standIn), L"Refresh"), 2);
}

// If a refresh reports a completed load and that completion caused another refresh, the page would
// reload without end.
TEST_F(PageMovieTest, AControlThatReportsItsRefreshAsALoadIsNotReloadedForever) {
    ScriptScope script("ok\nrefresh:complete\n");
    ASSERT_NO_FATAL_FAILURE(Build());
    // Stops at the first round that finds no message, or after 50 rounds, so an endless reload
    // shows up as a wrong count below and not as a hung test.
    for (int i = 0; i < 50 && webtest::PumpCount() > 0; ++i) {
    }
    const std::wstring record = RecordOf(m_standIn);
    EXPECT_EQ(Count(record, L"Refresh"), 1) << record;
    EXPECT_EQ(m_page->GetShown(), CPageMovie::kShowsPage);
}

TEST_F(PageMovieTest, ALoadCompletedWhileThePanelIsHiddenLeavesNoBrowserOnTheDesktop) {
    ScriptScope script("hold:QlWebPageTestHold\n");
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, L"QlWebPageTestHold");
    ASSERT_NO_FATAL_FAILURE(Build());
    Pump();
    m_host.Show(false);
    SetEvent(release);
    // Waits up to 5 seconds for the page to count as loaded. Each wait ends on a message or after
    // 50 ms, and Pump then delivers the completion.
    for (DWORD end = GetTickCount() + 5000;
         m_page->GetShown() != CPageMovie::kShowsPage && GetTickCount() < end;)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT), Pump();
    CloseHandle(release);
    EXPECT_EQ(m_page->GetShown(), CPageMovie::kShowsPage) << RecordOf(m_standIn);
    EXPECT_FALSE(IsWindowVisible(m_browser->GetPopupHwnd()));
    m_host.Show(true);
    Pump();
    EXPECT_TRUE(IsWindowVisible(m_browser->GetPopupHwnd()));
}

TEST_F(PageMovieTest, AFailedLoadShowsTheErrorFrameAndRetryNavigatesAgain) {
    // The script's lines are used up one per navigation: Build's load fails and the retry's load
    // succeeds.
    ScriptScope script("fail\nok\n");
    ASSERT_NO_FATAL_FAILURE(Build());
    Pump();
    EXPECT_TRUE(Shows(false, true, false));
    EXPECT_EQ(m_page->GetShown(), CPageMovie::kShowsError);
    EXPECT_FALSE(IsWindowVisible(m_browser->GetPopupHwnd()));
    // The browser's own error page that followed is no loaded page.
    EXPECT_EQ(Count(RecordOf(m_standIn), L"Refresh"), 0);

    m_standIn->ClearRecord();
    CXFrame* retry = Part(m_page, L"BtnRetry");
    ASSERT_TRUE(retry);
    retry->FireEvent(0, 0);  // the button's click
    // Checked before Pump, while the new load is still pending: the click itself must bring the
    // loading frame back.
    EXPECT_TRUE(Shows(true, false, false));
    EXPECT_TRUE(Has(RecordOf(m_standIn), L"Navigate https://pages.quenlow.invalid/game.html"));
    Pump();
    EXPECT_TRUE(Shows(false, false, true));
}

TEST_F(PageMovieTest, HourlyTickReloadsOnlyWhileThePanelIsHiddenAndRetriesAFailedPage) {
    // Build's load takes "ok", the direct Navigate below takes "fail", and the navigation made by
    // the tick takes the last "ok".
    ScriptScope script("ok\nfail\nok\n");
    ASSERT_NO_FATAL_FAILURE(Build());
    Pump();
    m_standIn->ClearRecord();

    Tick();  // the panel is on screen
    Pump();
    EXPECT_EQ(RecordOf(m_standIn).find(L"Refresh"), std::wstring::npos);

    m_host.Show(false);
    Tick();
    EXPECT_TRUE(Has(RecordOf(m_standIn), L"Refresh"));

    // A failed page is navigated to again, with the loading frame.
    m_browser->GetBrowser()->Navigate(L"https://pages.quenlow.invalid/game.html");
    Pump();
    ASSERT_EQ(m_page->GetShown(), CPageMovie::kShowsError);
    m_standIn->ClearRecord();
    Tick();
    EXPECT_TRUE(Has(RecordOf(m_standIn), L"Navigate https://pages.quenlow.invalid/game.html"));
    EXPECT_TRUE(Shows(true, false, false));
    Pump();
    EXPECT_EQ(m_page->GetShown(), CPageMovie::kShowsPage);
    // The reload finished while the panel was hidden, so the page counts as shown but its pop-up
    // must stay off the desktop.
    EXPECT_FALSE(IsWindowVisible(m_browser->GetPopupHwnd()));

    // Other timers do nothing.
    m_standIn->ClearRecord();
    SendMessageW(m_page->GetSinkHwnd(), WM_TIMER, 2, 0);
    EXPECT_EQ(RecordOf(m_standIn), L"");
}

TEST_F(PageMovieTest, ShownAgainThePageGivesTheBrowserTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Pump();
    // Focus is parked on the host window first, so finding it in the browser's view later proves
    // that the page moved it there.
    SetFocus(m_host.hWnd);
    m_page->SetVisible(FALSE);
    EXPECT_FALSE(IsWindowVisible(m_browser->GetPopupHwnd()));
    m_page->SetVisible(TRUE);
    HWND view = nullptr;
    m_standIn->GetViewWindow(&view);
    EXPECT_EQ(GetFocus(), view);

    SetFocus(m_host.hWnd);
    EXPECT_EQ(m_page->OnPageCommand(L"OnMainWndHide", 0), 0);
    EXPECT_NE(GetFocus(), view);
    EXPECT_EQ(m_page->OnPageCommand(L"OnMainWndShow", 0), 0);
    EXPECT_EQ(GetFocus(), view);
}

TEST_F(PageMovieTest, WithoutItsBrowserThePageDoesNothingAndRetryFails) {
    // Build returns early for a package, leaving m_browser and m_standIn null. This test must not
    // use them.
    ASSERT_NO_FATAL_FAILURE(Build(3, FixturePackage("NoBrowser")));
    ASSERT_TRUE(m_page);
    EXPECT_FALSE(m_page->GetBrowserElement());
    EXPECT_EQ(m_page->Retry(), E_FAIL);
    EXPECT_EQ(m_page->OnTimer(CPageMovie::kReloadTimer), 0);
    m_page->SetVisible(FALSE);
    m_page->SetVisible(TRUE);
    EXPECT_EQ(m_page->OnPageCommand(L"OnMainWndShow", 0), 0);
    // FindWindowW looks through all top-level windows, so this also relies on earlier tests having
    // destroyed their pop-ups.
    EXPECT_FALSE(FindWindowW(L"WEBWND", nullptr));
}

// With no frames to switch between, neither the load nor the failure moves the page from its
// initial loading state, and the completed load is not refreshed.
TEST_F(PageMovieTest, WithoutItsFramesLoadsAndErrorsChangeNothing) {
    ScriptScope script("ok\nfail\n");
    ASSERT_NO_FATAL_FAILURE(Build(4, FixturePackage("NoFrames")));
    ASSERT_TRUE(m_page && m_browser);
    m_standIn = webtest::StandInOf(m_browser->GetBrowserHwnd());
    ASSERT_TRUE(m_standIn);
    Pump();  // loaded
    EXPECT_FALSE(m_browser->IsOwnVisible());
    EXPECT_EQ(m_page->GetShown(), CPageMovie::kShowsLoading);
    EXPECT_EQ(Count(RecordOf(m_standIn), L"Refresh"), 0);
    EXPECT_EQ(m_page->Retry(), 0);  // navigates all the same
    Pump();                         // failed
    EXPECT_EQ(m_page->GetShown(), CPageMovie::kShowsLoading);
    // One navigation comes from Build and one from Retry.
    EXPECT_EQ(Count(RecordOf(m_standIn), L"Navigate https://pages.quenlow.invalid/news.html"), 2);
}
