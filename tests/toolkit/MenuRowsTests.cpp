/*
 * Checks that a menu gives its rows their look, sizes itself by its labels and frees what it holds
 * when released. The tests add items through the Menu helper, then read the rows back from the
 * menu's tree or ask for the calculated size. The reference count of a shared icon shows whether
 * the rows are really gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ControlTestSupport.h"
#include "draw/ZenpaImage.h"
#include "menu/XNBMenu.h"
#include "paint/DefaultFont.h"
#include "tree/XTreeCtrl.h"
#include "tree/XTreeItem.h"

namespace {

// The AddRef and Release pair ties the menu to the scope, so a raw pointer from Row must not be
// used after the helper is gone.
struct Menu {
    CXNBMenu* p = new CXNBMenu();
    Menu() { p->AddRef(); }
    ~Menu() { p->Release(); }
    CXTreeItem* Row(int i) { return AsTreeItem(p->GetTree()->GetFrame(i)); }
};

// Measured at run time, so the expected widths follow the machine's default font.
int TextWidth(const std::wstring& text) {
    return MeasureText(GetDefaultFont(), text.c_str(), int(text.size())).cx;
}

}  // namespace

TEST(MenuRows, AddItemGivesEveryRowTheMenusLook) {
    Menu menu;
    wl::CComPtr<CZenpaImage> icon(new CZenpaImage());
    SizedFill* before = new SizedFill(10, 10, RGB(1, 2, 3));
    SizedFill* after = new SizedFill(10, 10, RGB(4, 5, 6));
    menu.p->SetItemBkImage(before);
    ASSERT_EQ(S_OK, menu.p->AddItem({20001, L"Start with Windows", true, icon}));
    menu.p->SetItemBkImage(after);  // taken by rows added from now on
    ASSERT_EQ(S_OK, menu.p->AddItem({20002, L"Exit", false, {}}));
    ASSERT_EQ(2, menu.p->GetTree()->GetFrameCount());

    CXTreeItem* first = menu.Row(0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(20001, first->GetData());
    EXPECT_EQ(L"Start with Windows", first->GetText());
    // One icon serves both the normal and the hover state.
    EXPECT_EQ(static_cast<CXDraw*>(icon.p), first->GetNormalImage());
    EXPECT_EQ(static_cast<CXDraw*>(icon.p), first->GetHoverImage());
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_EQ(static_cast<CXDraw*>(before), first->GetHoverBackground());
    EXPECT_EQ(nullptr, first->GetNormalBackground());
    EXPECT_EQ(28, first->m_rowHeight);
    EXPECT_EQ(8, first->m_iconLeft);
    EXPECT_EQ(5, first->m_iconTop);
    EXPECT_EQ(32, first->m_labelLeft);
    EXPECT_TRUE(SameRect(RECT{1, 1, 1, 1}, first->m_backgroundInsets));
    // COLORREF keeps blue in the high byte, so this is red 0x3E, green 0xA0, blue 0xF8.
    EXPECT_EQ(COLORREF(0xF8A03E), first->m_textColor[0]);
    EXPECT_EQ(COLORREF(0xF8A03E), first->m_textColor[1]);
    EXPECT_EQ(menu.p->GetTree(), first->GetOwnerTree());

    CXTreeItem* second = menu.Row(1);
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_EQ(nullptr, second->GetNormalImage());
    EXPECT_EQ(static_cast<CXDraw*>(after), second->GetHoverBackground());
}

TEST(MenuRows, SizeFollowsTheWidestLabel) {
    Menu menu;
    // No rows: only the fixed additions.
    SIZE empty = menu.p->CalcMenuSize();
    EXPECT_EQ(20, empty.cx);
    EXPECT_EQ(10, empty.cy);

    const std::wstring longest = L"Connect to the network";
    menu.p->AddItem({1, L"Lock", true, {}});
    menu.p->AddItem({2, longest, true, {}});
    menu.p->AddItem({3, L"", true, {}});
    menu.p->AddItem({4, L"截图工具", false, {}});
    const SIZE size = menu.p->CalcMenuSize();
    const int widest = std::max(TextWidth(longest), TextWidth(L"截图工具"));
    // The widest label plus the 32 label offset plus the fixed 20. Rows with an empty label or
    // disabled still count in full for the height: 4 * 28 + 10 = 122.
    EXPECT_EQ(widest + 32 + 20, size.cx);
    EXPECT_EQ(4 * 28 + 10, size.cy);
}

TEST(MenuRows, ReleasingTheMenuFreesRowsAndTree) {
    wl::CComPtr<CZenpaImage> icon(new CZenpaImage());
    const ULONG alone = icon->GetRefCount();
    {
        Menu menu;
        menu.p->AddItem({1, L"One", true, icon});
        menu.p->AddItem({2, L"Two", true, icon});
        // Asks just for more than the baseline, so the test does not depend on how many references
        // a row takes.
        EXPECT_GT(icon->GetRefCount(), alone);
    }
    // The rows' references on the tree did not keep them alive.
    EXPECT_EQ(alone, icon->GetRefCount());
}
