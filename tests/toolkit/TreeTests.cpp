/*
 * Checks a tree control and its rows: stacking, indentation, images, keyboard selection, painting
 * and above all reference counting. Rows and tree hold references to each other, so the rows must
 * leave the tree, or its parent be detached, before the last outside reference goes. Rects are
 * read after Layout, which puts the rows in place. Selection is watched through logged events:
 * 1103 carries the tree, 1100 the chosen row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControlTestSupport.h"
#include "fixtures/Canvas.h"
#include "builder/ClassRegistry.h"
#include "text/XText.h"
#include "tree/XTreeCtrl.h"
#include "tree/XTreeItem.h"

namespace {

// A tree that counts its destruction, so a reference cycle shows.
struct CountedTree : CXTreeCtrl {
    explicit CountedTree(int* destroyed) : m_destroyed(destroyed) {}
    ~CountedTree() override { ++*m_destroyed; }
    int* m_destroyed;
};

// Takes no reference for the caller. The container holds one after AppendFrame, so a test that
// keeps using a removed row calls AddRef itself.
CXTreeItem* Row(const wchar_t* text, int rowHeight = 28) {
    CXTreeItem* row = new CXTreeItem;
    row->SetText(text);
    row->m_rowHeight = rowHeight;
    return row;
}

// Narrows a pointer to int for comparison with an event's parameter; a 64-bit build drops the
// upper half.
int AsParam(void* p) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(p));
}

// A 200-wide tree, shown (parent visible), with the test's reference.
struct TreeFixture {
    TreeFixture() {
        tree = new CXTreeCtrl;
        tree->AddRef();
        tree->SetRect(0, 0, 200, 400);
        tree->SetParentVisible(TRUE);
    }
    // Rows hold references to their tree, so they go first; otherwise Release would leave the
    // count above zero and both sides would keep each other alive.
    ~TreeFixture() {
        tree->RemoveAllFrames();
        tree->Release();
    }
    CXTreeItem* Add(const wchar_t* text, int rowHeight = 28) {
        CXTreeItem* row = Row(text, rowHeight);
        EXPECT_EQ(tree->AppendFrame(row), S_OK);
        return row;
    }
    CXTreeCtrl* tree;
};

}  // namespace

TEST(TreeTest, RowsStackAtTheirDesiredHeightsAndSubRowsIndent) {
    TreeFixture f;
    CXTreeItem* a = f.Add(L"a");
    // Margins are left, top, right, bottom: a spans 3 to 200 - 4 = 196 across and 2 to 2 + 28 = 30
    // down, and its bottom margin of 1 makes b start at 31.
    a->SetMargin(3, 2, 4, 1);
    CXTreeItem* b = f.Add(L"b", 30);
    CXTreeItem* b1 = Row(L"b1", 20);
    CXTreeItem* b2 = Row(L"b2", 20);
    b->AppendFrame(b1);
    b->AppendFrame(b2);
    EXPECT_FALSE(b1->IsOwnVisible());  // collapsed
    CXTreeItem* c = f.Add(L"c");
    f.tree->Layout();
    EXPECT_TRUE(SameRect(a->GetRect(), RECT{3, 2, 196, 30}));
    EXPECT_TRUE(SameRect(b->GetRect(), RECT{0, 31, 200, 61}));
    EXPECT_TRUE(SameRect(c->GetRect(), RECT{0, 61, 200, 89}));
    EXPECT_EQ(f.tree->GetDesiredSize().cy, 2 + 28 + 1 + 30 + 28);
    EXPECT_EQ(f.tree->GetDesiredSize().cx, 0);

    b->SetExpanded(true);
    EXPECT_TRUE(b1->IsVisible());
    // The new height of 70 is known before the next Layout. The rects follow with that call, which
    // moves c down by the 40 extra pixels, from 61 to 101.
    EXPECT_EQ(b->GetDesiredSize().cy, 30 + 20 + 20);
    f.tree->Layout();
    EXPECT_TRUE(SameRect(b->GetRect(), RECT{0, 31, 200, 101}));
    // Sub-row rects are relative to b, not to the tree, hence 30 and not 61.
    EXPECT_TRUE(SameRect(b1->GetRect(), RECT{0, 30, 200, 50}));  // below the header line
    EXPECT_TRUE(SameRect(b2->GetRect(), RECT{0, 50, 200, 70}));
    EXPECT_TRUE(SameRect(c->GetRect(), RECT{0, 101, 200, 129}));
    // Icon and label move in by 10 pixels a level.
    EXPECT_EQ(b1->GetDepth(), 1);
    EXPECT_EQ(b1->GetIconRect().left, 5 + 10);
    EXPECT_TRUE(SameRect(b1->GetLabelRect(), RECT{5 + 10, 0, 196, 20}));
    EXPECT_TRUE(SameRect(b->GetLabelRect(), RECT{5, 0, 196, 30}));
}

TEST(TreeTest, IconRectTakesTheStateImagesSize) {
    TreeFixture f;
    CXTreeItem* a = f.Add(L"a");
    a->m_iconLeft = 8;
    a->m_iconTop = 5;
    a->m_labelLeft = 32;
    f.tree->Layout();
    EXPECT_TRUE(SameRect(a->GetIconRect(), RECT{8, 5, 8, 0}));  // no image
    SizedFill* normal = new SizedFill(16, 16, RGB(1, 2, 3));
    SizedFill* hover = new SizedFill(18, 12, RGB(4, 5, 6));
    a->SetNormalImage(normal);
    a->SetHoverImage(hover);
    f.tree->Layout();
    // The image size is added to the icon offset: 8 + 16 = 24 and 5 + 16 = 21. Selecting the row
    // switches to the hover image, giving 8 + 18 = 26 and 5 + 12 = 17.
    EXPECT_TRUE(SameRect(a->GetIconRect(), RECT{8, 5, 24, 21}));
    f.tree->SelectItem(a);
    f.tree->Layout();
    EXPECT_TRUE(SameRect(a->GetIconRect(), RECT{8, 5, 26, 17}));
    EXPECT_TRUE(SameRect(a->GetLabelRect(), RECT{32, 0, 196, 28}));
}

TEST(TreeTest, AppendFrameReportsTheContainersResult) {
    TreeFixture f;
    CXTreeItem* a = f.Add(L"a");
    EXPECT_EQ(f.tree->AppendFrame(a), E_FAIL);  // already a child
    EXPECT_EQ(f.tree->AppendFrame(nullptr), E_FAIL);
    EXPECT_EQ(f.tree->AppendFrame(f.tree), E_FAIL);
    EXPECT_EQ(f.tree->GetFrameCount(), 1);
    // A frame that is no row joins but is neither placed nor counted.
    CXFrame* plain = new CXFrame;
    plain->SetRect(1, 2, 3, 4);
    EXPECT_EQ(f.tree->AppendFrame(plain), S_OK);
    f.tree->Layout();
    EXPECT_TRUE(SameRect(plain->GetRect(), RECT{1, 2, 3, 4}));
    EXPECT_EQ(f.tree->GetDesiredSize().cy, 28);
}

TEST(TreeTest, RowsHoldTheirTreeUntilTheyLeaveIt) {
    TreeFixture f;
    const ULONG base = f.tree->GetRefCount();
    CXTreeItem* a = Row(L"a");
    a->AddRef();
    CXTreeItem* early = Row(L"early");
    a->AppendFrame(early);  // before a joins: stays without a tree
    f.tree->AppendFrame(a);
    EXPECT_EQ(a->GetOwnerTree(), f.tree);
    EXPECT_EQ(a->GetDepth(), 0);
    EXPECT_EQ(early->GetOwnerTree(), nullptr);
    CXTreeItem* late = Row(L"late");
    a->AppendFrame(late);
    EXPECT_EQ(late->GetOwnerTree(), f.tree);
    // One reference each for a and late; early joined its parent before there was a tree and holds
    // none.
    EXPECT_EQ(f.tree->GetRefCount(), base + 2);
    f.tree->RemoveFrame(a);
    EXPECT_EQ(a->GetOwnerTree(), nullptr);
    EXPECT_EQ(late->GetOwnerTree(), nullptr);  // the whole branch lets go
    EXPECT_EQ(f.tree->GetRefCount(), base);
    a->Release();
}

TEST(TreeTest, RemovingTheSelectedRowReleasesItAndEnterChoosesNothing) {
    TreeFixture f;
    EventLog log;
    // Selection events are left out of the log, so an empty log means that Enter chose nothing.
    log.Watch(f.tree, {1100});
    CXTreeItem* a = f.Add(L"a");
    CXTreeItem* b = f.Add(L"b");
    b->AddRef();
    // Counts the test's reference and the child list's. Selecting adds one; removal takes away
    // that one and the list's, which leaves held - 1.
    const ULONG held = b->GetRefCount();
    f.tree->SelectItem(b);
    EXPECT_EQ(b->GetRefCount(), held + 1);
    f.tree->RemoveFrame(b);
    EXPECT_EQ(f.tree->GetSelectedItem(), nullptr);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(b->GetRefCount(), held - 1);  // neither the list nor the selection
    f.tree->OnMessage(f.tree, WM_KEYDOWN, VK_RETURN, 0, nullptr);
    EXPECT_TRUE(log.events.empty());
    b->Release();

    // A selected sub-row goes with its branch.
    CXTreeItem* a1 = Row(L"a1");
    a->AppendFrame(a1);
    // The selected row is below the one being removed, so clearing the selection must cover
    // descendants.
    f.tree->SelectItem(a1);
    f.tree->RemoveFrame(a);
    EXPECT_EQ(f.tree->GetSelectedItem(), nullptr);

    CXTreeItem* c = f.Add(L"c");
    f.tree->SelectItem(c);
    f.tree->RemoveAllFrames();
    EXPECT_EQ(f.tree->GetSelectedItem(), nullptr);
    f.tree->OnMessage(f.tree, WM_KEYDOWN, VK_RETURN, 0, nullptr);
    EXPECT_TRUE(log.events.empty());
}

TEST(TreeTest, DetachingTheTreeWithASelectionLeavesNoCycle) {
    int destroyed = 0;
    CXFrame* parent = new CXFrame;
    parent->AddRef();
    CountedTree* tree = new CountedTree(&destroyed);
    parent->AppendFrame(tree);
    CXTreeItem* a = Row(L"a");
    tree->AppendFrame(a);
    CXTreeItem* a1 = Row(L"a1");
    a->AppendFrame(a1);
    tree->AppendFrame(Row(L"b"));
    // The selection adds one more reference to a1. The test holds none on the tree, so its
    // destructor runs only if detaching the parent breaks all these links.
    tree->SelectItem(a1);
    // What a window does with its tree when it is destroyed.
    parent->Detach();
    parent->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(TreeTest, KeyboardMovesWrapAndEnterChoosesOnlyAnEnabledRow) {
    TreeFixture f;
    EventLog log;
    log.Watch(f.tree, {1100, 1103});
    CXTreeItem* rows[3] = {f.Add(L"a"), f.Add(L"b"), f.Add(L"c")};
    f.tree->Layout();
    rows[1]->SetEnabled(FALSE);
    // Starts from FALSE so that TRUE must come from the tree, even for Left, which changes
    // nothing.
    auto key = [&](WPARAM vk) {
        BOOL handled = FALSE;
        f.tree->OnMessage(f.tree, WM_KEYDOWN, vk, 0, &handled);
        EXPECT_TRUE(handled);
    };
    // The steps form one run: each starts from the selection the previous one left. A key without
    // effect leaves the earlier event last in the log, so Enter on the disabled row still shows
    // the 1103 of the move before it.
    struct Step {
        WPARAM key;
        int selected;  // index, -1 none
        int event;     // last event id
        int param;     // index of the row, or -2 for the tree
    } steps[] = {
        {VK_UP, 2, 1103, -2},      // no selection: the last row that fits
        {VK_DOWN, 0, 1103, -2},    // wraps to the first
        {VK_UP, 2, 1103, -2},      // wraps to the last
        {VK_RETURN, 2, 1100, 2},   // chosen
        {VK_UP, 1, 1103, -2},      // the disabled row is not skipped
        {VK_RETURN, 1, 1103, -2},  // but it cannot be chosen
        {VK_LEFT, 1, 1103, -2},    // other keys do nothing
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        key(s.key);
        EXPECT_EQ(f.tree->GetSelectedItem(), s.selected < 0 ? nullptr : rows[s.selected]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i]->IsSelected(), i == s.selected);
        ASSERT_FALSE(log.events.empty());
        EXPECT_EQ(log.events.back().id, s.event);
        EXPECT_EQ(log.events.back().param,
                  s.param == -2 ? AsParam(f.tree) : AsParam(rows[s.param]));
    }
    // A key from another sender goes down the tree as usual.
    log.events.clear();
    // The first argument is the sender. With a row there instead of the tree, Down must not move
    // the selection.
    f.tree->OnMessage(rows[0], WM_KEYDOWN, VK_DOWN, 0, nullptr);
    EXPECT_TRUE(log.events.empty());
}

TEST(TreeTest, UpWithoutSelectionTakesTheLastRowAboveTheParentsBottom) {
    CXFrame* parent = new CXFrame;
    parent->AddRef();
    parent->SetRect(0, 0, 200, 60);  // shows two rows of 28 and part of the third
    parent->SetParentVisible(TRUE);
    CXTreeCtrl* tree = new CXTreeCtrl;
    tree->SetRect(0, 0, 200, 84);
    parent->AppendFrame(tree);
    // The rows end at 28, 56 and 84. The parent's bottom is 60, so the second is the last that
    // fits, although the tree itself has room for the third.
    CXTreeItem* rows[3] = {Row(L"a"), Row(L"b"), Row(L"c")};
    for (CXTreeItem* r : rows) tree->AppendFrame(r);
    parent->Layout();
    tree->Layout();
    tree->SelectPrevItem();
    EXPECT_EQ(tree->GetSelectedItem(), rows[1]);
    tree->RemoveAllFrames();
    tree->SelectPrevItem();  // no rows: nothing happens
    EXPECT_EQ(tree->GetSelectedItem(), nullptr);
    parent->Release();
}

TEST(TreeTest, PaintDrawsTheStateLookInsideTheHeaderLine) {
    TreeFixture f;
    CXTreeItem* a = f.Add(L"a");
    a->m_rowHeight = 28;
    // Insets shrink the background: 10 + 1, 20 + 1, 210 - 1 and 48 - 1 give 11, 21, 209, 47. The
    // icon ignores them and sits at its own offset, 10 + 5 = 15 and 20 + 7 = 27.
    a->m_backgroundInsets = RECT{1, 1, 1, 1};
    a->m_textColor[0] = RGB(10, 10, 10);
    a->m_textColor[1] = RGB(62, 160, 248);
    SizedFill* normalBg = new SizedFill(0, 0, RGB(0, 0, 0));
    SizedFill* hoverBg = new SizedFill(0, 0, RGB(0, 0, 0));
    SizedFill* icon = new SizedFill(16, 16, RGB(0, 0, 0));
    a->SetNormalBackground(normalBg);
    a->SetHoverBackground(hoverBg);
    a->SetImages(icon);
    f.tree->Layout();
    fixtures::Canvas canvas(300, 100, 0);
    a->Paint(canvas.Dc(), 10, 20, 210, 48);
    ASSERT_EQ(normalBg->draws.size(), 1u);
    EXPECT_TRUE(SameRect(normalBg->draws[0], RECT{11, 21, 209, 47}));
    EXPECT_TRUE(hoverBg->draws.empty());
    ASSERT_EQ(icon->draws.size(), 1u);
    EXPECT_TRUE(SameRect(icon->draws[0], RECT{15, 27, 31, 43}));
    EXPECT_EQ(a->GetLabel()->GetColor(), RGB(10, 10, 10));
    f.tree->SelectItem(a);
    // Selection alone brings the hover background and the second text colour; no mouse is
    // involved.
    a->Paint(canvas.Dc(), 10, 20, 210, 48);
    EXPECT_EQ(hoverBg->draws.size(), 1u);
    EXPECT_EQ(a->GetLabel()->GetColor(), RGB(62, 160, 248));
    // The label is one centred line with an ellipsis.
    EXPECT_EQ(a->GetLabel()->GetFormat(), 0x8824u);
}

TEST(TreeTest, TextIsTheTooltipAndDataCarriesTheCommand) {
    CXTreeItem* a = Row(L"Open");
    a->AddRef();
    EXPECT_EQ(a->GetText(), L"Open");
    EXPECT_EQ(a->GetToolTip(), L"Open");
    a->SetData(4021);
    EXPECT_EQ(a->GetData(), 4021);
    a->SetLabel(nullptr);
    EXPECT_EQ(a->GetText(), L"");
    a->Release();
}

TEST(TreeTest, TheTreeIsCreatedByNameAndItsRowsAreNot) {
    CXElement* e = nullptr;
    ASSERT_EQ(CreateElementByClassName("CXTreeCtrl", &e, nullptr, L""), S_OK);
    ASSERT_NE(e, nullptr);
    // QueryElement hands out a reference of its own, so both pointers to the one object are
    // released.
    CXTreeCtrl* tree = QueryElement<CXTreeCtrl>(e);
    EXPECT_NE(tree, nullptr);
    if (tree) tree->Release();
    e->Release();
    EXPECT_FALSE(IsElementClassRegistered("CXTreeItem"));
}
