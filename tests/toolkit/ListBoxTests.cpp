#include <gtest/gtest.h>

#include <vector>

#include "ControlTestSupport.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "controls/XButton.h"
#include "listbox/XListBox.h"
#include "tinyxml.h"
#include "window/XWindow.h"

namespace {

// A list box inside a parent 200 wide, with one reference held on every
// item by the test as well.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = new CXFrame;
        parent->AddRef();
        parent->SetRect(0, 0, 200, 500);
        list = new CXListBox;
        list->AddRef();
        list->SetRect(10, 20, 150, 20);
        ASSERT_EQ(S_OK, parent->AppendFrame(list));
        log.Watch(list, {CXListBox::kItemClickedEvent});
    }
    void TearDown() override {
        for (CXButton* b : held) b->Release();
        list->Release();
        parent->Release();
    }
    CXButton* NewItem(int height) {
        CXButton* b = new CXButton;
        b->AddRef();
        b->SetRect(0, 0, 50, height);
        held.push_back(b);
        return b;
    }
    std::vector<CXButton*> Fill(std::initializer_list<int> heights) {
        std::vector<CXButton*> items;
        for (int h : heights) {
            items.push_back(NewItem(h));
            EXPECT_EQ(S_OK, list->AppendFrame(items.back()));
        }
        return items;
    }
    // A click as the host delivers it: the button fires its event 0.
    static void Click(CXButton* b) {
        BOOL handled = FALSE;
        b->OnMessage(b, XWM_CLICK, 0, 0, &handled);
    }
    std::vector<CXElement*> ClickedItems() const {
        std::vector<CXElement*> out;
        for (const FiredEvent& e : log.events)
            out.push_back(reinterpret_cast<CXElement*>(static_cast<INT_PTR>(e.param)));
        return out;
    }

    CXFrame* parent = nullptr;
    CXListBox* list = nullptr;
    std::vector<CXButton*> held;
    EventLog log;
};

}  // namespace

