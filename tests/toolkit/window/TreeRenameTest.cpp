/*
 * Tests renaming tree rows in place with the one edit control that the tree lends to its rows. A
 * rename starts with ShowRenameEdit(true), which puts the edit into the row and focuses it, and
 * ends by Enter or by loss of focus. The tests watch the finished event, the visibility of the
 * popup, and whether the row draws its label, which must stop during the rename and come back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "../ControlTestSupport.h"
#include "ChildWndTestSupport.h"
#include "childwnd/XLayerEdit.h"
#include "text/XText.h"
#include "tree/XTreeCtrl.h"
#include "tree/XTreeItem.h"

namespace {

// A label that counts how often it is drawn.
class CountingLabel : public CXText {
public:
    HRESULT Draw(HDC hdc, int l, int t, int r, int b) override {
        ++draws;
        return CXText::Draw(hdc, l, t, r, b);
    }
    int draws = 0;
};

// A layered host with a tree of two 30-pixel rows, "First" and "Second".
class TreeRename : public ::testing::Test {
protected:
    void SetUp() override {
        host = new ChildHost(RECT{150, 150, 450, 400}, true);
        tree = new CXTreeCtrl;
        tree->AddRef();
        first = AddRow(L"First");
        second = AddRow(L"Second");
        host->Add(tree, RECT{10, 10, 210, 200});
        log.Watch(tree, {CXTreeCtrl::kRenameFinishedEvent});
        Pump();
    }
    void TearDown() override {
        // The tree is released before its host is deleted, so the host's side holds what is left
        // of it.
        tree->Release();
        delete host;
    }
    // LabelDraws casts a row's label to CountingLabel, so the rows it is given must be made here.
    CXTreeItem* AddRow(const wchar_t* text) {
        CXTreeItem* row = new CXTreeItem;
        CountingLabel* label = new CountingLabel;
        row->SetLabel(label);
        row->SetText(text);
        tree->AppendFrame(row);
        return row;
    }
    // Paints the row alone into an off-screen canvas and returns how often its label was drawn.
    // The count is reset first, so paints by the window do not matter.
    int LabelDraws(CXTreeItem* row) {
        fixtures::Canvas canvas(200, 30, 0);
        static_cast<CountingLabel*>(row->GetLabel())->draws = 0;
        row->Paint(canvas.Dc(), 0, 0, 200, 30);
        return static_cast<CountingLabel*>(row->GetLabel())->draws;
    }
    // Compares the whole list of events, so a second finished event fails as well as a missing
    // one. The edit has left the row, but the tree keeps it with its popup hidden for the next
    // rename.
    void ExpectOneRenameOf(CXTreeItem* row) {
        ASSERT_EQ(log.Ids(), std::vector<int>{CXTreeCtrl::kRenameFinishedEvent});
        EXPECT_EQ(log.events[0].param, static_cast<int>(reinterpret_cast<INT_PTR>(row)));
        EXPECT_EQ(row->GetRenameEdit(), nullptr);
        EXPECT_EQ(tree->GetRenameRow(), nullptr);
        EXPECT_FALSE(IsWindowVisible(tree->GetRenameEdit()->GetPopupHwnd()));
        EXPECT_EQ(LabelDraws(row), 1);  // the label is back
    }

    ChildHost* host = nullptr;
    CXTreeCtrl* tree = nullptr;
    CXTreeItem* first = nullptr;
    CXTreeItem* second = nullptr;
    EventLog log;
};

}  // namespace

TEST_F(TreeRename, EnterEndsTheRenameOnce) {
    EXPECT_EQ(LabelDraws(first), 1);
    first->ShowRenameEdit(true);
    CXLayerEdit* edit = tree->GetRenameEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(first->GetRenameEdit(), edit);
    EXPECT_EQ(edit->GetParentFrame(), static_cast<CXFrame*>(first));
    EXPECT_EQ(tree->GetRenameRow(), first);
    EXPECT_EQ(edit->GetText(), L"First");
    EXPECT_EQ(GetFocus(), edit->GetEditHwnd());
    // Starts from an impossible selection, so a message that wrote nothing would fail the checks.
    // 0 to 5 is all of "First", ready to be typed over.
    DWORD from = 1, to = 0;
    SendMessageW(edit->GetEditHwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 5u);
    Pump();
    EXPECT_TRUE(IsWindowVisible(edit->GetPopupHwnd()));
    // The edit sits over the label, centred in the row's 30 pixels.
    const RECT row = first->GetScreenRect();
    const RECT popup = ScreenRectOf(edit->GetPopupHwnd());
    EXPECT_EQ(popup.top - row.top, (30 - CXTreeCtrl::kRenameEditHeight) / 2);
    EXPECT_EQ(popup.bottom - popup.top, CXTreeCtrl::kRenameEditHeight);
    EXPECT_EQ(LabelDraws(first), 0);  // not painted while renamed
    EXPECT_TRUE(log.events.empty());

    SendMessageW(edit->GetEditHwnd(), WM_CHAR, VK_RETURN, 1);
    ExpectOneRenameOf(first);
    EXPECT_NE(GetFocus(), edit->GetEditHwnd());
    // Enter and loss of focus both end a rename. Moving the focus after Enter must not report the
    // same rename a second time.
    SetFocus(host->hWnd);  // nothing left to end
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(TreeRename, FocusMovingAwayEndsTheRenameOnce) {
    second->ShowRenameEdit(true);
    CXLayerEdit* edit = tree->GetRenameEdit();
    EXPECT_EQ(GetFocus(), edit->GetEditHwnd());
    // No key is sent here: the focus change alone must finish the rename.
    SetFocus(host->hWnd);
    ExpectOneRenameOf(second);
}

TEST_F(TreeRename, TheOneEditMovesToTheNextRowRenamed) {
    first->ShowRenameEdit(true);
    CXLayerEdit* edit = tree->GetRenameEdit();
    log.events.clear();
    // The first rename is still open when the second begins. The edit must leave the first row
    // entirely, with no child frame left behind, and take over the second row's text.
    second->ShowRenameEdit(true);
    EXPECT_EQ(tree->GetRenameEdit(), edit);
    EXPECT_EQ(first->GetRenameEdit(), nullptr);
    EXPECT_EQ(second->GetRenameEdit(), edit);
    EXPECT_EQ(tree->GetRenameRow(), second);
    EXPECT_EQ(edit->GetText(), L"Second");
    EXPECT_EQ(first->GetFrameCount(), 0);
    log.events.clear();
    second->ShowRenameEdit(false);  // taken away without a rename event
    // The edit is a child frame of the row while it is renamed, so a count of zero shows that it
    // was detached and not just hidden.
    EXPECT_EQ(second->GetFrameCount(), 0);
    EXPECT_FALSE(IsWindowVisible(edit->GetPopupHwnd()));
}
