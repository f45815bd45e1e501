/*
 * Builds a window from an XML description, shows it, and drives a drop list and an arrow button
 * with mouse messages. The fixture looks both controls up by name and keeps a reference to each,
 * fills the list's menu with three rows, then starts recording events. Clicks enter through the
 * host window or the open menu's window, and the tests compare window rectangles, selection state
 * and the event log. The message loop has to be registered before a menu opens, because float
 * windows join it as filters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControlTestSupport.h"
#include "FloatTestSupport.h"
#include "MenuEntryRow.h"
#include "WindowTestSupport.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "droplist/XArrowButton.h"
#include "droplist/XDropListCtrl.h"
#include "float/XMenu.h"
#include "tinyxml.h"
#include "tree/XTreeCtrl.h"

namespace {

// A 400 x 300 window at (200, 150) built from a description: a drop list
// at (20, 30)-(140, 54) and an arrow button at (20, 100)-(220, 130).
const char kDescription[] =
    "<CXWindow Name=\"Host\"><Children><CXDockPanel><Children>"
    "<CXDropListCtrl Name=\"List\" Text=\"Pick\" DockType=\"6\" Rect=\"0,0,120,24\" "
    "Margin=\"20,30,0,0\"/>"
    "<CXArrowButton Name=\"Arrow\" DockType=\"6\" Rect=\"0,0,200,30\" Margin=\"20,100,0,0\" "
    "RightWidth=\"30\"/>"
    "</Children></CXDockPanel></Children></CXWindow>";

class DropListWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a registered loop an open menu could not see presses outside it, so the fixture
        // stops here.
        ASSERT_TRUE(loop.registered);
        RegisterToolkitElementClasses();
        TiXmlDocument doc;
        doc.Parse(kDescription);
        CXElement* e = nullptr;
        ASSERT_EQ(S_OK, CreateElementFromXml(doc.RootElement(), &e, nullptr, L""));
        window = QueryElement<CXWindow>(e);
        // The query gave window its own reference, so the one from the builder is dropped here and
        // TearDown releases the other.
        e->Release();
        ASSERT_NE(nullptr, window);
        list = Find<CXDropListCtrl>(L"List");
        arrow = Find<CXArrowButton>(L"Arrow");
        ASSERT_NE(nullptr, list);
        ASSERT_NE(nullptr, arrow);
        for (const wchar_t* text : {L"one", L"two", L"three"}) {
            rows.push_back(new EntryRow(text));
            list->GetMenu()->GetTree()->AppendFrame(rows.back());
        }
        RECT rc = {200, 150, 600, 450};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(nullptr, hWnd);
        ShowWindow(hWnd, SW_SHOW);
        loop.Pump();
        // Watching starts after the window is shown and its messages are handled, so events fired
        // during creation stay out of the log.
        log.Watch(list, {CXDropListCtrl::kSelectionEvent});
        log.Watch(arrow, {CXArrowButton::kLeftClickEvent, CXArrowButton::kRightClickEvent});
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when some of these pointers are
        // still null.
        if (list) list->Release();
        if (arrow) arrow->Release();
        if (window) window->Release();
        loop.Pump();
    }
    template <class T>
    T* Find(const wchar_t* name) {
        CXFrame* frame = nullptr;
        if (window->GetRootFrame()->FindFrameByName(name, &frame) != S_OK) return nullptr;
        // The typed pointer holds a reference of its own, which the caller must release; the one
        // from the search ends here.
        T* typed = QueryElement<T>(frame);
        frame->Release();
        return typed;
    }
    void ClickAt(HWND target, int x, int y) {
        MouseAt(target, WM_MOUSEMOVE, x, y);
        MouseAt(target, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        MouseAt(target, WM_LBUTTONUP, x, y);
        loop.Pump();
    }

    RegisteredLoop loop;
    CXWindow* window = nullptr;
    CXDropListCtrl* list = nullptr;
    CXArrowButton* arrow = nullptr;
    std::vector<EntryRow*> rows;
    HWND hWnd = nullptr;
    EventLog log;
};

}  // namespace

// The list's click opens its menu directly below it at its width; a row
// chosen there becomes the list's selection and text, and a press outside
// an open menu closes it.
TEST_F(DropListWindow, MenuOpensBelowTheListAtItsWidthAndAChoiceShowsItsText) {
    ClickAt(hWnd, 60, 40);
    CXMenu* menu = list->GetMenu();
    ASSERT_NE(nullptr, menu->m_hWnd);
    ASSERT_TRUE(IsWindowVisible(menu->m_hWnd));
    RECT rc;
    GetWindowRect(menu->m_hWnd, &rc);
    // The list's corner (20, 30) is (220, 180) on screen; adding its height 24 gives the top 204,
    // and three rows of 30 give the bottom 294.
    EXPECT_TRUE(SameRect(RECT{220, 204, 340, 294}, rc));
    EXPECT_EQ(hWnd, GetWindow(menu->m_hWnd, GW_OWNER));

    ClickAt(menu->m_hWnd, 30, 75);  // the third row
    EXPECT_FALSE(IsWindowVisible(menu->m_hWnd));
    EXPECT_EQ(2, list->GetSelectedIndex());
    EXPECT_EQ(L"three", list->GetStateText(0));
    EXPECT_EQ(std::vector<int>{CXDropListCtrl::kSelectionEvent}, log.Ids());

    ClickAt(hWnd, 60, 40);
    ASSERT_TRUE(IsWindowVisible(menu->m_hWnd));
    // Queued, as the system gives it, so that the loop's filters see it.
    SetCursorPos(500, 400);
    // Client (300, 250) is screen (500, 400), the cursor position set above, and lies outside both
    // the menu and the list.
    PostMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 250));
    PostMessageW(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 250));
    loop.Pump();
    EXPECT_FALSE(IsWindowVisible(menu->m_hWnd));
    // Still the one event from the choice: closing the menu by an outside press selects nothing.
    EXPECT_EQ(1u, log.events.size());
}

TEST_F(DropListWindow, ArrowButtonPartsReportTheirClicksThroughTheWindow) {
    // RightWidth 30 of a width of 200 leaves 170 for the left part. In window coordinates the
    // right part spans x 190 to 220.
    EXPECT_TRUE(SameRect(RECT{170, 0, 200, 30}, arrow->GetRightPart()->GetRect()));
    ClickAt(hWnd, 205, 115);  // the right part
    ClickAt(hWnd, 60, 115);   // the left part
    EXPECT_EQ((std::vector<int>{CXArrowButton::kRightClickEvent, CXArrowButton::kLeftClickEvent}),
              log.Ids());
}