// Each item sits below the one before it at its own height and the
// parent's width; equal heights give i x height.
TEST_F(ListBoxTest, LayoutStacksItemsAtTheirOwnHeightsAcrossTheParentsWidth) {
    struct Case {
        std::initializer_list<int> heights;
        std::vector<RECT> rects;
        int listHeight;
    };
    const Case cases[] = {
        {{30, 30, 30}, {{0, 0, 200, 30}, {0, 30, 200, 60}, {0, 60, 200, 90}}, 90},
        {{20, 40, 30}, {{0, 0, 200, 20}, {0, 20, 200, 60}, {0, 60, 200, 90}}, 90},
        {{}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listHeight);
        list->RemoveAllFrames();
        const std::vector<CXButton*> items = Fill(c.heights);
        ASSERT_EQ(S_OK, list->Layout());
        ASSERT_EQ(c.rects.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_TRUE(SameRect(c.rects[i], items[i]->GetRect())) << i;
        // The list keeps its left, top and right.
        EXPECT_TRUE(SameRect(RECT{10, 20, 150, 20 + c.listHeight}, list->GetRect()));
    }
}

TEST_F(ListBoxTest, WithoutParentTheItemsTakeTheListsOwnWidth) {
    CXListBox* alone = new CXListBox;
    alone->AddRef();
    alone->SetRect(0, 0, 120, 0);
    CXButton* item = NewItem(25);
    ASSERT_EQ(S_OK, alone->AppendFrame(item));
    alone->Layout();
    EXPECT_TRUE(SameRect(RECT{0, 0, 120, 25}, item->GetRect()));
    EXPECT_EQ(25, alone->GetHeight());
    alone->Release();
}

TEST_F(ListBoxTest, ClickSelectsAndClickingTheSelectedItemAgainKeepsItAndFiresAgain) {
    const std::vector<CXButton*> items = Fill({30, 30, 30});
    EXPECT_EQ(-1, list->GetSelectedIndex());
    Click(items[1]);
    EXPECT_EQ(1, list->GetSelectedIndex());
    EXPECT_EQ(CXButton::kPushed, items[1]->GetState());
    Click(items[1]);
    EXPECT_EQ(CXButton::kPushed, items[1]->GetState());
    Click(items[2]);
    EXPECT_EQ(CXButton::kNormal, items[1]->GetState());
    EXPECT_EQ(CXButton::kPushed, items[2]->GetState());
    EXPECT_EQ(2, list->GetSelectedIndex());
    EXPECT_EQ(std::vector<int>(3, CXListBox::kItemClickedEvent), log.Ids());
    EXPECT_EQ((std::vector<CXElement*>{items[1], items[1], items[2]}), ClickedItems());
    for (const FiredEvent& e : log.events) EXPECT_EQ(list, e.sender);

    list->SelectItem(3);  // outside: nothing changes
    list->SelectItem(-1);
    EXPECT_EQ(2, list->GetSelectedIndex());
    EXPECT_EQ(CXButton::kPushed, items[2]->GetState());
}

// The selection stays on its item while others come and go before it, and a
// later selection releases that item, not a neighbour.
TEST_F(ListBoxTest, SelectionFollowsItsItemThroughRemovalsAndInsertionsBeforeIt) {
    const std::vector<CXButton*> items = Fill({30, 30, 30});  // A B C
    list->SelectItem(2);                                      // C
    ASSERT_EQ(S_OK, list->RemoveFrame(items[0]));             // B C
    EXPECT_EQ(1, list->GetSelectedIndex());
    EXPECT_EQ(items[2], list->GetSelectedItem());
    CXButton* d = NewItem(30);
    ASSERT_EQ(S_OK, list->InsertFrame(d, 0));  // D B C
    EXPECT_EQ(2, list->GetSelectedIndex());
    EXPECT_EQ(items[2], list->GetSelectedItem());
    EXPECT_EQ(d, list->GetFrame(0));
    EXPECT_EQ(d, parent->GetFrame(0)->GetFrame(0));

    list->SelectItem(1);  // B
    EXPECT_EQ(CXButton::kNormal, items[2]->GetState());
    EXPECT_EQ(CXButton::kPushed, items[1]->GetState());

    // The selected item itself leaves: no selection, and the next choice
    // releases nothing that is still listed.
    ASSERT_EQ(S_OK, list->RemoveFrame(items[1]));  // D C
    EXPECT_EQ(-1, list->GetSelectedIndex());
    EXPECT_EQ(nullptr, list->GetSelectedItem());
    list->SelectItem(1);
    EXPECT_EQ(items[2], list->GetSelectedItem());

    // A removed item is no longer observed.
    Click(items[1]);
    Click(items[0]);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(1u, items[0]->GetRefCount());  // only the test's reference is left
}

TEST_F(ListBoxTest, OnlyButtonsThatTheFrameTakesJoinTheItems) {
    CXButton* a = NewItem(30);
    ASSERT_EQ(S_OK, list->AppendFrame(a));
    CXFrame* plain = new CXFrame;
    plain->AddRef();
    EXPECT_EQ(E_INVALIDARG, list->AppendFrame(plain));
    EXPECT_EQ(E_INVALIDARG, list->InsertFrame(plain, 0));
    EXPECT_EQ(E_INVALIDARG, list->AppendFrame(nullptr));
    EXPECT_EQ(-1, list->IndexOfFrame(plain));
    // A duplicate is refused by the frame, with the frame's status.
    EXPECT_EQ(E_FAIL, list->AppendFrame(a));
    EXPECT_EQ(E_FAIL, list->InsertFrame(a, 0));
    EXPECT_EQ(1, list->GetFrameCount());
    EXPECT_EQ(a, list->GetFrame(0));
    EXPECT_EQ(nullptr, list->GetFrame(1));
    EXPECT_EQ(nullptr, list->GetFrame(-1));
    EXPECT_EQ(3u, a->GetRefCount());  // the test's, the frame's, the list's
    list->SelectItem(0);
    Click(a);
    EXPECT_EQ(1u, log.events.size());
    plain->Release();
}

TEST_F(ListBoxTest, MovingAnItemKeepsOneEntryInTheNewPlace) {
    const std::vector<CXButton*> items = Fill({10, 20, 30});
    list->SelectItem(0);
    ASSERT_EQ(S_OK, list->MoveFrame(items[2], 0));
    ASSERT_EQ(3, list->GetFrameCount());
    EXPECT_EQ(items[2], list->GetFrame(0));
    EXPECT_EQ(items[0], list->GetFrame(1));
    EXPECT_EQ(items[1], list->GetFrame(2));
    EXPECT_EQ(1, list->GetSelectedIndex());
    EXPECT_EQ(3u, items[2]->GetRefCount());
    Click(items[2]);
    EXPECT_EQ(1u, log.events.size());  // observed once
}

TEST_F(ListBoxTest, RemoveAllAndDetachLetEveryItemGo) {
    std::vector<CXButton*> items = Fill({30, 30});
    list->SelectItem(1);
    ASSERT_EQ(S_OK, list->RemoveAllFrames());
    EXPECT_EQ(0, list->GetFrameCount());
    EXPECT_EQ(-1, list->GetSelectedIndex());
    for (CXButton* b : items) EXPECT_EQ(1u, b->GetRefCount());

    items = Fill({30, 30});
    list->SelectItem(0);
    list->Detach();  // what a window that goes does to its tree
    EXPECT_EQ(0, list->GetFrameCount());
    EXPECT_EQ(-1, list->GetSelectedIndex());
    for (CXButton* b : items) {
        EXPECT_EQ(1u, b->GetRefCount());
        Click(b);
    }
    EXPECT_TRUE(log.events.empty());
}

TEST(ListBoxBuildTest, BuiltByNameFromXmlWithButtonItemsOnly) {
    RegisterToolkitElementClasses();
    ASSERT_TRUE(IsElementClassRegistered("CXListBox"));
    TiXmlDocument doc;
    doc.Parse(
        "<CXListBox ItemSize=\"40,120\"><Children>"
        "<CXButton Rect=\"0,0,10,30\"/><CXFrame/><CXTabItem Rect=\"0,0,10,20\"/>"
        "</Children></CXListBox>");
    CXElement* e = nullptr;
    ASSERT_EQ(S_OK, CreateElementFromXml(doc.RootElement(), &e, nullptr, L""));
    CXListBox* list = QueryElement<CXListBox>(e);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(2, list->GetFrameCount());
    EXPECT_EQ(40, list->GetItemSize().cx);
    EXPECT_EQ(120, list->GetItemSize().cy);
    list->Layout();
    EXPECT_EQ(50, list->GetHeight());
    EXPECT_EQ(30, list->GetFrame(1)->GetRect().top);
    list->Release();
    e->Release();

    CXListBox fresh;
    EXPECT_EQ(32, fresh.GetItemSize().cx);
    EXPECT_EQ(160, fresh.GetItemSize().cy);
    EXPECT_EQ(E_FAIL, fresh.SetAttribute(nullptr));
}
