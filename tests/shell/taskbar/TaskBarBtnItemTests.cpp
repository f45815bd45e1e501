// The taskbar button's item and container over a fixture "TaskBarBtn"
// package (a folder of PNG strips), in a shown host window where the mouse
// matters. The hover and re-arm timers are driven by WM_TIMER sent to the
// item's sink window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../toolkit/fixtures/ImageWriter.h"
#include "../../toolkit/fixtures/PackageWriter.h"
#include "animation/XAnimationAlpha.h"
#include "draw/ZenpaImage.h"
#include "resource/ResourcePackage.h"
#include "taskbar/TaskBarBtnClasses.h"
#include "taskbar/TaskBarBtnContainer.h"
#include "taskbar/TaskBarBtnItem.h"
#include "taskbar/TaskBarBtnLayout.h"
#include "window/XWindow.h"

using fixtures::Bgra;
using fixtures::MakePng;
using fixtures::TempDir;
using fixtures::WriteBytes;

namespace {

// One event as it reached the observer.
struct Event {
    int id;
    int param;
    int buttonState;  // the item's button state while the event ran
};

// Notes frame and element events in one list, in the order they arrive. It lives on the test's
// stack and the container keeps a pointer to it, so each test releases the container, or the
// window that holds it, before the recorder goes out of scope.
class Recorder : public IEventObserver {
public:
    int OnFrameEvent(int id, CXFrame*, int param) override { return Record(id, param); }
    int OnElementEvent(int id, CXElement*, int param) override { return Record(id, param); }
    std::vector<Event> events;
    // Optional: while it is null, the recorded button state is -1.
    CTaskBarBtnItem* item = nullptr;
    CTaskBarBtnContainer* dropAllFrom = nullptr;  // empties this container on 6001

private:
    int Record(int id, int param) {
        // The state is read during the event because the item changes it again once the observers
        // return; afterwards the latched state would be gone.
        events.push_back({id, param, item && item->GetButton() ? item->GetButton()->GetState() : -1});
        if (id == kTaskBarItemRightClick && dropAllFrom) dropAllFrom->RemoveAllItems();
        return 0;
    }
};

void WriteStrip(const std::wstring& path, int w, int h) {
    std::vector<Bgra> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = {BYTE(x), BYTE(y), 200, 255};
    ASSERT_TRUE(WriteBytes(path, MakePng(w, h, pixels)));
}

// Null or a draw of another class gives a rectangle of -1s, which matches no expected cut, so the
// comparison fails without a crash.
RECT CutOf(CXDraw* d) {
    CZenpaImage* image = dynamic_cast<CZenpaImage*>(d);
    return image ? image->GetCutRect() : RECT{-1, -1, -1, -1};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// One fixture package for the whole test program: the package name is
// process-wide.
class TaskBarBtnItemTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The folder is created before the strips go
    // into it.
    static void SetUpTestSuite() {
        s_dir = new TempDir;
        const std::wstring folder = s_dir->Path() + L"\\TaskBarBtn";
        CreateDirectoryW(folder.c_str(), nullptr);
        WriteStrip(folder + L"\\TaskBarBtn_X.png", 90, 30);
        WriteStrip(folder + L"\\TaskBarBtn_Y.png", 30, 90);
        // 100 and, on the next line, 101 don't divide by three; they exercise the truncation
        // checked in the strip test.
        WriteStrip(folder + L"\\TaskBarBtn_Xsml.png", 100, 24);
        WriteStrip(folder + L"\\TaskBarBtn_Ysml.png", 24, 101);
        WriteStrip(folder + L"\\TaskBarBtnXp.png", 66, 22);
        WriteStrip(folder + L"\\TaskBarBtnShadow.png", 30, 30);
        WriteStrip(folder + L"\\TaskBarBtnShadow_Xsml.png", 33, 24);
        WriteStrip(folder + L"\\TipsDot.png", 8, 8);
        // Opened with the parent folder: the strips lie in its TaskBarBtn subfolder, which has the
        // name of the package.
        GetResourcePackage(L"TaskBarBtn")->Open(s_dir->Path().c_str());
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    // Static because gtest builds a new fixture object for every test, while the folder has to
    // last for the whole suite.
    static TempDir* s_dir;
};
TempDir* TaskBarBtnItemTest::s_dir = nullptr;

}  // namespace

TEST(TaskBarBtnLayoutMode, FollowsOrientationIconSizeAndXp) {
    // Only item 1 with a known orientation gets a mode. Horizontal starts at 1 and vertical at 2;
    // small icons add 2, and XP gives 5 or 6 whatever the icon size: vertical and small is 4, but
    // 6 with XP.
    struct Row { int item, edgeClass; bool small, xp; int mode; } rows[] = {
        {1, kEdgeClassHorizontal, false, false, 1}, {1, kEdgeClassVertical, false, false, 2},
        {1, kEdgeClassHorizontal, true, false, 3},  {1, kEdgeClassVertical, true, false, 4},
        {1, kEdgeClassHorizontal, false, true, 5},  {1, kEdgeClassVertical, true, true, 6},
        {1, kEdgeClassNone, false, false, 0},       {2, kEdgeClassHorizontal, false, false, 0},
        {0, kEdgeClassVertical, false, false, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.mode, GetTaskBarBtnLayoutMode(r.item, r.edgeClass, r.small, r.xp))
            << r.item << " " << r.edgeClass << " " << r.small << " " << r.xp;
    // Modes run from 1 to 6; the values on either side give no item.
    EXPECT_EQ(nullptr, CreateTaskBarBtnItem(0));
    EXPECT_EQ(nullptr, CreateTaskBarBtnItem(7));
}

TEST_F(TaskBarBtnItemTest, StripsAreCutInThirdsForEveryMode) {
    // Each row lists the expected cuts for button states 0, 1 and 2, followed by the size of one
    // cell. For mode 4 the strip is 101 high: 101 / 3 = 33, so the last cell ends at 99 and two
    // rows stay unused.
    struct Row { int mode; RECT cuts[3]; int w, h; } rows[] = {
        {1, {{0, 0, 30, 30}, {30, 0, 60, 30}, {60, 0, 90, 30}}, 30, 30},
        {2, {{0, 0, 30, 30}, {0, 30, 30, 60}, {0, 60, 30, 90}}, 30, 30},
        // Divisions truncate: 100 / 3 = 33, the last column ends at 99.
        {3, {{0, 0, 33, 24}, {33, 0, 66, 24}, {66, 0, 99, 24}}, 33, 24},
        {4, {{0, 0, 24, 33}, {0, 33, 24, 66}, {0, 66, 24, 99}}, 24, 33},
        {5, {{0, 0, 22, 22}, {22, 0, 44, 22}, {44, 0, 66, 22}}, 22, 22},
        // The XP strip is side by side on a vertical taskbar too.
        {6, {{0, 0, 22, 22}, {22, 0, 44, 22}, {44, 0, 66, 22}}, 22, 22},
    };
    for (const Row& r : rows) {
        CTaskBarBtnItem* item = CreateTaskBarBtnItem(r.mode);
        ASSERT_NE(nullptr, item) << r.mode;
        CXButton* button = item->GetButton();
        ASSERT_NE(nullptr, button);
        for (int s = 0; s < 3; ++s)
            EXPECT_TRUE(SameRect(r.cuts[s], CutOf(button->GetStateBackground(s))))
                << "mode " << r.mode << " state " << s;
        // The strips have three cells for four states, so state 3 reuses the third cell.
        EXPECT_TRUE(SameRect(r.cuts[2], CutOf(button->GetStateBackground(3)))) << "latched = pressed";
        // Item and button both take the size of one cell, not of the whole strip: 30 by 30 from a
        // strip of 90 by 30.
        EXPECT_TRUE(SameRect(RECT{0, 0, r.w, r.h}, item->GetRect())) << r.mode;
        EXPECT_TRUE(SameRect(RECT{0, 0, r.w, r.h}, button->GetRect())) << r.mode;
        // The factory returns a reference that belongs to the caller.
        item->Release();
    }
}

TEST_F(TaskBarBtnItemTest, ShadowStaysHiddenAndTheDotIsPlacedButNotDrawn) {
    CTaskBarBtnItem* item = CreateTaskBarBtnItem(1);
    ASSERT_NE(nullptr, item);
    CXAnimationAlpha* shadow = item->GetShadow();
    ASSERT_NE(nullptr, shadow);
    EXPECT_FALSE(shadow->IsVisible());
    EXPECT_NE(nullptr, shadow->GetBackground());
    EXPECT_TRUE(SameRect(RECT{0, 0, 30, 30}, shadow->GetRect()));

    CXButton* button = item->GetButton();
    EXPECT_NE(nullptr, button->GetStateIcon(0));
    // The dot is one icon, the same for states 0 and 3.
    EXPECT_EQ(button->GetStateIcon(0), button->GetStateIcon(3));
    EXPECT_EQ(7, button->GetIconDockType());
    // 30 / 5 = 6: this margin is a fifth of the 30-pixel cell.
    EXPECT_TRUE(SameRect(RECT{0, 3, 30 / 5, 0}, button->GetIconMargin()));
    // Place and margin are set, but this flag keeps the button from painting the icon.
    EXPECT_FALSE(button->m_drawIcon);
    item->Release();
}

TEST_F(TaskBarBtnItemTest, ContainerRefiresItemEventsAndTakesTheItemsSize) {
    CTaskBarBtnContainer* container = new CTaskBarBtnContainer;
    container->AddRef();
    Recorder recorder;
    for (int id = 6000; id <= 6003; ++id) container->AddEventObserver(id, &recorder);

    // AddItem returns 1 when it refuses and 0 when it succeeds. A null item leaves the container
    // empty, with a desired width of 0.
    EXPECT_EQ(1, container->AddItem(nullptr, 1));
    EXPECT_EQ(nullptr, container->FindMainItem());
    SIZE empty = container->GetDesiredSize();
    EXPECT_EQ(0, empty.cx);

    CTaskBarBtnItem* item = CreateTaskBarBtnItem(1);
    EXPECT_EQ(0, container->AddItem(item, 1));
    // The container holds a reference of its own, so the item stays usable through this pointer
    // until RemoveAllItems.
    item->Release();
    EXPECT_EQ(item, container->FindMainItem());
    EXPECT_EQ(1, item->GetItemId());
    const SIZE size = container->GetDesiredSize();
    EXPECT_EQ(30, size.cx);
    EXPECT_EQ(30, size.cy);

    BOOL handled = FALSE;
    // An armed click arrives as 6000 with the item id as its parameter.
    item->OnMessage(item, WM_LBUTTONUP, 0, 0, &handled);
    // While disarmed, a click isn't lost but arrives as 6003. Sending the timer message below arms
    // the item again without waiting the 500 ms.
    item->DisarmClickFor(500);
    item->OnMessage(item, WM_LBUTTONUP, 0, 0, &handled);
    SendMessageW(item->GetTimerWindow(), WM_TIMER, CTaskBarBtnItem::kRearmTimer, 0);
    EXPECT_EQ(1, item->IsClickArmed());
    item->OnMessage(item, WM_LBUTTONUP, 0, 0, &handled);
    ASSERT_EQ(3u, recorder.events.size());
    EXPECT_EQ(6000, recorder.events[0].id);
    EXPECT_EQ(1, recorder.events[0].param);
    EXPECT_EQ(6003, recorder.events[1].id);
    EXPECT_EQ(6000, recorder.events[2].id);

    container->RemoveAllItems();
    EXPECT_EQ(0, container->GetFrameCount());
    container->Release();
}

TEST_F(TaskBarBtnItemTest, HoverFiresAfterItsTimerAndLeavingStopsIt) {
    CTaskBarBtnContainer* container = new CTaskBarBtnContainer;
    container->AddRef();
    Recorder recorder;
    container->AddEventObserver(kTaskBarItemHover, &recorder);
    CTaskBarBtnItem* item = CreateTaskBarBtnItem(1);
    container->AddItem(item, 1);
    item->Release();
    BOOL handled = FALSE;

    // The button lights up at once, while the hover event waits for the timer. Nothing pumps
    // messages here, so the real timer can't fire and the event comes only from the WM_TIMER sent
    // below.
    item->OnMessage(item->GetButton(), XWM_MOUSEENTER, 0, 0, &handled);
    EXPECT_EQ(CXButton::kOn, item->GetButton()->GetState());
    EXPECT_TRUE(recorder.events.empty());
    SendMessageW(item->GetTimerWindow(), WM_TIMER, CTaskBarBtnItem::kHoverTimer, 0);
    ASSERT_EQ(1u, recorder.events.size());
    // The hover event carries the item's address, not its id as the click does. The parameter is
    // an int, so in a 64-bit build only the low 32 bits arrive and the expected value is cut the
    // same way.
    EXPECT_EQ(static_cast<int>(reinterpret_cast<INT_PTR>(item)), recorder.events[0].param);
    // KillTimer returns FALSE when there is no such timer, which makes it a test of whether the
    // timer is still running.
    EXPECT_FALSE(KillTimer(item->GetTimerWindow(), CTaskBarBtnItem::kHoverTimer))
        << "the hover timer fires once";

    item->OnMessage(item->GetButton(), XWM_MOUSEENTER, 0, 0, &handled);
    item->OnMessage(item->GetButton(), XWM_MOUSELEAVE, 0, 0, &handled);
    EXPECT_FALSE(KillTimer(item->GetTimerWindow(), CTaskBarBtnItem::kHoverTimer))
        << "leaving within 150 ms stops the timer";
    EXPECT_EQ(1u, recorder.events.size());
    container->Release();
}

TEST_F(TaskBarBtnItemTest, RightClickLatchesThenFollowsTheCursor) {
    // A real, shown window is needed because the item compares the cursor with its own place on
    // the screen.
    CXWindow* window = new CXWindow();
    window->AddRef();
    CTaskBarBtnContainer* container = new CTaskBarBtnContainer;
    // The window holds the container from here on, so the test never releases it; the pointer
    // stays good until the window is released.
    window->SetRootFrame(container);
    RECT rc = {200, 200, 260, 240};
    HWND hwnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    ASSERT_NE(nullptr, hwnd);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    CTaskBarBtnItem* item = CreateTaskBarBtnItem(1);
    container->AddItem(item, 1);
    item->Release();
    // As the button window lays itself out: the container's size, then the
    // window's.
    const SIZE size = container->GetDesiredSize();
    container->SetRect(0, 0, size.cx, size.cy);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOACTIVATE);
    container->Layout();
    Recorder recorder;
    recorder.item = item;
    container->AddEventObserver(kTaskBarItemRightClick, &recorder);
    BOOL handled = FALSE;

    const RECT onScreen = item->GetScreenRect();
    const RECT own = item->GetRect(), box = container->GetRect();
    // An empty rectangle would put every cursor position outside the item, and the checks below
    // would fail for a misleading reason.
    ASSERT_GT(onScreen.right, onScreen.left)
        << "item " << own.left << "," << own.top << "," << own.right << "," << own.bottom
        << " container " << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    const int x = (onScreen.left + onScreen.right) / 2, y = (onScreen.top + onScreen.bottom) / 2;
    SetCursorPos(x, y);  // on the item
    item->OnMessage(item->GetButton(), WM_RBUTTONUP, 0, 0, &handled);
    // The window is only as wide as the item, so 40 pixels past the right edge is clear of both.
    SetCursorPos(onScreen.right + 40, y);  // away from it
    item->OnMessage(item->GetButton(), WM_RBUTTONUP, 0, 0, &handled);
    ASSERT_EQ(2u, recorder.events.size());
    // The button is latched while observers run, which is when a menu would be open, and the
    // cursor's place decides the state only afterwards: normal when away, lit when still on the
    // item.
    EXPECT_EQ(CXButton::kPushed, recorder.events[0].buttonState);
    EXPECT_EQ(1, recorder.events[0].param);
    EXPECT_EQ(CXButton::kNormal, item->GetButton()->GetState());

    SetCursorPos(x, y);
    item->OnMessage(item->GetButton(), WM_RBUTTONUP, 0, 0, &handled);
    EXPECT_EQ(CXButton::kOn, item->GetButton()->GetState());

    DestroyWindow(hwnd);
    window->Release();
}

namespace {
// Set from the destructor because the item can't be asked once it is freed.
bool g_itemDestroyed = false;
class RecordedItem : public CTaskBarBtnItem {
public:
    ~RecordedItem() override { g_itemDestroyed = true; }
};
}  // namespace

TEST_F(TaskBarBtnItemTest, AnItemDroppedByItsOwnRightClickLivesUntilTheClickIsHandled) {
    CTaskBarBtnContainer* container = new CTaskBarBtnContainer;
    container->AddRef();
    // Built by hand instead of by CreateTaskBarBtnItem, because the factory can't produce the
    // subclass that reports its destruction.
    RecordedItem* item = new RecordedItem;
    item->SetParent(nullptr);
    BuildTaskBarBtnItemImages(item, kStripSideBySide, L"\\TaskBarBtn\\TaskBarBtn_X.png", nullptr,
                              nullptr);
    // The test takes no reference itself. If it did, RemoveAllItems wouldn't drop the last one and
    // the case wouldn't arise.
    container->AddItem(item, 1);  // the container holds the only reference
    Recorder recorder;
    recorder.dropAllFrom = container;  // a relayout inside the menu's loop
    container->AddEventObserver(kTaskBarItemRightClick, &recorder);

    g_itemDestroyed = false;
    BOOL handled = FALSE;
    // The observer empties the container in the middle of this call, yet the item still has to set
    // its button's state afterwards. It therefore has to keep itself alive until the handling
    // ends, and be freed by the time the call returns.
    item->OnMessage(item->GetButton(), WM_RBUTTONUP, 0, 0, &handled);
    ASSERT_EQ(1u, recorder.events.size());
    EXPECT_TRUE(g_itemDestroyed) << "freed once its handling returned";
    EXPECT_EQ(0, container->GetFrameCount());
    container->Release();
}
