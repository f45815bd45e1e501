/*
 * Checks CXTabCtrl as a container of CXTabItem: which children it accepts, how it places them, how
 * the selection moves, which events follow and what happens when tabs outlive it. The fixture
 * builds one control with three tabs and a log that watches events 1000 and 1001. A click on a tab
 * selects it, fires 1000 at once and posts 1001, so PumpMessages has to run before the second one
 * shows. Selecting by index is silent, while selecting by data or by attribute fires 1001
 * directly. The lifetime tests at the end build their own controls to steer the reference counts.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "PumpMessages.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "controls/XTabCtrl.h"
#include "tinyxml.h"
#include "window/XWindow.h"

namespace {

// A tab control 600 x 30 with three tabs of 50 x 20 holding data 10, 20, 30.
class TabCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Delivers what earlier tests left in the message queue, so that it cannot turn up in the
        // middle of this one.
        PumpMessages();
        tabs = new CXTabCtrl;
        tabs->AddRef();
        tabs->SetRect(0, 0, 600, 30);
        for (int i = 0; i < 3; ++i) {
            item[i] = new CXTabItem;
            item[i]->SetRect(0, 0, 50, 20);
            item[i]->SetData(10 * (i + 1));
            // The fixture takes no reference on the tabs: item[i] may be used only while the
            // control holds the tab, unless a test adds a reference first.
            ASSERT_EQ(S_OK, tabs->AppendFrame(item[i]));
        }
        log.pointerEvents = {1000};
        log.Watch(tabs, {1000, 1001});
    }
    void TearDown() override {
        tabs->Release();
        PumpMessages();
    }
    void Click(int i) { item[i]->FireEvent(CXButton::kClickEvent, 0); }

    CXTabCtrl* tabs = nullptr;
    CXTabItem* item[3] = {};
    EventLog log;
};

}  // namespace

TEST_F(TabCtrlTest, OnlyTabItemsAreAccepted) {
    CXFrame* plain = new CXFrame;
    // A refused frame stays with its caller, so the test counts it and releases it itself.
    plain->AddRef();
    EXPECT_EQ(E_INVALIDARG, tabs->AppendFrame(plain));
    EXPECT_EQ(E_INVALIDARG, tabs->AppendFrame(nullptr));
    CXButton* button = new CXButton;
    button->AddRef();
    EXPECT_EQ(E_INVALIDARG, tabs->AppendFrame(button));
    EXPECT_EQ(3, tabs->GetFrameCount());
    button->Release();
    plain->Release();

    // The builder creates elements by class name, so the classes have to be registered before the
    // document is turned into elements.
    RegisterToolkitElementClasses();
    TiXmlDocument doc;
    doc.Parse(
        "<CXTabCtrl Select=\"1\" FixItemSize=\"false\" MaxItemLen=\"70\"><Children>"
        "<CXTabItem/><CXButton/><CXTabItem Select=\"true\"/></Children></CXTabCtrl>");
    CXElement* e = nullptr;
    CreateElementFromXml(doc.RootElement(), &e, nullptr, L"");
    ASSERT_NE(nullptr, e);
    CXTabCtrl* built = QueryElement<CXTabCtrl>(e);
    ASSERT_NE(nullptr, built);
    EXPECT_EQ(2, built->GetFrameCount());      // the plain button is refused
    EXPECT_EQ(-1, built->GetSelectedIndex());  // "Select" came before the tabs
    EXPECT_EQ(70, built->GetMaxItemLen());
    EXPECT_FALSE(built->IsFixItemSize());
    built->Release();
    e->Release();
}

TEST_F(TabCtrlTest, FixedModeLaysTabsSideBySideWithMargins) {
    item[0]->SetMargin(2, 3, 4, 0);
    item[1]->SetVisible(FALSE);  // placed all the same
    item[2]->SetMargin(1, 0, 0, 0);
    tabs->Layout();
    // A tab starts at the previous right edge plus that tab's right margin plus its own left
    // margin: 52 + 4 + 0 = 56 for the second and 106 + 0 + 1 = 107 for the third. The top margin
    // of 3 moves the first tab down without changing its height of 20.
    EXPECT_TRUE(SameRect(RECT{2, 3, 52, 23}, item[0]->GetRect()));
    EXPECT_TRUE(SameRect(RECT{56, 0, 106, 20}, item[1]->GetRect()));
    EXPECT_TRUE(SameRect(RECT{107, 0, 157, 20}, item[2]->GetRect()));
    const SIZE desired = tabs->GetDesiredSize();
    // The width reaches to the end of the last tab; the height is the control's own 30, not the 20
    // of a tab.
    EXPECT_EQ(157, desired.cx);
    EXPECT_EQ(30, desired.cy);
}

TEST_F(TabCtrlTest, StretchedModeSharesTheWidthUpToTheMaximum) {
    XAttributeMap map;
    map.SetText("FixItemSize", L"false");
    tabs->SetAttribute(&map);
    item[1]->SetMargin(5, 5, 5, 5);  // not used
    struct Case {
        int width, tab;
    } cases[] = {{600, 100}, {240, 80}, {7, 2}};
    // Each tab gets a third of the width, rounded down and limited to 100: 600 gives 200 and is
    // cut to 100, 240 gives 80, and 7 gives 2 with one pixel left over. The height is that of the
    // control.
    for (const auto& c : cases) {
        tabs->SetRect(0, 0, c.width, 30);
        tabs->Layout();
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(SameRect(RECT{i * c.tab, 0, (i + 1) * c.tab, 30}, item[i]->GetRect()))
                << c.width << " tab " << i;
    }
    // This is the control's width from the last case, not the 6 pixels its tabs cover.
    EXPECT_EQ(7, tabs->GetDesiredSize().cx);
    tabs->RemoveAllFrames();
    tabs->Layout();  // no tabs: nothing to divide
    EXPECT_EQ(0, tabs->GetFrameCount());
}

TEST_F(TabCtrlTest, SelectItemLatchesTheNewTabAndReleasesTheOld) {
    EXPECT_EQ(nullptr, tabs->GetSelectedItem());
    EXPECT_EQ(S_OK, tabs->SelectItem(1));
    EXPECT_EQ(item[1], tabs->GetSelectedItem());
    EXPECT_TRUE(item[1]->IsSelected());
    EXPECT_EQ(3, item[1]->GetState());
    // Keeps the pointer's position from influencing the state to which the released tab falls
    // back.
    SetCursorPos(5000, 5000);  // far from every tab
    EXPECT_EQ(S_OK, tabs->SelectItem(2));
    EXPECT_FALSE(item[1]->IsSelected());
    EXPECT_EQ(0, item[1]->GetState());
    EXPECT_EQ(3, item[2]->GetState());
    // One below the range, one just past its end and one far beyond: each call fails and leaves
    // the selection as it was.
    for (int bad : {-1, 3, 100}) {
        EXPECT_EQ(E_FAIL, tabs->SelectItem(bad)) << bad;
        EXPECT_EQ(2, tabs->GetSelectedIndex());
    }
    EXPECT_EQ(S_OK, tabs->SelectItem(2));
    EXPECT_TRUE(log.events.empty());  // selecting fires nothing
    tabs->RemoveAllFrames();
    EXPECT_EQ(-1, tabs->GetSelectedIndex());
    EXPECT_EQ(nullptr, tabs->GetSelectedItem());
}

TEST_F(TabCtrlTest, RemovingOneTabKeepsTheSelectedIndex) {
    tabs->SelectItem(2);
    tabs->RemoveFrame(item[0]);
    // The index is not adjusted to the removal. With two tabs left, index 2 names none, although
    // the tab that was selected still exists at index 1.
    EXPECT_EQ(2, tabs->GetSelectedIndex());
    EXPECT_EQ(nullptr, tabs->GetSelectedItem());  // the index names no tab now
    // The former second tab has moved up to index 0, which is why item[1] is the one latched.
    EXPECT_EQ(S_OK, tabs->SelectItem(0));
    EXPECT_EQ(3, item[1]->GetState());
}

TEST_F(TabCtrlTest, SelectItemByDataFiresSelectionChangedOnlyForANewTab) {
    EXPECT_EQ(E_FAIL, tabs->SelectItemByData(99));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(S_OK, tabs->SelectItemByData(20));
    EXPECT_EQ(1, tabs->GetSelectedIndex());
    ASSERT_EQ((std::vector<int>{1001}), log.Ids());
    EXPECT_EQ(0, log.events[0].param);
    log.events.clear();
    EXPECT_EQ(S_OK, tabs->SelectItemByData(20));
    EXPECT_TRUE(log.events.empty());
    item[2]->SetData(10);  // the first match wins
    EXPECT_EQ(S_OK, tabs->SelectItemByData(10));
    EXPECT_EQ(0, tabs->GetSelectedIndex());
}

TEST_F(TabCtrlTest, SelectAttributeSelectsAndAlwaysFiresWhenItDiffers) {
    XAttributeMap map;
    map.SetText("Select", L"2");
    EXPECT_EQ(S_OK, tabs->SetAttribute(&map));
    EXPECT_EQ(2, tabs->GetSelectedIndex());
    EXPECT_EQ((std::vector<int>{1001}), log.Ids());
    tabs->SetAttribute(&map);  // unchanged: nothing
    EXPECT_EQ(1u, log.events.size());
    map.SetText("Select", L"7");  // out of range: fired all the same
    // The event depends only on 7 differing from the current index 2, not on the selection
    // succeeding, so a listener has to ask the control for the index.
    tabs->SetAttribute(&map);
    EXPECT_EQ(2, tabs->GetSelectedIndex());
    EXPECT_EQ((std::vector<int>{1001, 1001}), log.Ids());
    EXPECT_EQ(E_FAIL, tabs->SetAttribute(nullptr));
}

TEST_F(TabCtrlTest, ClickSelectsFiresTheIndexAndPostsSelectionChanged) {
    Click(1);
    EXPECT_EQ(1, tabs->GetSelectedIndex());
    ASSERT_EQ((std::vector<int>{1000}), log.Ids());
    // The sender is the control and not the clicked tab; the tab's index travels behind the
    // event's pointer.
    EXPECT_EQ(tabs, log.events[0].sender);
    EXPECT_EQ(1, log.events[0].pointee);
    PumpMessages();
    EXPECT_EQ((std::vector<int>{1000, 1001}), log.Ids());
    // The selected tab again: both events once more.
    Click(1);
    PumpMessages();
    EXPECT_EQ((std::vector<int>{1000, 1001, 1000, 1001}), log.Ids());
    // Other events of a tab are not clicks.
    log.events.clear();
    item[0]->FireEvent(CXButton::kEnterEvent, 0);
    PumpMessages();
    EXPECT_TRUE(log.events.empty());
}

TEST_F(TabCtrlTest, TabsThatOutliveTheirControlNoLongerReachIt) {
    CXTabItem* kept = item[0];
    // The extra references keep both tabs alive after the control has let go of them, so that
    // events can still be fired on them.
    kept->AddRef();
    CXTabItem* removed = item[1];
    removed->AddRef();
    tabs->RemoveFrame(removed);
    removed->FireEvent(CXButton::kClickEvent, 0);  // no longer a child
    EXPECT_TRUE(log.events.empty());
    // Drops the fixture's reference, which destroys the control; it must have withdrawn its
    // observer from the tab it still holds.
    tabs->Release();
    tabs = new CXTabCtrl;  // for TearDown
    tabs->AddRef();
    kept->FireEvent(CXButton::kClickEvent, 0);  // must not call into the freed control
    removed->FireEvent(CXButton::kClickEvent, 0);
    PumpMessages();
    EXPECT_TRUE(log.events.empty());
    kept->Release();
    removed->Release();
}

namespace {

// A tab that tells how many observers it has for the click event.
class ProbedTab : public CXTabItem {
public:
    size_t ClickObservers() const {
        // An id without an entry and an id whose list has become empty both count as zero
        // observers.
        auto it = m_eventObservers.find(CXButton::kClickEvent);
        return it == m_eventObservers.end() ? 0 : it->second.size();
    }
};

// Reports its destruction through the caller's flag, so a test can ask whether the control is gone
// without touching it. The flag must outlive the control.
class TrackedTabCtrl : public CXTabCtrl {
public:
    explicit TrackedTabCtrl(bool* destroyed) : m_destroyed(destroyed) {}
    ~TrackedTabCtrl() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

}  // namespace

TEST(TabCtrlLifetimeTest, WindowDestructionLeavesTabsHeldElsewhereWithoutTheControlsObserver) {
    ProbedTab* tab = new ProbedTab;
    tab->AddRef();
    // Neither the control nor the root frame is counted by the test: each is held only by its
    // parent, so releasing the window takes the whole tree down.
    CXTabCtrl* tabs = new CXTabCtrl;
    ASSERT_EQ(S_OK, tabs->AppendFrame(tab));
    ASSERT_EQ(1u, tab->ClickObservers());
    CXFrame* root = new CXFrame;
    root->AppendFrame(tabs);
    CXWindow* window = new CXWindow;
    window->AddRef();
    window->SetRootFrame(root);
    window->Release();  // detaches the whole tree and frees the control
    EXPECT_EQ(0u, tab->ClickObservers());
    tab->FireEvent(CXButton::kClickEvent, 0);  // reaches nothing
    tab->Release();
}

TEST(TabCtrlLifetimeTest, ClickOnAControlWithCountZeroDoesNotFreeIt) {
    PumpMessages();
    bool destroyed = false;
    CXTabCtrl* tabs = new TrackedTabCtrl(&destroyed);  // nobody counts it yet
    CXTabItem* tab = new CXTabItem;
    tab->AddRef();
    tabs->AppendFrame(tab);
    // If the control guarded itself during the click with a plain AddRef and Release, its count
    // would go from 0 to 1 and back to 0, and the control would be deleted in the middle of the
    // call.
    tab->FireEvent(CXButton::kClickEvent, 0);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(0, tabs->GetSelectedIndex());
    PumpMessages();  // the posted selection change
    EXPECT_FALSE(destroyed);
    // An ordinary reference taken and dropped must still free it.
    tabs->AddRef();
    tabs->Release();
    EXPECT_TRUE(destroyed);
    tab->Release();
}
