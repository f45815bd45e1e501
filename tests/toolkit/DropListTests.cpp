/*
 * Tests the two-part arrow button and the drop list built on a menu of tree rows, most of them
 * created from XML. Build turns a string into an element, and QueryElement then yields a typed
 * pointer that carries a reference of its own, so such a test releases both. Clicks are sent
 * straight to a row or a button part. A row click makes the menu keep the chosen entry and fire,
 * and the list answers by storing the index, copying the entry's text and firing its own event.
 * EventLog records those events so that their order, sender and parameter can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "MenuEntryRow.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "controls/XButton.h"
#include "draw/XBrush.h"
#include "droplist/XArrowButton.h"
#include "droplist/XDropListCtrl.h"
#include "float/XMenu.h"
#include "text/XText.h"
#include "tinyxml.h"
#include "tree/XTreeCtrl.h"
#include "tree/XTreeItem.h"
#include "window/XWindow.h"

namespace {

// Registration comes first because elements are created by class name. It runs on every call, so
// it has to tolerate being repeated. The creation result is not looked at: a failure shows as a
// null return, which callers assert on before using the element. The document is local, so the
// returned element must not depend on it.
CXElement* Build(const char* xml) {
    RegisterToolkitElementClasses();
    TiXmlDocument doc;
    doc.Parse(xml);
    CXElement* e = nullptr;
    CreateElementFromXml(doc.RootElement(), &e, nullptr, L"");
    return e;
}

// A row click as the host delivers it.
void ClickRow(CXTreeItem* row) {
    BOOL handled = FALSE;
    row->OnMessage(row, XWM_CLICK, 0, 0, &handled);
}

// The part is both receiver and target of the message, so the arrow button learns of the click
// only through the part's own event.
void ClickPart(CXButton* part) {
    BOOL handled = FALSE;
    part->OnMessage(part, XWM_CLICK, 0, 0, &handled);
}

}  // namespace

// The right part is 20 wide by default and follows "RightWidth" whether it
// comes before the button is attached or after (XML gives it after).
TEST(ArrowButtonTest, RightPartIsDockedRightAtTheRightWidthBeforeAndAfterAttaching) {
    struct Case {
        // A null width means the key is left out of the map, so the default case still calls
        // SetAttribute, with an empty map, and 20 must survive it.
        const char* what;
        bool widthBeforeAttaching;
        const wchar_t* width;
        int expected;
    };
    const Case cases[] = {
        {"default", false, nullptr, 20},
        {"before", true, L"30", 30},
        {"after", false, L"30", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXDockPanel* parent = new CXDockPanel;
        parent->AddRef();
        parent->SetParentVisible(TRUE);  // as a shown window's tree is
        CXArrowButton* arrow = new CXArrowButton;
        arrow->AddRef();
        XAttributeMap map;
        if (c.width) map.SetText("RightWidth", c.width);
        if (c.widthBeforeAttaching) arrow->SetAttribute(&map);
        // Attaching is the pivot of the test: the width is set on one side of it or the other, and
        // the parts must end up docked the same way.
        arrow->SetParent(parent);
        if (!c.widthBeforeAttaching) arrow->SetAttribute(&map);
        EXPECT_EQ(c.expected, arrow->GetRightWidth());
        // The order of the two frames matters for docking: the right part takes its strip first
        // and the filling left part gets what remains.
        ASSERT_EQ(2, arrow->GetFrameCount());
        EXPECT_EQ(arrow->GetRightPart(), arrow->GetFrame(0));  // attached first
        EXPECT_EQ(arrow->GetLeftPart(), arrow->GetFrame(1));
        EXPECT_EQ(XDOCK_RIGHT, arrow->GetRightPart()->GetDockType());
        EXPECT_EQ(XDOCK_FILL, arrow->GetLeftPart()->GetDockType());
        // With a width of 30 in a 200 wide button, the right part spans 170 to 200 and the left
        // part 0 to 170, so the two meet without gap or overlap.
        arrow->SetRect(0, 0, 200, 30);
        arrow->Layout();
        EXPECT_TRUE(SameRect(RECT{200 - c.expected, 0, 200, 30}, arrow->GetRightPart()->GetRect()));
        EXPECT_TRUE(SameRect(RECT{0, 0, 200 - c.expected, 30}, arrow->GetLeftPart()->GetRect()));
        arrow->Release();
        parent->Release();
    }
}

TEST(ArrowButtonTest, EachPartFiresItsOwnEventWithParameterZeroBesideThePartsOwnClick) {
    CXElement* e = Build("<CXArrowButton RightWidth=\"24\"/>");
    ASSERT_NE(nullptr, e);
    CXArrowButton* arrow = QueryElement<CXArrowButton>(e);
    ASSERT_NE(nullptr, arrow);
    EXPECT_EQ(24, arrow->GetRightWidth());
    EventLog log, leftLog, rightLog;
    // 300 stands for the left part and 301 for the right. Clicking the right part first makes the
    // expected order 301, 300, which would expose swapped ids.
    log.Watch(arrow, {300, 301});
    // Id 0 is the click event of a part itself, watched on the parts to show that the arrow
    // button's reporting does not replace it.
    leftLog.Watch(arrow->GetLeftPart(), {0});
    rightLog.Watch(arrow->GetRightPart(), {0});
    ClickPart(arrow->GetRightPart());
    ClickPart(arrow->GetLeftPart());
    // Other events of the parts are not reported.
    arrow->GetLeftPart()->FireEvent(CXButton::kEnterEvent, 0);
    arrow->GetRightPart()->FireEvent(CXButton::kRightClickEvent, 0);
    ASSERT_EQ((std::vector<int>{301, 300}), log.Ids());
    for (const FiredEvent& f : log.events) {
        EXPECT_EQ(arrow, f.sender);
        EXPECT_EQ(0, f.param);
    }
    ASSERT_EQ(1u, rightLog.events.size());
    // The part's own click carries its address cut down to an int, unlike the arrow button's
    // events, whose parameter is 0.
    EXPECT_EQ(static_cast<int>(reinterpret_cast<INT_PTR>(arrow->GetRightPart())),
              rightLog.events[0].param);
    EXPECT_EQ(1u, leftLog.events.size());
    arrow->Release();
    e->Release();
}

TEST(ArrowButtonTest, KeysDressTheParts) {
    CXElement* e = Build(
        "<CXArrowButton LeftText=\"Open\" LeftTextClr=\"10,20,30\" TextShadow=\"true\" "
        "ShadowClr=\"1,2,3\"><Properties>"
        "<LeftBkgNormal><CXBrush Color=\"200,0,0\"/></LeftBkgNormal>"
        "<LeftBkgDown><CXBrush Color=\"0,200,0\"/></LeftBkgDown>"
        "<RightBkgOn><CXBrush Color=\"0,0,200\"/></RightBkgOn>"
        "</Properties></CXArrowButton>");
    ASSERT_NE(nullptr, e);
    CXArrowButton* arrow = QueryElement<CXArrowButton>(e);
    ASSERT_NE(nullptr, arrow);
    CXButton* left = arrow->GetLeftPart();
    CXButton* right = arrow->GetRightPart();
    // Normal, On and Down fill states 0, 1 and 2. A state whose key is absent stays null, and a
    // Left key never reaches the right part: LeftBkgNormal sets state 0 on the left only.
    EXPECT_NE(nullptr, left->GetStateBackground(0));
    EXPECT_EQ(nullptr, left->GetStateBackground(1));
    EXPECT_NE(nullptr, left->GetStateBackground(2));
    EXPECT_EQ(nullptr, right->GetStateBackground(0));
    EXPECT_NE(nullptr, right->GetStateBackground(1));
    // One LeftText and one LeftTextClr cover all four states of the left part, while the right
    // part keeps colour 0.
    for (int state = 0; state < 4; ++state) {
        EXPECT_EQ(L"Open", left->GetStateText(state));
        EXPECT_EQ(RGB(10, 20, 30), left->GetTextColor(state));
        EXPECT_EQ(0u, right->GetTextColor(state));
    }
    CXText* label = left->GetTextFont();
    EXPECT_TRUE(label->IsShadow());
    // The shadow text takes the label's current colour.
    EXPECT_EQ(label->GetColor(), label->GetShadowTextColor());
    EXPECT_EQ(RGB(1, 2, 3), label->GetShadowColor());
    EXPECT_FALSE(right->GetTextFont()->IsShadow());
    EXPECT_EQ(E_FAIL, arrow->SetAttribute(nullptr));
    arrow->Release();
    e->Release();
}

TEST(DropListTest, KeysConfigureTheMenuAndThenTheButton) {
    CXElement* e = Build(
        "<CXDropListCtrl Text=\"Pick\" TextClrNormal=\"1,2,3\" TextClrOver=\"4,5,6\" "
        "ItemTextOffset=\"9,11\"><Properties>"
        "<ItemBkgNormal><CXBrush Color=\"1,1,1\"/></ItemBkgNormal>"
        "<ItemBkgOn><CXBrush Color=\"2,2,2\"/></ItemBkgOn>"
        "<ItemBkgDown><CXBrush Color=\"3,3,3\"/></ItemBkgDown>"
        "<ListBkg><CXBrush Color=\"4,4,4\"/></ListBkg>"
        "</Properties></CXDropListCtrl>");
    ASSERT_NE(nullptr, e);
    CXDropListCtrl* list = QueryElement<CXDropListCtrl>(e);
    ASSERT_NE(nullptr, list);
    CXMenu* menu = list->GetMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_NE(nullptr, menu->GetItemBkgNormal());
    EXPECT_NE(nullptr, menu->GetItemBkgOn());
    EXPECT_NE(nullptr, menu->GetItemBkgDown());
    EXPECT_NE(nullptr, menu->GetListBkg());
    // Two different brushes show that each key fills its own slot instead of sharing one.
    EXPECT_NE(menu->GetItemBkgNormal(), menu->GetItemBkgOn());
    EXPECT_EQ(RGB(1, 2, 3), menu->GetTextClrNormal());
    EXPECT_EQ(RGB(4, 5, 6), menu->GetTextClrOver());
    EXPECT_EQ(9, menu->GetItemTextOffset().x);
    EXPECT_EQ(11, menu->GetItemTextOffset().y);
    // Text goes to the button face, whereas the item keys above went to the menu.
    EXPECT_EQ(L"Pick", list->GetStateText(0));
    // -1 means that nothing is selected; the initial Text does not count as a choice.
    EXPECT_EQ(-1, list->GetSelectedIndex());
    EXPECT_EQ(E_FAIL, list->SetAttribute(nullptr));

    // A menu that has seen no attributes shows the defaults, which the 9,11 offset above had
    // replaced.
    CXMenu fresh;
    EXPECT_EQ(5, fresh.GetItemTextOffset().x);
    EXPECT_EQ(7, fresh.GetItemTextOffset().y);
    EXPECT_EQ(30, fresh.GetRowHeight());
    EXPECT_EQ(nullptr, fresh.GetListBkg());
    list->Release();
    e->Release();
}

// A choice among rows that answer the entry id fires 1600 on the menu with
// the entry kept, and the list selects its index and shows its text; a row
// of the tree's own class gives no entry and the list does nothing.
TEST(DropListTest, ChoiceOfAnEntryRowSelectsItsIndexAndPlainRowsGiveNone) {
    CXElement* e = Build("<CXDropListCtrl Text=\"Pick\"/>");
    ASSERT_NE(nullptr, e);
    CXDropListCtrl* list = QueryElement<CXDropListCtrl>(e);
    ASSERT_NE(nullptr, list);
    CXMenu* menu = list->GetMenu();
    CXTreeCtrl* tree = menu->GetTree();
    ASSERT_NE(nullptr, tree);
    EntryRow* first = new EntryRow(L"first");
    CXTreeItem* plain = new CXTreeItem;
    plain->SetText(L"plain");
    EntryRow* third = new EntryRow(L"third");
    // The element type is spelled out because the rows have different pointer types, from which a
    // braced list could not deduce one.
    for (CXTreeItem* row : std::vector<CXTreeItem*>{first, plain, third})
        ASSERT_EQ(S_OK, tree->AppendFrame(row));
    // Positions count every row, so the plain row takes index 1 and the third stays at 2. Null
    // covers a row without an entry as well as an index past the end or below zero.
    EXPECT_EQ(first, menu->GetItem(0));
    EXPECT_EQ(nullptr, menu->GetItem(1));
    EXPECT_EQ(third, menu->GetItem(2));
    EXPECT_EQ(nullptr, menu->GetItem(3));
    EXPECT_EQ(nullptr, menu->GetItem(-1));
    // Taken after the row joined the tree, so a later difference comes from the menu's chosen
    // entry alone.
    const ULONG rowRefs = third->GetRefCount();

    EventLog menuLog, listLog;
    menuLog.Watch(menu, {CXMenu::kChosenEvent});
    listLog.Watch(list, {CXDropListCtrl::kSelectionEvent});
    ClickRow(third);
    ASSERT_EQ(std::vector<int>{CXMenu::kChosenEvent}, menuLog.Ids());
    EXPECT_EQ(0, menuLog.events[0].param);
    EXPECT_EQ(third, menu->GetChosenEntry());
    EXPECT_EQ(rowRefs + 1, third->GetRefCount());  // the chosen entry holds one
    ASSERT_EQ(std::vector<int>{CXDropListCtrl::kSelectionEvent}, listLog.Ids());
    EXPECT_EQ(0, listLog.events[0].param);
    EXPECT_EQ(2, list->GetSelectedIndex());
    EXPECT_EQ(L"third", list->GetStateText(0));

    // The menu drops its old entry and the reference with it, but the list sees no entry and stays
    // at index 2 with its text, firing nothing.
    ClickRow(plain);
    EXPECT_EQ(2u, menuLog.events.size());  // fired all the same
    EXPECT_EQ(nullptr, menu->GetChosenEntry());
    EXPECT_EQ(rowRefs, third->GetRefCount());
    EXPECT_EQ(1u, listLog.events.size());
    EXPECT_EQ(2, list->GetSelectedIndex());
    EXPECT_EQ(L"third", list->GetStateText(0));

    ClickRow(first);
    EXPECT_EQ(0, list->GetSelectedIndex());
    EXPECT_EQ(L"first", list->GetStateText(0));
    list->Release();
    e->Release();
}

// Index 0 is a plain row, 5 lies past the end and -1 means none. SelectIndex stores each of them
// as given and fires once; only the text depends on finding an entry.
TEST(DropListTest, SelectIndexWithoutAnEntryFiresAndKeepsTheText) {
    CXElement* e = Build("<CXDropListCtrl Text=\"Pick\"/>");
    ASSERT_NE(nullptr, e);
    CXDropListCtrl* list = QueryElement<CXDropListCtrl>(e);
    ASSERT_NE(nullptr, list);
    CXTreeItem* plain = new CXTreeItem;
    plain->SetText(L"plain");
    list->GetMenu()->GetTree()->AppendFrame(plain);
    EntryRow* entry = new EntryRow(L"entry");
    list->GetMenu()->GetTree()->AppendFrame(entry);
    EventLog log;
    log.Watch(list, {CXDropListCtrl::kSelectionEvent});
    for (int index : {0, 5, -1}) {
        SCOPED_TRACE(index);
        // Cleared on each pass so that the comparison sees just the event of this call.
        log.events.clear();
        list->SelectIndex(index);
        EXPECT_EQ(index, list->GetSelectedIndex());
        EXPECT_EQ(std::vector<int>{CXDropListCtrl::kSelectionEvent}, log.Ids());
        EXPECT_EQ(L"Pick", list->GetStateText(0));
    }
    // Index 1 holds the entry row, so this time the button text changes from Pick to entry.
    list->SelectIndex(1);
    EXPECT_EQ(L"entry", list->GetStateText(0));
    list->Release();
    e->Release();
}

TEST(DropListTest, TheClassesOfTheseAreasAreRegisteredByName) {
    // Called directly because this test builds no element that would do it.
    RegisterToolkitElementClasses();
    for (const char* name : {"CXArrowButton", "CXDropListCtrl", "CXListBox", "CShadeWnd",
                             "CXStandardWin", "CXDialog"}) {
        EXPECT_TRUE(IsElementClassRegistered(name)) << name;
    }
    // The float window and the drop menu are built in code only.
    EXPECT_FALSE(IsElementClassRegistered("CXFloatWnd"));
    EXPECT_FALSE(IsElementClassRegistered("CXMenu"));
}
