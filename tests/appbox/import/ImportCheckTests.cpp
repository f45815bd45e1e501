// Ticks: a click flips a tile; CheckAll follows the tiles without acting on
// its own resulting event, and a change of CheckAll by the user sets every
// tile; the import button is enabled while a tile is ticked.
#include "ImportFixture.h"

using namespace importtest;

namespace {

class ImportChecks : public ImportWindowTest {
protected:
    void SetUp() override {
        ImportWindowTest::SetUp();
        const std::wstring editor = Program(L"Editor.exe");
        for (const wchar_t* name : {L"One", L"Two", L"Three"}) Link(m_user, name, editor);
        ASSERT_NE(nullptr, OpenWindow());
        ASSERT_EQ(3u, Tiles().size());
    }
    // What the user's click on the box does (the box itself checks that the
    // cursor is on it, which it never is here).
    void ClickCheckAll() {
        m_wnd->GetCheckAll()->Toggle();
        Pump();
    }
    std::vector<int> Ticks() const {
        std::vector<int> ticks;
        for (CImportIconItem* tile : Tiles()) ticks.push_back(tile->IsChecked());
        return ticks;
    }
};

}  // namespace

TEST_F(ImportChecks, UntickingOneClearsCheckAllOnlyAndTickingItAgainSetsIt) {
    Click(Tiles()[1]);
    EXPECT_EQ((std::vector<int>{1, 0, 1}), Ticks());
    // CheckAll's own event of this change has come and gone: the others
    // keep their ticks.
    EXPECT_EQ(0, CheckAllState());
    EXPECT_TRUE(ImportEnabled());

    Click(Tiles()[1]);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), Ticks());
    EXPECT_EQ(1, CheckAllState());

    // Changes before CheckAll's events come: the box follows the last.
    Tiles()[0]->ToggleCheck();
    Tiles()[0]->ToggleCheck();
    Tiles()[2]->ToggleCheck();
    Pump();
    EXPECT_EQ((std::vector<int>{1, 1, 0}), Ticks());
    EXPECT_EQ(0, CheckAllState());
}

TEST_F(ImportChecks, CheckAllByTheUserSetsAndClearsEveryTile) {
    ClickCheckAll();
    EXPECT_EQ((std::vector<int>{0, 0, 0}), Ticks());
    EXPECT_FALSE(ImportEnabled());

    ClickCheckAll();
    EXPECT_EQ((std::vector<int>{1, 1, 1}), Ticks());
    EXPECT_TRUE(ImportEnabled());

    // Each tile ticked by hand again: the last one sets CheckAll, and the
    // import button is back with the first.
    ClickCheckAll();
    Click(Tiles()[0]);
    EXPECT_TRUE(ImportEnabled());
    EXPECT_EQ(0, CheckAllState());
    Click(Tiles()[1]);
    Click(Tiles()[2]);
    EXPECT_EQ(1, CheckAllState());
    EXPECT_EQ((std::vector<int>{1, 1, 1}), Ticks());
}

TEST_F(ImportChecks, HoverFollowsTheMouseAndEachTickFiresOneEvent) {
    struct Counter : IEventObserver {
        int n = 0;
        int OnFrameEvent(int, CXFrame*, int) override { return ++n; }
        int OnElementEvent(int, CXElement*, int) override { return 0; }
    } counter;
    CImportIconItem* tile = Tiles()[0];
    tile->AddEventObserver(CImportIconItem::kCheckChangedEvent, &counter);
    BOOL handled = FALSE;
    tile->OnMessage(tile, 0x5F7, 0, 0, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(1, tile->IsHovered());
    // The cursor is never over this window: leaving ends the hover.
    tile->OnMessage(tile, 0x5F8, 0, 0, &handled);
    EXPECT_EQ(0, tile->IsHovered());
    tile->OnMessage(tile, 0x5F6, 0, 0, &handled);
    tile->OnMessage(tile, 0x5F6, 0, 0, &handled);
    EXPECT_EQ(2, counter.n);
    EXPECT_EQ(1, tile->IsChecked());
    tile->RemoveEventObserver(CImportIconItem::kCheckChangedEvent, &counter);
}

// The box's event of the state its description gives it comes from the
// message loop too, after a tile may have changed: it changes no tile.
TEST_F(ImportChecks, TheDescriptionsOwnStateOfTheBoxChangesNoTile) {
    ASSERT_NE(nullptr, OpenWindow(false));
    Tiles()[2]->ToggleCheck();
    Pump();
    EXPECT_EQ((std::vector<int>{1, 1, 0}), Ticks());
    EXPECT_EQ(0, CheckAllState());
    EXPECT_TRUE(ImportEnabled());
}
