// The stand-in taskbar as the launcher and its hook library see it: found
// first by class, its parts along its edge, its Start button found both
// ways, laid out again on request and after moves, restarted as a new
// process that announces itself, and ended by WM_CLOSE.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "TaskbarEdge.h"
#include "TaskbarWindows.h"
#include "fake_taskbar_protocol.h"
#include "taskbar_process.h"

namespace {

// Measures the primary monitor in pixels. The edge rules and the expected bar lengths below rest
// on this and ScreenH, so the tests expect the taskbar on that monitor.
int ScreenW() {
    return GetSystemMetrics(SM_CXSCREEN);
}
int ScreenH() {
    return GetSystemMetrics(SM_CYSCREEN);
}
int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

// Shared borders count as inside, so a part that reaches exactly to the bar's end still passes.
bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The launcher's edge rules for all versions but Windows 8 (1 left, 2 top,
// 3 right, 4 bottom).
int NormalEdgeOf(const RECT& t) {
    return TaskbarEdgeOfRect(t, ScreenW(), ScreenH());
}

// The Windows 8 rules, where the start screen's gutter decides.
int Win8EdgeOf(const RECT& t) {
    // Looked up anew on each call, so the answer depends on the gutter being up at that moment.
    // Without one the rules get a null pointer, not an empty rectangle.
    HWND gutter = FindWindowW(L"ImmersiveGutter", nullptr);
    const RECT g = gutter ? WindowRectOf(gutter) : RECT{};
    return Win8TaskbarEdgeOfRect(t, ScreenW(), ScreenH(), gutter ? &g : nullptr);
}

// Looks at direct children and takes the first of the class in Z order. With a null parent
// FindWindowExW searches the top-level windows instead, so the parent has to exist for the result
// to mean a child.
HWND Child(HWND parent, const wchar_t* cls) {
    return FindWindowExW(parent, nullptr, cls, nullptr);
}

// Client rectangle of a child in its parent's client coordinates.
RECT PlaceInParent(HWND child) {
    RECT r = WindowRectOf(child);
    // Maps the rectangle as two points, its top left and bottom right corners, from the screen to
    // the parent's client area.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Wine can swap the taskbar and its owned Start button whenever some other
// process's window goes, without telling either; the taskbar's periodic
// check (run at once by its timer message) puts them right again.
HWND SettledStartButtonInZOrder(HWND tray) {
    // Holds the result of the latest try, so it is still null when the time-out passes and the
    // caller sees the failure without WaitUntil's own result.
    HWND found = nullptr;
    WaitUntil(
        [&] {
            // Sent, not posted: the taskbar has finished its check when the call returns, so the
            // lookup on the next line sees the corrected order.
            SendMessageW(tray, WM_TIMER, FAKE_TASKBAR_ZORDER_TIMER, 0);
            return (found = FindStartButtonInZOrder(tray)) != nullptr;
        },
        2000);
    return found;
}

HWND StartButtonOf(HWND tray) {
    // The lookup by point comes first because it needs no waiting. For a bar without a Start
    // button the fallback would use up its whole two seconds before giving null, so callers that
    // expect none should not ask here.
    HWND b = FindStartButtonAtClientPoint(tray);
    return b ? b : SettledStartButtonInZOrder(tray);
}

// The client area in screen coordinates: the parts fill it, not the frame.
RECT ClientOnScreen(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Start button (when there is one), band, gauge (when given) and
// notification area follow each other along the bar without gaps, across
// its whole client area.
void ExpectPartsAlongBar(HWND tray, HWND gauge, bool withStart = true) {
    const RECT t = ClientOnScreen(tray);
    // Judged by the shape of the client area rather than by a switch, so the same check works
    // after the bar was moved to another edge.
    const bool vertical = Height(t) > Width(t);
    HWND band = Child(tray, L"ReBarWindow32");
    HWND notify = Child(tray, L"TrayNotifyWnd");
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on and is
    // still reported as failed.
    ASSERT_TRUE(band);
    ASSERT_TRUE(notify);
    std::vector<RECT> parts;
    if (withStart) {
        HWND start = StartButtonOf(tray);
        ASSERT_TRUE(start);
        parts.push_back(WindowRectOf(start));
    }
    // The order of these pushes is the order expected along the bar, from the top or left end to
    // the bottom or right one.
    parts.push_back(WindowRectOf(band));
    if (gauge) parts.push_back(WindowRectOf(gauge));
    parts.push_back(WindowRectOf(notify));
    const LONG barStart = vertical ? t.top : t.left;
    const LONG barEnd = vertical ? t.bottom : t.right;
    // Running end of the parts seen so far. Each part must begin exactly here, which rules out
    // gaps, overlaps and a wrong order at once. Parts spanning 0 to 50, 50 to 700 and 700 to 800
    // pass on a bar of 800, while a second part starting at 48 or 52 fails.
    LONG at = barStart;
    for (const RECT& p : parts) {
        EXPECT_TRUE(Contains(t, p));
        EXPECT_EQ(vertical ? p.top : p.left, at);
        EXPECT_EQ(vertical ? Width(p) : Height(p), vertical ? Width(t) : Height(t));
        // An empty part would begin and end at the same place and slip through the check of the
        // running end, so its length is tested by itself.
        EXPECT_GT(vertical ? Height(p) : Width(p), 0);
        at = vertical ? p.bottom : p.right;
    }
    // The last part has to reach the end of the client area, or there would be unused room behind
    // the notification area.
    EXPECT_EQ(at, barEnd);
}

void ExpectTaskListFillsBand(HWND tray) {
    HWND band = Child(tray, L"ReBarWindow32");
    HWND list = Child(band, L"MSTaskSwWClass");
    ASSERT_TRUE(list);
    // Both rectangles are in the band's client coordinates. A client rectangle starts at 0, 0, so
    // equality asks for the list to sit at the band's origin and to have its full size.
    RECT bandClient, listPlace = PlaceInParent(list);
    GetClientRect(band, &bandClient);
    EXPECT_TRUE(EqualRect(&bandClient, &listPlace));
}

// Owned is a top-level button found through the Z order, Child a WS_CHILD window inside the bar
// found at a client point, and None a bar whose band starts at the client origin.
enum class Start { Owned, Child, None };

struct EdgeCase {
    const char* name;
    const wchar_t* switches;
    int edge;  // as the launcher numbers it
    Start start;
    // Size of the whole window across its edge, frame included: the XP bar at the bottom is 30
    // thick with a frame of 3, which leaves 27 for the parts.
    int thickness;
    int frame;  // the XP look's frame on the side facing the screen's centre
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EdgeCase. Failed cases are then printed by name instead of as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class FakeTaskbarEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(FakeTaskbarEdge, IsFoundFirstWithItsPartsAlongTheEdge) {
    const EdgeCase c = GetParam();
    FakeTaskbarProcess bar;
    ASSERT_TRUE(bar.Start(c.switches)) << "not the taskbar FindWindow finds";
    const RECT t = WindowRectOf(bar.tray());
    EXPECT_EQ(NormalEdgeOf(t), c.edge);
    const bool vertical = c.edge == 1 || c.edge == 3;
    EXPECT_EQ(vertical ? Width(t) : Height(t), c.thickness);
    // Along its edge the bar spans the whole screen, whatever its thickness.
    EXPECT_EQ(vertical ? Height(t) : Width(t), vertical ? ScreenH() : ScreenW());
    EXPECT_TRUE(IsWindowVisible(bar.tray()));
    EXPECT_TRUE(GetWindowLongW(bar.tray(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    // The client area lacks the frame on the inner side only.
    const RECT client = ClientOnScreen(bar.tray());
    // How far the client area lies inside the window on each side, in the order left, top, right,
    // bottom.
    const RECT inset = {client.left - t.left, client.top - t.top, t.right - client.right,
                        t.bottom - client.bottom};
    // The frame is expected opposite the bar's own edge. For XPBottom, edge 4 with a frame of 3,
    // this gives {0, 3, 0, 0}: three pixels at the top, none elsewhere. Cases with a frame of 0
    // ask for no inset at all.
    const RECT frame = {c.edge == 3 ? c.frame : 0, c.edge == 4 ? c.frame : 0,
                        c.edge == 1 ? c.frame : 0, c.edge == 2 ? c.frame : 0};
    EXPECT_TRUE(EqualRect(&inset, &frame));

    ExpectPartsAlongBar(bar.tray(), nullptr, c.start != Start::None);
    ExpectTaskListFillsBand(bar.tray());
    // None of these cases passes /gauge or /gutter, so neither window may exist.
    EXPECT_FALSE(Child(bar.tray(), L"PwrMgrTrayGaugeWindow"));
    EXPECT_FALSE(FindWindowW(L"ImmersiveGutter", nullptr));

    // Each Windows version's lookup finds its own kind of Start button, and
    // only that one.
    HWND atPoint = FindStartButtonAtClientPoint(bar.tray());
    // The waiting lookup is used where a button is expected. In the other cases null is the right
    // answer, and waiting for it would cost the full time-out each time.
    HWND inZOrder = c.start == Start::Owned ? SettledStartButtonInZOrder(bar.tray())
                                            : FindStartButtonInZOrder(bar.tray());
    if (c.start == Start::Owned) {
        EXPECT_FALSE(atPoint);
        ASSERT_TRUE(inZOrder);
        EXPECT_TRUE(IsWindowVisible(inZOrder));
        // Without WS_CHILD the button is a top-level window of its own, which is why the lookup by
        // client point must miss it.
        EXPECT_FALSE(GetWindowLongW(inZOrder, GWL_STYLE) & WS_CHILD);
    } else if (c.start == Start::Child) {
        ASSERT_TRUE(atPoint);
        EXPECT_FALSE(inZOrder);
        EXPECT_EQ(GetParent(atPoint), bar.tray());
        EXPECT_TRUE(GetWindowLongW(atPoint, GWL_STYLE) & WS_CHILD);
        // The child button sits at the client origin on every edge, horizontal or vertical.
        const RECT place = PlaceInParent(atPoint);
        EXPECT_EQ(place.left, 0);
        EXPECT_EQ(place.top, 0);
    } else {
        // The band at the client point is no Start button either.
        EXPECT_FALSE(atPoint);
        EXPECT_FALSE(inZOrder);
        // CWP_ALL skips neither hidden nor disabled windows, so this names whatever lies at that
        // point. With no Start button the band has moved up to the origin and covers it.
        EXPECT_EQ(ChildWindowFromPointEx(bar.tray(), POINT{5, 5}, CWP_ALL),
                  Child(bar.tray(), L"ReBarWindow32"));
    }
    EXPECT_EQ(bar.Close(), kFakeTaskbarExitOk);
}

// The mixed capitals show that case does not matter in switches. Cases without /edge expect 4, so
// the bottom is the default, and the XP layout brings a child Start button by itself. XPOwnedStart
// names its button before the layout and still gets it, so the explicit switch wins over the
// layout's choice.
INSTANTIATE_TEST_SUITE_P(
    Edges, FakeTaskbarEdge,
    ::testing::Values(
        EdgeCase{"Left", L"/edge=left", 1, Start::Owned, 62, 0},
        EdgeCase{"Top", L"/edge=top", 2, Start::Owned, 40, 0},
        EdgeCase{"Right", L"/edge=right", 3, Start::Owned, 62, 0},
        EdgeCase{"Bottom", L"/EDGE=Bottom", 4, Start::Owned, 40, 0},
        EdgeCase{"LeftChildStart", L"/edge=left /startbutton=child", 1, Start::Child, 62, 0},
        EdgeCase{"TopChildStart", L"/edge=top /startbutton=child", 2, Start::Child, 40, 0},
        EdgeCase{"RightChildStart", L"/edge=right /startbutton=child", 3, Start::Child, 62, 0},
        EdgeCase{"BottomChildStart", L"/startbutton=child", 4, Start::Child, 40, 0},
        EdgeCase{"BottomNoStart", L"/startbutton=none", 4, Start::None, 40, 0},
        EdgeCase{"LeftNoStart", L"/edge=left /startbutton=none", 1, Start::None, 62, 0},
        EdgeCase{"XPBottom", L"/layout=xp", 4, Start::Child, 30, 3},
        EdgeCase{"XPTop", L"/layout=xp /edge=top", 2, Start::Child, 30, 3},
        EdgeCase{"XPLeft", L"/edge=left /layout=XP", 1, Start::Child, 62, 3},
        EdgeCase{"XPRight", L"/layout=xp /edge=right", 3, Start::Child, 62, 3},
        EdgeCase{"XPOwnedStart", L"/startbutton=owned /layout=xp", 4, Start::Owned, 30, 3}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(FakeTaskbar, LaysOutAgainOnEmptySizeMessageAfterTheBandWasMoved) {
    FakeTaskbarProcess bar;
    ASSERT_TRUE(bar.Start(L"/edge=bottom"));
    HWND band = Child(bar.tray(), L"ReBarWindow32");
    // The place the taskbar's own layout gave the band, kept as the measure for its return.
    const RECT home = PlaceInParent(band);

    // Someone else (the launcher) makes room in the band.
    MoveWindow(band, home.left + 30, 0, Width(home) - 60, Height(home), TRUE);
    // The band now begins 30 further in and is 60 narrower, which leaves 30 free at each end.
    RECT moved = PlaceInParent(band);
    EXPECT_EQ(moved.left, home.left + 30);
    // The task list has to follow the band's new size at once, although the bar itself has not
    // been laid out again.
    ExpectTaskListFillsBand(bar.tray());

    // Explorer does not put it back by itself, only when it lays out.
    SendMessageW(bar.tray(), WM_PAINT, 0, 0);
    moved = PlaceInParent(band);
    EXPECT_EQ(moved.left, home.left + 30);
    // The zero lParam claims a client size of 0 by 0. The band can return to its old place only if
    // the taskbar measures its real client area instead of using the size in the message.
    SendMessageW(bar.tray(), WM_SIZE, 0, 0);
    const RECT back = PlaceInParent(band);
    EXPECT_TRUE(EqualRect(&back, &home));
    ExpectTaskListFillsBand(bar.tray());
    EXPECT_EQ(bar.Close(), kFakeTaskbarExitOk);
}

TEST(FakeTaskbar, FollowsMovesWithoutRaisingItself) {
    FakeTaskbarProcess bar;
    ASSERT_TRUE(bar.Start(L"/edge=bottom"));
    // Registering the same string gives the same message number in both processes, so the test
    // needs no fixed number to reach the taskbar.
    const UINT moveMessage = RegisterWindowMessageW(FAKE_TASKBAR_MOVE_TO_EDGE_MESSAGE);

    // Dragged to the left edge: the bar turns vertical and its parts follow.
    SendMessageW(bar.tray(), moveMessage, 1, 0);
    // SendMessageW returned after the taskbar had handled the move, so the new rectangle can be
    // read without waiting.
    RECT t = WindowRectOf(bar.tray());
    EXPECT_EQ(NormalEdgeOf(t), 1);
    // The thickness changes with the direction: 40 when lying along the bottom, 62 when standing
    // at the side.
    EXPECT_EQ(Width(t), 62);
    ExpectPartsAlongBar(bar.tray(), nullptr);
    ExpectTaskListFillsBand(bar.tray());

    // Moved by someone else: laid out to the new rectangle all the same.
    SetWindowPos(bar.tray(), nullptr, ScreenW() - 70, 0, 70, ScreenH(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The width of 70 differs from the bar's own 62 on purpose of the check: the parts must fill
    // the rectangle the window really has, not the usual thickness.
    t = WindowRectOf(bar.tray());
    EXPECT_EQ(NormalEdgeOf(t), 3);
    ExpectPartsAlongBar(bar.tray(), nullptr);

    // A topmost window above the taskbar stays above it through a move.
    HWND above = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"Static",
                                 L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Shown without being activated, so the focus does not change and disturb the stacking under
    // test.
    ShowWindow(above, SW_SHOWNA);
    SendMessageW(bar.tray(), moveMessage, 4, 0);
    bool trayBelow = false;
    // Walks down the Z order from the test's window. Had the bar raised itself during the move, it
    // would lie above the starting point, the walk would never meet it and the flag would stay
    // false.
    for (HWND w = above; (w = GetWindow(w, GW_HWNDNEXT));) trayBelow |= w == bar.tray();
    EXPECT_TRUE(trayBelow);
    EXPECT_EQ(NormalEdgeOf(WindowRectOf(bar.tray())), 4);
    ExpectPartsAlongBar(bar.tray(), nullptr);
    DestroyWindow(above);
    EXPECT_EQ(bar.Close(), kFakeTaskbarExitOk);
}

// Puts the bar through moves, restacking and the loss of a neighbouring window, and asks after
// each stage whether the Start button is still found in the Z order. The checks go through the
// settling lookup, so a swap that the taskbar's timer check repairs within two seconds does not
// fail the test.
TEST(FakeTaskbar, KeepsItsTopLevelStartButtonAboveItself) {
    FakeTaskbarProcess bar;
    ASSERT_TRUE(bar.Start(L"/edge=bottom"));
    const UINT moveMessage = RegisterWindowMessageW(FAKE_TASKBAR_MOVE_TO_EDGE_MESSAGE);
    SendMessageW(bar.tray(), moveMessage, 1, 0);
    SetWindowPos(bar.tray(), nullptr, ScreenW() - 70, 0, 70, ScreenH(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    HWND other = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"Static",
                                 L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(other, SW_SHOWNA);
    SendMessageW(bar.tray(), moveMessage, 4, 0);
    EXPECT_TRUE(SettledStartButtonInZOrder(bar.tray()));

    // Restacked by someone else.
    SetWindowPos(bar.tray(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(SettledStartButtonInZOrder(bar.tray()));

    // A window beneath them goes, which can make Wine swap them.
    DestroyWindow(other);
    EXPECT_TRUE(SettledStartButtonInZOrder(bar.tray()));
    EXPECT_EQ(bar.Close(), kFakeTaskbarExitOk);
}

TEST(FakeTaskbar, GaugeSitsBetweenBandAndNotificationArea) {
    FakeTaskbarProcess bar;
    ASSERT_TRUE(bar.Start(L"/edge=right /gauge"));
    HWND gauge = Child(bar.tray(), L"PwrMgrTrayGaugeWindow");
    // Must stop here on null: ExpectPartsAlongBar takes a null gauge to mean that none is expected
    // and would leave it out of the row.
    ASSERT_TRUE(gauge);
    ExpectPartsAlongBar(bar.tray(), gauge);
    SendMessageW(bar.tray(), RegisterWindowMessageW(FAKE_TASKBAR_MOVE_TO_EDGE_MESSAGE), 2, 0);
    // The same handle is used after the turn from the right edge to the top, so the gauge has to
    // be placed anew rather than replaced by another window.
    ExpectPartsAlongBar(bar.tray(), gauge);
    EXPECT_EQ(bar.Close(), kFakeTaskbarExitOk);
}

struct GutterCase {
    const char* name;
    const wchar_t* switches;
    // Edge by the Windows 8 rules, in the same numbering as EdgeCase: 1 left, 2 top, 3 right, 4
    // bottom.
    int win8Edge;
};

class FakeTaskbarGutter : public ::testing::TestWithParam<GutterCase> {};

TEST_P(FakeTaskbarGutter, LeavesRoomForTheStartScreenGutter) {
    FakeTaskbarProcess bar;
    ASSERT_TRUE(bar.Start(GetParam().switches));
    HWND gutter = FindWindowW(L"ImmersiveGutter", nullptr);
    ASSERT_TRUE(gutter);
    // No parent and no owner: the gutter is a top-level window of its own, not a part of the bar.
    EXPECT_EQ(GetParent(gutter), nullptr);
    const RECT g = WindowRectOf(gutter);
    const RECT t = WindowRectOf(bar.tray());
    EXPECT_EQ(Height(g), ScreenH());
    RECT overlap;
    // Rectangles that merely touch do not intersect, since right and bottom are exclusive. A
    // gutter ending at x = 20 and a bar starting at x = 20 would pass.
    EXPECT_FALSE(IntersectRect(&overlap, &g, &t));
    // Has to be asked before Close, because Win8EdgeOf looks for the gutter window and passes its
    // rectangle to the rules.
    EXPECT_EQ(Win8EdgeOf(t), GetParam().win8Edge);
    ExpectPartsAlongBar(bar.tray(), nullptr);
    EXPECT_EQ(bar.Close(), kFakeTaskbarExitOk);
    // The gutter must go with its process; one left behind would fail the edge tests, which expect
    // none.
    EXPECT_FALSE(FindWindowW(L"ImmersiveGutter", nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Sides, FakeTaskbarGutter,
    ::testing::Values(GutterCase{"LeftGutterLeftBar", L"/gutter=left /edge=left", 1},
                      GutterCase{"LeftGutterRightBar", L"/gutter=left /edge=right", 3},
                      GutterCase{"RightGutterRightBar", L"/gutter=right /edge=right", 3},
                      GutterCase{"RightGutterLeftBar", L"/gutter=right /edge=left", 1},
                      GutterCase{"LeftGutterBottomBar", L"/gutter=left /edge=bottom", 4},
                      GutterCase{"RightGutterTopBar", L"/gutter=right /edge=top", 2}),
    [](const ::testing::TestParamInfo<GutterCase>& info) { return std::string(info.param.name); });

// Keeps the current user's real setting over a test that overwrites it: the constructor reads it
// and the destructor puts it back. Read and Write are static and work on the registry directly, so
// they leave the saved copy alone.
class SmallIconsValue {
public:
    SmallIconsValue() {
        DWORD size = sizeof(value_);
        had_ = RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &value_,
                            &size) == ERROR_SUCCESS;
    }
    // A value that was not there before is deleted again, since writing 0 would leave a setting
    // the user never had.
    ~SmallIconsValue() {
        if (had_)
            RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &value_, sizeof(value_));
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
    }
    static DWORD Read() {
        // Starts as 99, which is neither setting. If the value is missing, 99 comes back and a
        // comparison with 0 or 1 fails instead of passing by chance.
        DWORD v = 99, size = sizeof(v);
        RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &v, &size);
        return v;
    }
    static void Write(DWORD v) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &v, sizeof(v));
    }

private:
    static constexpr const wchar_t* kKey =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
    static constexpr const wchar_t* kValue = L"TaskbarSmallIcons";
    DWORD value_ = 0;
    bool had_ = false;
};

TEST(FakeTaskbar, SmallIconsThinTheBarAndAreKeptWhereTheLauncherReadsThem) {
    // Declared outside the loop, so the setting is restored after the last taskbar object is gone,
    // and also when an ASSERT leaves the test early.
    SmallIconsValue keep;
    // Each row gives the switches, the value before the start, the height expected and the value
    // expected afterwards. In the last row /thickness=50 overrides the 30 that small icons would
    // give, yet the setting is still written as 1.
    struct {
        const wchar_t* switches;
        DWORD before;
        int height;
        DWORD after;
    } cases[] = {
        {L"/small=1", 0, 30, 1}, {L"/small=0", 1, 40, 0},
        {L"", 1, 30, 1},  // follows the setting
        {L"", 0, 40, 0},         {L"/small=1 /thickness=50", 0, 50, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "switches '" << c.switches << "', value before " << c.before);
        // Written before the start, so that a bar without a /small switch finds it when it comes
        // up.
        SmallIconsValue::Write(c.before);
        FakeTaskbarProcess bar;
        ASSERT_TRUE(bar.Start(c.switches));
        EXPECT_EQ(Height(WindowRectOf(bar.tray())), c.height);
        // Read while the bar is still running, so the value must have been stored at the start and
        // not at the end.
        EXPECT_EQ(SmallIconsValue::Read(), c.after);
        EXPECT_EQ(bar.Close(), kFakeTaskbarExitOk);
    }
}

TEST(FakeTaskbar, RestartIsANewProcessThatAnnouncesItselfWhereTheOldOneWas) {
    FakeTaskbarProcess bar;
    ASSERT_TRUE(bar.Start(L"/layout=xp /gauge"));
    EXPECT_EQ(bar.listener().count(), 1);
    // Neither switch names an edge, so a bar started afresh would be at the bottom. Finding it at
    // the top later proves that the edge was handed on to the new process.
    SendMessageW(bar.tray(), RegisterWindowMessageW(FAKE_TASKBAR_MOVE_TO_EDGE_MESSAGE), 2, 0);
    // Copied now because Restart makes the object follow the new process and its window.
    const HWND oldTray = bar.tray();
    const DWORD oldPid = bar.pid();

    ASSERT_TRUE(bar.Restart());
    EXPECT_EQ(bar.listener().count(), 2);
    EXPECT_FALSE(IsWindow(oldTray));
    EXPECT_NE(bar.pid(), oldPid);
    EXPECT_EQ(NormalEdgeOf(WindowRectOf(bar.tray())), 2);
    EXPECT_EQ(Height(WindowRectOf(bar.tray())), 30);  // the XP look came back too
    // 30 less the frame of 3.
    EXPECT_EQ(Height(ClientOnScreen(bar.tray())), 27);
    EXPECT_TRUE(FindStartButtonAtClientPoint(bar.tray()));
    HWND gauge = Child(bar.tray(), L"PwrMgrTrayGaugeWindow");
    EXPECT_TRUE(gauge);
    ExpectPartsAlongBar(bar.tray(), gauge);

    // The switch form, for scripts, asks the running taskbar the same.
    const HWND secondTray = bar.tray();
    // Taken before the switch is run, so a broadcast that arrives before WaitBeyond is called
    // still counts as new.
    const int seen = bar.listener().count();
    EXPECT_EQ(FakeTaskbarProcess::RunToExit(L"/restart"), kFakeTaskbarExitOk);
    // The object still holds the old process here, so this waits for the old taskbar to end before
    // the new one is looked for. AdoptCurrentTaskbar then replaces the process and the window.
    WaitForSingleObject(bar.process(), 20000);
    ASSERT_TRUE(bar.listener().WaitBeyond(seen, 20000));
    ASSERT_TRUE(bar.AdoptCurrentTaskbar());
    EXPECT_NE(bar.tray(), secondTray);
    EXPECT_EQ(NormalEdgeOf(WindowRectOf(bar.tray())), 2);
    EXPECT_EQ(bar.Close(), kFakeTaskbarExitOk);
}

TEST(FakeTaskbar, EndsOnCloseAndLeavesOnlyWinesOwnTaskbar) {
    FakeTaskbarProcess bar;
    ASSERT_TRUE(bar.Start(L""));
    const HWND tray = bar.tray();
    // Fetched before Close, as the handle is needed afterwards to see that the button went with
    // its taskbar.
    HWND start = SettledStartButtonInZOrder(tray);
    ASSERT_TRUE(start);
    EXPECT_EQ(bar.Close(), kFakeTaskbarExitOk);
    EXPECT_FALSE(IsWindow(tray));
    EXPECT_FALSE(IsWindow(start));
    // Another window of this class may remain, such as Wine's own. It is told apart by having no
    // ReBarWindow32 child.
    HWND other = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (other) {
        EXPECT_FALSE(Child(other, L"ReBarWindow32"));
    }
    EXPECT_EQ(FakeTaskbarProcess::RunToExit(L"/restart"), kFakeTaskbarExitNoTaskbar);
}

// Covers an unknown value, a refused number, an unknown switch, a word without a slash and a value
// given to a switch that takes none. A switch accepted by mistake would start a bar that does not
// end, and RunToExit's -1 would fail the comparison.
TEST(FakeTaskbar, RefusesUnknownSwitches) {
    for (const wchar_t* s : {L"/edge=middle", L"/thickness=2", L"/colour=red", L"loose",
                             L"/restart=1", L"/startbutton=some", L"/layout=w95"})
        EXPECT_EQ(FakeTaskbarProcess::RunToExit(s), kFakeTaskbarExitBadOption) << s;
}

}  // namespace
