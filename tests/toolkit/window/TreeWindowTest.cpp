/*
 * Drives a tree control in a real window with the keyboard, injected mouse input and drags. The
 * fixture builds four rows, one with sub-rows and one disabled, and logs the tree's events. A
 * table of steps runs against one tree and checks selection, events and expansion after each step.
 * Other tests check layout after expanding, removal of a hovered row, destruction with the window,
 * and reordering by drag. Screen positions are worked out from the fixed row heights, so a change
 * to a height or to the tree's place shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ControlTestSupport.h"
#include "LayeredCallLog.h"
#include "RealMouse.h"
#include "WindowTestSupport.h"
#include "tree/XTreeCtrl.h"
#include "tree/XTreeItem.h"
#include "window/LayerdWindow.h"

namespace {

// A 300 x 300 host at (100, 100) with a 200-wide tree at (10, 10): rows A,
// B (sub-rows B1 and B2 of 24 pixels, collapsed), C (disabled) and D of 28.
class TreeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = new CXWindow();
        window->AddRef();
        root = new CXFrame;
        tree = new CXTreeCtrl;
        tree->AddRef();
        tree->SetRect(10, 10, 210, 290);
        root->AppendFrame(tree);
        a = AddRow(tree, L"A", 28);
        b = AddRow(tree, L"B", 28);
        b1 = AddRow(b, L"B1", 24);
        b2 = AddRow(b, L"B2", 24);
        c = AddRow(tree, L"C", 28);
        // Keys can still select this row, while hovering over it clears the selection; the table
        // covers both.
        c->SetEnabled(FALSE);
        d = AddRow(tree, L"D", 28);
        // In the table, 1100 comes with a row chosen by click or Enter, 1101 with a right click,
        // and 1103 with the tree itself when an arrow key moves the selection.
        log.Watch(tree, {1100, 1101, 1103});
        window->SetRootFrame(root);
        RECT rc = {100, 100, 400, 400};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        // Client (250, 250) is to the right of the tree, which ends at 210, so no row starts out
        // hovered.
        RealMouse(350, 350);  // on the root only
    }
    void TearDown() override {
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        tree->Release();
        window->Release();
        Pump();
    }
    // Appending to another row instead of the tree makes a sub-row.
    CXTreeItem* AddRow(CXFrame* parent, const wchar_t* name, int height) {
        CXTreeItem* row = new CXTreeItem;
        row->SetName(name);
        row->SetText(name);
        row->m_rowHeight = height;
        parent->AppendFrame(row);
        return row;
    }
    std::wstring NameOf(int param) {
        CXElement* e = reinterpret_cast<CXElement*>(static_cast<INT_PTR>(param));
        // The tree was given no name, so it is told apart by its pointer.
        return e == tree ? L"tree" : e->GetName();
    }

    EventLog log;
    CXWindow* window = nullptr;
    CXFrame* root = nullptr;
    CXTreeCtrl* tree = nullptr;
    CXTreeItem *a = nullptr, *b = nullptr, *b1 = nullptr, *b2 = nullptr, *c = nullptr, *d = nullptr;
    HWND hWnd = nullptr;
};

enum Action { kKey, kMove, kClick, kDoubleClick, kRightClick, kWindowLeave };

// One action and the state expected after it: the selected row (null for none), the exact events
// in order, and whether B is expanded.
struct Step {
    const char* what;
    Action action;
    int arg;  // the key, or the screen y of the pointer (x is 200)
    const wchar_t* selected;
    std::vector<std::pair<int, std::wstring>> events;
    bool bExpanded;
};

}  // namespace

// The steps build on each other: selection, expansion and cursor position carry over, so a step
// cannot be moved or removed alone. The middles follow from the tree's top at 110: A covers 110 to
// 138, middle 124. Expanding B inserts 48 pixels, which moves C from 180 to 228.
TEST_F(TreeWindow, KeyboardAndMouseTable) {
    // Screen y of the rows' middles: A 124, B 152, C 180, D 208 while B is
    // collapsed; expanded, B1 178, B2 202, C 228, D 256.
    const Step steps[] = {
        {"down without selection", kKey, VK_DOWN, L"A", {{1103, L"tree"}}, false},
        {"up from the first wraps", kKey, VK_UP, L"D", {{1103, L"tree"}}, false},
        {"down from the last wraps", kKey, VK_DOWN, L"A", {{1103, L"tree"}}, false},
        {"up", kKey, VK_UP, L"D", {{1103, L"tree"}}, false},
        {"up onto the disabled row", kKey, VK_UP, L"C", {{1103, L"tree"}}, false},
        {"enter on the disabled row", kKey, VK_RETURN, L"C", {}, false},
        {"other keys", kKey, VK_RIGHT, L"C", {}, false},
        {"hover selects", kMove, 152, L"B", {}, false},
        {"click expands and chooses", kClick, 152, L"B", {{1100, L"B"}}, true},
        {"into the sub-rows", kMove, 178, L"B1", {}, true},
        {"back to the header line", kMove, 152, L"B", {}, true},
        // The host reports a leave while the cursor is still on the header
        // line (another window came over it): the row stays selected.
        {"leave on the header line", kWindowLeave, 0, L"B", {}, true},
        {"enter chooses", kKey, VK_RETURN, L"B", {{1100, L"B"}}, true},
        {"double click on a sub-row", kDoubleClick, 202, L"B2", {{1100, L"B2"}}, true},
        {"right click", kRightClick, 256, L"D", {{1101, L"D"}}, true},
        {"click collapses", kClick, 152, L"B", {{1100, L"B"}}, false},
        {"hover on the disabled row", kMove, 180, nullptr, {}, false},
        {"down after the mouse left", kKey, VK_DOWN, L"A", {{1103, L"tree"}}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Clears the events alone; the tree keeps the state that the previous step left.
        log.events.clear();
        switch (s.action) {
            case kKey:
                SendMessageW(hWnd, WM_KEYDOWN, s.arg, 0);
                break;
            case kMove:
                ASSERT_TRUE(RealMouse(200, s.arg));
                break;
            case kClick:
            case kDoubleClick:
                ASSERT_TRUE(RealMouse(200, s.arg));
                RealMouse(200, s.arg, MOUSEEVENTF_LEFTDOWN);
                RealMouse(200, s.arg, MOUSEEVENTF_LEFTUP);
                // The second press and release follow at once, so they fall within the
                // double-click time. The table still expects a single 1100 event for the pair.
                if (s.action == kDoubleClick) {
                    RealMouse(200, s.arg, MOUSEEVENTF_LEFTDOWN);
                    RealMouse(200, s.arg, MOUSEEVENTF_LEFTUP);
                }
                break;
            case kWindowLeave:
                // Sent by hand because the real cursor does not move: it stays over B, as the
                // table's case needs.
                SendMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
                break;
            case kRightClick:
                ASSERT_TRUE(RealMouse(200, s.arg));
                RealMouse(200, s.arg, MOUSEEVENTF_RIGHTDOWN);
                RealMouse(200, s.arg, MOUSEEVENTF_RIGHTUP);
                break;
        }
        // Injected input arrives through the message queue, so it has to be handled before the
        // state is read.
        Pump();
        CXTreeItem* selected = tree->GetSelectedItem();
        EXPECT_EQ(selected ? selected->GetName() : L"", s.selected ? s.selected : L"");
        // The rows' own flags must agree with the tree: the selected row is marked and the other
        // five are not.
        for (CXTreeItem* row : {a, b, b1, b2, c, d})
            EXPECT_EQ(row->IsSelected(), row == selected) << row->GetName().c_str();
        std::vector<std::pair<int, std::wstring>> seen;
        for (const auto& e : log.events) seen.push_back({e.id, NameOf(e.param)});
        EXPECT_EQ(seen, s.events);
        EXPECT_EQ(b->IsExpanded(), s.bExpanded);
        EXPECT_EQ(b1->IsVisible() != 0, s.bExpanded);
    }
}

TEST_F(TreeWindow, ExpandingRelaysOutTheRowsBelow) {
    const RECT before = d->GetScreenRect();
    // 110 is the window's 100 plus the tree's 10, and 84 is the three rows of 28 above D.
    EXPECT_EQ(before.top, 110 + 84);
    ASSERT_TRUE(RealMouse(200, 152));
    RealMouse(200, 152, MOUSEEVENTF_LEFTDOWN);
    RealMouse(200, 152, MOUSEEVENTF_LEFTUP);
    Pump();
    // The two sub-rows of 24 push D down by 48. B1 starts right under A and B, at 2 * 28 = 56.
    EXPECT_EQ(d->GetScreenRect().top, 110 + 84 + 48);
    EXPECT_EQ(b1->GetScreenRect().top, 110 + 56);
    EXPECT_EQ(tree->GetDesiredSize().cy, 4 * 28 + 2 * 24);
}

TEST_F(TreeWindow, RemovingTheHoveredRowWhileSelectedLeavesNoSelection) {
    ASSERT_TRUE(RealMouse(200, 208));
    EXPECT_EQ(tree->GetSelectedItem(), d);
    // From here on d is used for nothing but its address, since the tree may have freed the row.
    tree->RemoveFrame(d);
    EXPECT_EQ(tree->GetSelectedItem(), nullptr);
    log.events.clear();
    SendMessageW(hWnd, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_TRUE(log.events.empty());
    // Moving away from where the row was makes the window deal with its old hover target, which
    // must not be the removed row.
    RealMouse(350, 350);
    Pump();
}

TEST_F(TreeWindow, DestroyingTheWindowFreesTheTreeAndItsRows) {
    // Reports its destruction through a counter outside the row, which can be read after the row
    // is gone.
    struct Probe : CXTreeItem {
        explicit Probe(int* n) : count(n) {}
        ~Probe() override { ++*count; }
        int* count;
    };
    int freed = 0;
    Probe* p = new Probe(&freed);
    tree->AppendFrame(p);
    ASSERT_TRUE(RealMouse(200, 124));  // A selected by the mouse
    // The mouse is on A while p is selected, so the window goes down with both a hovered and a
    // selected row. Neither may keep the tree or its rows alive.
    tree->SelectItem(p);
    tree->Release();  // the window's tree is the only holder left
    tree = nullptr;
    DestroyWindow(hWnd);
    Pump();
    EXPECT_EQ(freed, 1);
    tree = new CXTreeCtrl;  // for TearDown
    tree->AddRef();
}

TEST_F(TreeWindow, DraggedRowsReorderAndTheirImageShowsTheLabel) {
    // Installed before the drag, because the drag image is drawn through the layered update and
    // its first call is inspected below.
    SetUpdateLayeredWindowFn(&RecordingUpdate);
    LayeredCalls().clear();
    tree->EnableDragItems(TRUE);
    // The button stays down after this first part, so the row can be checked in the middle of the
    // drag. The second RealDrag goes on from the same point and lets go.
    ASSERT_TRUE(RealDrag(POINT{200, 124}, POINT{200, 150}, false));
    ASSERT_EQ(a->IsDragging(), 1);
    ASSERT_FALSE(LayeredCalls().empty());
    const LayeredCall& image = LayeredCalls().front();
    EXPECT_EQ(image.size.cx, 200);
    EXPECT_EQ(image.size.cy, 28);
    // The row has no background: only the label, drawn with its alpha, shows.
    int shown = 0;
    // The top byte of a pixel is its alpha, so this counts the pixels that are not fully
    // transparent.
    for (DWORD px : image.pixels)
        if (px >> 24) ++shown;
    EXPECT_GT(shown, 0);
    // At 210 the pointer is over D, which covers 194 to 222, so A lands behind it. Three rows of
    // 28 then lie above A, which puts its top at 84.
    ASSERT_TRUE(RealDrag(POINT{200, 150}, POINT{200, 210}, true));
    Pump();
    std::vector<std::wstring> order;
    for (int i = 0; i < tree->GetFrameCount(); ++i) order.push_back(tree->GetFrame(i)->GetName());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"B", L"C", L"D", L"A"}));
    EXPECT_EQ(a->GetRect().top, 84);
    EXPECT_EQ(a->GetOwnerTree(), tree);
    SetUpdateLayeredWindowFn(nullptr);
}
