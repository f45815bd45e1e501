// Frames inside a real (hidden) host window: relayout queuing, host lookup
// through the parent chain and what removal forgets.
#include <gtest/gtest.h>

#include "PumpMessages.h"
#include "frame/XFrame.h"
#include "layout/XDockPanel.h"
#include "window/XWindow.h"

namespace {

// Derives from the window so that a test can read the length of its m_pendingLayouts queue, which
// tells one queued relayout from two where the resulting rectangles would look the same.
struct QueueWindow : CXWindow {
    size_t Pending() const { return m_pendingLayouts.size(); }
};

// The root goes in before Create, and the constructor then pumps messages and runs the queued
// layouts, so a test starts with a laid-out tree. On the way out DestroyWindow sends its messages
// synchronously, so the reference taken here has to last until that call returns.
struct Hosted {
    Hosted() {
        w = new QueueWindow;
        w->AddRef();
        root = new CXDockPanel;
        w->SetRootFrame(root);
        RECT rc = {0, 0, 200, 100};
        hWnd = w->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        PumpMessages();
        w->ProcessPendingLayouts();
    }
    ~Hosted() {
        DestroyWindow(hWnd);
        w->Release();
    }
    QueueWindow* w;
    CXFrame* root;
    HWND hWnd;
};

TEST(FrameHostTest, HostIsFoundThroughTheParentChainAndForgottenOnRemoval) {
    Hosted h;
    ASSERT_NE(nullptr, h.hWnd);
    CXFrame* child = new CXFrame;
    // RemoveFrame gives up the parent's reference, and the child is still queried after that, so
    // the test needs one of its own.
    child->AddRef();
    CXFrame* grandchild = new CXFrame;
    child->AppendFrame(grandchild);  // attached before the child has a host
    h.root->AppendFrame(child);
    EXPECT_EQ(static_cast<CXWindow*>(h.w), grandchild->GetHostWindow());
    EXPECT_EQ(h.hWnd, grandchild->GetHostHwnd());
    h.root->RemoveFrame(child);
    EXPECT_EQ(nullptr, child->GetHostWindow());
    EXPECT_EQ(nullptr, child->GetHostHwnd());
    // The grandchild had cached the host too: the whole removed subtree forgets it.
    EXPECT_EQ(nullptr, grandchild->GetHostWindow());
    child->Release();
}

TEST(FrameHostTest, DetachedTreesForgetTheirHost) {
    Hosted h;
    CXFrame* panel = new CXDockPanel;
    panel->AddRef();
    CXFrame* inner = new CXFrame;
    // Detaching the panel lets go of its children as well. Without this reference inner could be
    // gone before its host is checked.
    inner->AddRef();
    panel->AppendFrame(inner);
    h.root->AppendFrame(panel);
    ASSERT_EQ(static_cast<CXWindow*>(h.w), inner->GetHostWindow());
    panel->Detach();
    EXPECT_EQ(nullptr, panel->GetParentFrame());
    EXPECT_EQ(nullptr, inner->GetHostWindow());
    EXPECT_EQ(nullptr, inner->GetHostHwnd());
    // By now the panel has already cleared its parent. The status is left unchecked; what counts
    // is that the host lookup still finds nothing afterwards.
    h.root->RemoveFrame(panel);
    EXPECT_EQ(nullptr, panel->GetHostWindow());
    inner->Release();
    panel->Release();
}

TEST(FrameHostTest, ReplacedOrRemovedRootHeldElsewhereForgetsTheWindow) {
    CXFrame* oldRoot = nullptr;
    CXFrame* oldChild = nullptr;
    CXFrame* newRoot = new CXDockPanel;
    // Both roots and the old child outlive the window in this test, so each is held separately
    // from the tree.
    newRoot->AddRef();
    {
        Hosted h;
        oldRoot = h.root;
        oldRoot->AddRef();
        oldChild = new CXFrame;
        oldChild->AddRef();
        oldRoot->AppendFrame(oldChild);
        ASSERT_EQ(static_cast<CXWindow*>(h.w), oldChild->GetHostWindow());  // cached

        // Swapping the root cuts the old tree off from the window, including the host its child
        // had cached, but leaves its parent-child links in place. Detach, by contrast, takes the
        // tree apart.
        h.w->SetRootFrame(newRoot);
        EXPECT_EQ(nullptr, oldRoot->GetHostWindow());
        EXPECT_EQ(nullptr, oldChild->GetHostWindow());
        EXPECT_EQ(1, oldRoot->GetFrameCount());  // the tree itself is kept
        EXPECT_EQ(static_cast<CXWindow*>(h.w), newRoot->GetHostWindow());

        h.w->RemoveChild(newRoot);
        EXPECT_EQ(nullptr, h.w->GetRootFrame());
        EXPECT_EQ(nullptr, newRoot->GetHostWindow());
    }
    // The window is gone; the kept trees reach nothing.
    oldChild->RequestRelayout();
    newRoot->RequestRelayout();
    EXPECT_EQ(nullptr, oldChild->GetHostHwnd());
    oldChild->Release();
    oldRoot->Release();
    newRoot->Release();
}

TEST(FrameHostTest, RelayoutIsQueuedOnceUntilTheWindowRunsIt) {
    Hosted h;
    CXFrame* child = new CXFrame;
    child->SetDockType(0);
    child->SetRect(0, 0, 30, 10);
    h.root->AppendFrame(child);
    // Attaching may itself have queued work. Draining the queue first makes the later count of 1
    // stand for the two explicit requests alone.
    h.w->ProcessPendingLayouts();
    ASSERT_EQ(0u, h.w->Pending());
    EXPECT_FALSE(child->IsLayoutDirty());

    child->RequestRelayout();
    child->RequestRelayout();
    EXPECT_EQ(1u, h.w->Pending());
    h.w->ProcessPendingLayouts();
    EXPECT_FALSE(child->IsLayoutDirty());

    // With sensitive-child-size the parent is laid out instead: the child's
    // docked rect follows the panel.
    h.root->SetSensitiveChildSize(TRUE);
    // The left margin of 5 moves the child's left edge from 0 to 5, and docking in the 200 x 100
    // panel stretches its bottom from 10 to 100. Laying out the child alone would not redo that
    // docking.
    child->SetMargin(5, 0, 0, 0);
    child->RequestRelayout();
    h.w->ProcessPendingLayouts();
    EXPECT_EQ(5, child->GetRect().left);
    EXPECT_EQ(100, child->GetRect().bottom);
    EXPECT_FALSE(h.root->IsLayoutDirty());
}

}  // namespace
