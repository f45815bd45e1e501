// The tab pages through the page-creator table: made the first time their
// tab is selected, kept and shown again, told "OnMainWndHide" when they are
// left or the panel hides (in ascending order of their tab); a tab whose
// kind has no page yet shows its empty container.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "controls/XTabCtrl.h"
#include "notify/GeneralNotify.h"
#include "pages/PanelPages.h"

using namespace paneltest;

namespace {

std::vector<int> HideCommands() {
    std::vector<int> kinds;
    for (const PageLogEntry& e : PageLog())
        if (e.command == L"OnMainWndHide") kinds.push_back(e.kind);
    return kinds;
}

TestPage* Current(const PanelFixture& f) {
    return static_cast<TestPage*>(f.panel->GetCurrentPage());
}

// A click on the tab of that kind, as the window delivers it: the tab
// control selects it at once and reports the change from the message loop.
void ClickTab(PanelFixture& f, int data) {
    CXTabCtrl* tabs = f.panel->GetTabCtrl();
    for (int i = 0; i < tabs->GetFrameCount(); ++i) {
        CXFrame* tab = tabs->GetFrame(i);
        if (tab->GetData() != data) continue;
        BOOL handled = FALSE;
        tab->OnMessage(tab, XWM_CLICK, 0, 0, &handled);
    }
    Pump();
}

}  // namespace

TEST(PanelPages, MadeOnceReusedAndHiddenInOrder) {
    TestPageCreators creators({1, 2, 3});
    NotifyCounter setEdit(L"OnSetEdit", true);
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    ASSERT_NE(nullptr, Current(f));
    TestPage* app = Current(f);
    EXPECT_EQ(1, app->kind);
    EXPECT_EQ(std::vector<int>{0}, setEdit.values);

    f.Click(L"ButtonEdit");  // edit mode on: a new page takes it over
    ASSERT_EQ(1, f.panel->GetEditFlag());
    setEdit.values.clear();

    ClickTab(f, 2);
    TestPage* games = Current(f);
    ASSERT_NE(nullptr, games);
    EXPECT_EQ(2, games->kind);
    EXPECT_EQ(1, PagesCreated()[2]);
    EXPECT_EQ(std::vector<int>{1}, HideCommands()) << "the page left is told";
    EXPECT_FALSE(app->IsOwnVisible());
    EXPECT_TRUE(games->IsOwnVisible());
    EXPECT_EQ(f.panel->GetContainer(), games->GetParentFrame());
    EXPECT_EQ(4, games->GetDockType());
    EXPECT_EQ(std::vector<int>{1}, setEdit.values) << "the new page gets the edit mode";

    ClickTab(f, 1);
    EXPECT_EQ(app, Current(f)) << "the page made before is shown again";
    EXPECT_EQ(1, PagesCreated()[1]);
    EXPECT_TRUE(app->IsOwnVisible());
    EXPECT_FALSE(games->IsOwnVisible());
    EXPECT_EQ((std::vector<int>{1, 2}), HideCommands());
    EXPECT_EQ(std::vector<int>{1}, setEdit.values) << "a page shown again fires nothing";

    // A kind without a page yet: the container shows nothing.
    ClickTab(f, 4);
    EXPECT_EQ(nullptr, f.panel->GetCurrentPage());
    EXPECT_FALSE(app->IsOwnVisible());
    EXPECT_EQ(0, PagesCreated()[4]);
    EXPECT_EQ(2u, f.panel->GetPageCache().size());
    int shown = 0;
    for (int i = 0; i < f.panel->GetContainer()->GetFrameCount(); ++i)
        shown += f.panel->GetContainer()->GetFrame(i)->IsOwnVisible() ? 1 : 0;
    EXPECT_EQ(0, shown);

    ClickTab(f, 3);
    EXPECT_EQ(3, Current(f)->kind);
    ClickTab(f, 2);
    EXPECT_EQ(games, Current(f));
    EXPECT_EQ(1, PagesCreated()[2]);
    EXPECT_EQ(3, f.panel->GetContainer()->GetFrameCount());

    // Hiding the panel tells every page made, in the order of its tab.
    f.panel->Show();
    PageLog().clear();
    setEdit.values.clear();
    EXPECT_EQ(1, f.panel->Hide());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), HideCommands());
    EXPECT_EQ(std::vector<int>{0}, setEdit.values) << "edit mode ends with the panel";
    EXPECT_EQ(0, f.panel->GetEditFlag());
}

// A tab of no page kind changes nothing; selecting the same tab again keeps
// its page.
TEST(PanelPages, TabOfNoKindChangesNothing) {
    TestPageCreators creators({1});
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    TestPage* app = Current(f);
    ASSERT_NE(nullptr, app);

    CXTabItem* stray = new CXTabItem();
    stray->AddRef();
    stray->SetData(9);
    ASSERT_EQ(S_OK, f.panel->GetTabCtrl()->AppendFrame(stray));
    stray->Release();
    EXPECT_EQ(S_OK, f.panel->GetTabCtrl()->SelectItem(f.panel->GetTabCtrl()->GetFrameCount() - 1));
    EXPECT_EQ(E_FAIL, f.panel->SwitchPage());
    EXPECT_EQ(app, Current(f));
    EXPECT_TRUE(app->IsOwnVisible());
    EXPECT_EQ(1u, f.panel->GetPageCache().size());

    f.panel->GetTabCtrl()->SelectItemByData(1);
    EXPECT_EQ(app, Current(f));
    EXPECT_EQ(S_OK, f.panel->SwitchPage());  // the tab clicked again
    EXPECT_EQ(app, Current(f));
    EXPECT_TRUE(app->IsOwnVisible());
    EXPECT_EQ(1, PagesCreated()[1]);
}

TEST(PanelPages, KindsAndTheirAddresses) {
    for (int kind = 1; kind <= 5; ++kind) EXPECT_TRUE(IsPanelPageKind(kind)) << kind;
    for (int kind : {0, 6, -1}) EXPECT_FALSE(IsPanelPageKind(kind)) << kind;
    EXPECT_EQ(nullptr, GetPanelPageAddress(1));
    EXPECT_STREQ(L"/game.html", GetPanelPageAddress(2));
    EXPECT_STREQ(L"/video.html", GetPanelPageAddress(3));
    EXPECT_STREQ(L"/news.html", GetPanelPageAddress(4));
    EXPECT_STREQ(L"/suggest.html", GetPanelPageAddress(5));
    EXPECT_EQ(nullptr, GetPanelPageAddress(6));
    EXPECT_EQ(nullptr, CreatePanelPage(1)) << "no app page registered here";
}
