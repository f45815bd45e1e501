/*
 * Gives a bar of page dots its images and page counts and checks the buttons it builds, without a
 * window. SetPages(count, current) creates one button per page and needs the normal image first;
 * the images fill the buttons' state backgrounds, and the current page's button is held pushed. A
 * click on a button comes out of the bar as 3700 with the page's index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControlTestSupport.h"
#include "controls/XButton.h"
#include "dots/XNBNavBar.h"

namespace {

// A 500 x 300 parent shown as a visible tree, with the bar in it.
class NavBar : public ::testing::Test {
protected:
    void SetUp() override {
        parent = new CXFrame;
        parent->AddRef();
        parent->SetRect(0, 0, 500, 300);
        parent->SetParentVisible(TRUE);
        bar = new CXNBNavBar;
        bar->AddRef();
        bar->SetParent(parent);
        normal = new SizedFill(12, 12, RGB(120, 120, 120));
        hover = new SizedFill(12, 12, RGB(200, 200, 200));
        selected = new SizedFill(12, 12, RGB(40, 140, 240));
        for (SizedFill* f : {normal, hover, selected}) f->AddRef();
    }
    // The bar goes first, while the parent and images it was given are still held here.
    void TearDown() override {
        bar->Release();
        parent->Release();
        for (SizedFill* f : {normal, hover, selected}) f->Release();
    }
    // Casts without a check, so i must be below the bar's frame count.
    CXButton* Dot(int i) { return static_cast<CXButton*>(bar->GetFrame(i)); }

    CXFrame* parent = nullptr;
    CXNBNavBar* bar = nullptr;
    SizedFill *normal = nullptr, *hover = nullptr, *selected = nullptr;
};

}  // namespace

TEST_F(NavBar, FourDotsCentredTenPixelsAboveTheBottom) {
    ASSERT_EQ(bar->SetNormalImage(normal), 0);
    bar->SetHoverImage(hover);
    bar->SetSelectedImage(selected);
    ASSERT_EQ(bar->SetPages(4, 1), 0);
    bar->Layout();
    // Four dots of 12 make 48, so the left edge is (500 - 48) / 2 = 226 and the top is 300 - 10 -
    // 12 = 278.
    EXPECT_TRUE(SameRect(bar->GetRect(), RECT{226, 278, 274, 290}));
    ASSERT_EQ(bar->GetFrameCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameRect(Dot(i)->GetRect(), RECT{12 * i, 0, 12 * i + 12, 12}));
        EXPECT_EQ(Dot(i)->GetState(), i == 1 ? CXButton::kPushed : CXButton::kNormal);
        EXPECT_EQ(Dot(i)->GetStateBackground(0), normal);
        EXPECT_EQ(Dot(i)->GetStateBackground(1), hover);
        EXPECT_EQ(Dot(i)->GetStateBackground(2), hover);
        EXPECT_EQ(Dot(i)->GetStateBackground(3), selected);
        EXPECT_EQ(Dot(i)->GetCursorType(), 1);
    }
}

TEST_F(NavBar, TheSamePagesTwiceChangeNothing) {
    bar->SetNormalImage(normal);
    ASSERT_EQ(bar->SetPages(1, 0), 0);
    CXFrame* dot = bar->GetFrame(0);
    EXPECT_EQ(Dot(0)->GetState(), CXButton::kPushed);
    EXPECT_EQ(bar->SetPages(1, 0), 0);
    // The same pointer shows that the second call kept the dot instead of building it anew.
    EXPECT_EQ(bar->GetFrame(0), dot);
    EXPECT_EQ(bar->GetFrameCount(), 1);
}

TEST_F(NavBar, PagesBeforeTheNormalImageAreStoredWithoutDots) {
    EXPECT_EQ(bar->SetPages(3, 0), E_FAIL);
    EXPECT_EQ(bar->GetFrameCount(), 0);
    EXPECT_EQ(bar->GetPageCount(), 3);
    EXPECT_EQ(bar->SetNormalImage(nullptr), E_FAIL);
    EXPECT_EQ(bar->SetNormalImage(normal), 0);
    // The values are stored: the same call still builds nothing.
    EXPECT_EQ(bar->SetPages(3, 0), 0);
    EXPECT_EQ(bar->GetFrameCount(), 0);
    // A changed current page gets past the comparison with the stored values, and now the dots are
    // built.
    EXPECT_EQ(bar->SetPages(3, 2), 0);
    EXPECT_EQ(bar->GetFrameCount(), 3);
    EXPECT_EQ(Dot(2)->GetState(), CXButton::kPushed);
}

TEST_F(NavBar, ImagesGivenLaterReachTheDots) {
    bar->SetNormalImage(normal);
    bar->SetPages(2, 0);
    SizedFill* bigger = new SizedFill(16, 14, RGB(1, 1, 1));
    bigger->AddRef();
    bar->SetHoverImage(bigger);
    EXPECT_EQ(Dot(1)->GetStateBackground(1), bigger);
    // The dot takes the new picture's width, 16 instead of 12.
    EXPECT_EQ(Dot(1)->GetWidth(), 16);
    bar->SetSelectedImage(selected);
    EXPECT_EQ(Dot(0)->GetStateBackground(3), selected);
    bigger->Release();
}

TEST_F(NavBar, ADotsClickFiresItsIndex) {
    bar->SetNormalImage(normal);
    bar->SetPages(3, 0);
    EventLog log;
    // 3700 carries a pointer to the index, so the log must record the value behind it.
    log.pointerEvents = {3700};
    log.Watch(bar, {3700});
    Dot(2)->FireEvent(CXButton::kClickEvent, 0);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].pointee, 2);
}
