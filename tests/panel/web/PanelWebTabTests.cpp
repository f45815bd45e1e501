// The web tabs in the panel the factory builds: the page table makes a
// CPageMovie for each web tab, whose browser pop-up stands over the
// container while the panel shows, and comes back focused.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "WebTestSupport.h"
#include "controls/XTabCtrl.h"
#include "pages/PanelPages.h"
#include "web/PageMovie.h"
#include "web/WebClasses.h"

namespace {

// The web tabs' creator for the test's life.
struct WebPageCreatorScope {
    WebPageCreatorScope() { RegisterWebPageCreator(); }
    ~WebPageCreatorScope() {
        for (int kind = kPanelPageApp; kind <= kPanelPageSuggest; ++kind)
            SetPanelPageCreator(kind, nullptr);
    }
};

void ClickTab(paneltest::PanelFixture& f, int data) {
    CXTabCtrl* tabs = f.panel->GetTabCtrl();
    for (int i = 0; i < tabs->GetFrameCount(); ++i) {
        CXFrame* tab = tabs->GetFrame(i);
        if (tab->GetData() != data) continue;
        BOOL handled = FALSE;
        tab->OnMessage(tab, XWM_CLICK, 0, 0, &handled);
    }
    webtest::Pump();
}

CPageMovie* CurrentWebPage(paneltest::PanelFixture& f) {
    CXFrame* page = f.panel->GetCurrentPage();
    CPageMovie* movie = page ? QueryElement<CPageMovie>(page) : nullptr;
    if (movie) movie->Release();  // the panel's cache holds it
    return movie;
}

}  // namespace

TEST(PanelWebTabs, EachWebTabGetsItsPageWithItsAddressMadeOnce) {
    webtest::StandInScope scope;
    WebPageCreatorScope creators;
    paneltest::PanelFixture f;
    ASSERT_TRUE(f.panel);
    const struct {
        int data;
        const wchar_t* address;
    } tabs[] = {{2, L"https://pages.quenlow.invalid/game.html"},
                {3, L"https://pages.quenlow.invalid/video.html"},
                {4, L"https://pages.quenlow.invalid/news.html"}};
    std::vector<CPageMovie*> pages;
    for (const auto& tab : tabs) {
        ClickTab(f, tab.data);
        CPageMovie* page = CurrentWebPage(f);
        ASSERT_TRUE(page) << tab.data;
        EXPECT_EQ(page->GetUrl(), tab.address);
        ASSERT_TRUE(page->GetBrowserElement());
        wl::CComPtr<IWebStandIn> standIn =
            webtest::StandInOf(page->GetBrowserElement()->GetBrowserHwnd());
        EXPECT_TRUE(
            webtest::Has(webtest::RecordOf(standIn), std::wstring(L"Navigate ") + tab.address));
        pages.push_back(page);
    }
    ClickTab(f, 2);
    EXPECT_EQ(CurrentWebPage(f), pages[0]) << "the page made before is shown again";
    EXPECT_EQ(f.panel->GetPageCache().size(), 3u);  // the app tab has no page here
}

TEST(PanelWebTabs, LoadedPageStandsOverTheContainerWhileThePanelShows) {
    webtest::StandInScope scope;
    WebPageCreatorScope creators;
    paneltest::PanelFixture f;
    ASSERT_TRUE(f.panel);
    f.panel->Show();
    webtest::Pump();
    ClickTab(f, 2);
    CPageMovie* page = CurrentWebPage(f);
    ASSERT_TRUE(page && page->GetBrowserElement());
    CLayerIECtrl* browser = page->GetBrowserElement();
    EXPECT_TRUE(paneltest::PumpUntil([&] { return page->GetShown() == CPageMovie::kShowsPage; }));
    paneltest::PumpUntil([&] { return IsWindowVisible(browser->GetPopupHwnd()) != FALSE; }, 2000);

    HWND popup = browser->GetPopupHwnd();
    ASSERT_TRUE(IsWindowVisible(popup));
    RECT expected = f.panel->GetContainer()->GetScreenRect();
    InflateRect(&expected, -2, -2);  // the skin's gaps
    RECT got;
    GetWindowRect(popup, &got);
    EXPECT_TRUE(EqualRect(&got, &expected))
        << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    EXPECT_EQ(GetWindow(popup, GW_OWNER), f.PanelHwnd());

    // The app tab hides the page, the web tab shows it again with the
    // browser focused.
    ClickTab(f, 1);
    EXPECT_FALSE(IsWindowVisible(popup));
    ClickTab(f, 2);
    paneltest::PumpUntil([&] { return IsWindowVisible(popup) != FALSE; }, 2000);
    EXPECT_TRUE(IsWindowVisible(popup));
    wl::CComPtr<IWebStandIn> standIn = webtest::StandInOf(browser->GetBrowserHwnd());
    HWND view = nullptr;
    standIn->GetViewWindow(&view);
    EXPECT_EQ(GetFocus(), view);

    // Hidden with the panel, back with it.
    f.panel->Hide();
    webtest::Pump();
    EXPECT_FALSE(IsWindowVisible(popup));
    f.panel->Show();
    paneltest::PumpUntil([&] { return IsWindowVisible(popup) != FALSE; }, 2000);
    EXPECT_TRUE(IsWindowVisible(popup));
}
