// The StartButtonDock protocol through the normal strategy: where our entry
// goes among others, whose button ours follows, and where the band starts
// when another program's button follows ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DockedTaskbar.h"
#include "OSVersion.h"
#include "SharedMemory.h"
#include "hook/LauncherProtocol.h"
#include "placement/LauncherStrategyNormal.h"

using namespace launcher;

namespace {

std::wstring ForeignClass(int index) {
    return L"QLForeignDockButton" + std::to_wstring(index);
}

// A handle that names no window.
DWORD StaleHandle() {
    HWND w = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                             nullptr);
    DestroyWindow(w);
    return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(w));
}

DWORD HandleOf(HWND w) {
    return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(w));
}

struct Strategy {
    CLauncherStrategyNormal* p = new CLauncherStrategyNormal();
    ~Strategy() { p->Destroy(); }
    CLauncherStrategyNormal* operator->() { return p; }
};

using Dock = DockedTaskbar;

struct IndexCase {
    const char* name;
    std::vector<int> ours;     // entries of our class already there
    std::vector<int> foreign;  // other programs' entries
    int index;                 // where ours goes
    std::vector<int> after;    // the subkeys left
};

std::vector<int> Range(int from, int to, std::vector<int> except = {}) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        if (std::find(except.begin(), except.end(), i) == except.end()) out.push_back(i);
    return out;
}

TEST_F(Dock, OurEntryTakesOurSmallestIndexAndNeverAnotherProgramsEntry) {
    // Subkeys are enumerated by name ("1", "10" ... "19", "2" ...), and only
    // the first 50 are read: of sixty, "55" is the 51st.
    const IndexCase cases[] = {
        {"first start", {}, {}, 1, {1}},
        {"after others", {}, {1, 4}, 5, {1, 4, 5}},
        {"ours at 2 and 5", {2, 5}, {}, 2, {2}},
        // Deleting while enumerating would skip the entry after the deleted one.
        {"ours at 2, 5 and 6 around a foreign 3", {2, 5, 6}, {3}, 2, {2, 3}},
        {"sixty with ours at 55", {55}, Range(1, 60, {55}), 55, Range(1, 60)},
        // 55 follows the largest index read, but another program holds it.
        {"sixty of others", {}, Range(1, 60), 61, Range(1, 61)},
        {"ours unread at 55, again at 3", {3, 55}, Range(1, 60, {3, 55}), 3, Range(1, 60)},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        DockKeyScope::Clear();
        for (int i : c.ours) WriteEntry(i, kTaskBarBtnClass, 0x100 + i);
        for (int i : c.foreign) WriteEntry(i, ForeignClass(i), 0x100 + i);
        Strategy s;
        ASSERT_TRUE(s->Attach(button_));
        EXPECT_EQ(s->GetDock().GetIndex(), c.index);
        EXPECT_EQ(EntryIndexes(), c.after);

        const DockValues ours = ReadEntry(c.index);
        ASSERT_TRUE(ours.exists);
        EXPECT_EQ(ours.handlerType, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(ours.handler, HandleOf(button_));
        // Strings are written with their terminator.
        EXPECT_EQ(ours.cls, L"ZQTaskBarBtn");
        EXPECT_EQ(ours.clsSize, 26u);
        EXPECT_EQ(ours.company, L"Zenpa");
        EXPECT_EQ(ours.companySize, 12u);
        for (int i : c.foreign) {
            const DockValues other = ReadEntry(i);
            EXPECT_EQ(other.cls, ForeignClass(i)) << i;
            EXPECT_EQ(other.handler, static_cast<DWORD>(0x100 + i)) << i;
        }
        // Always the 32-bit view: a 64-bit Windows keeps it apart.
        DetectOSVersion();
        if (IsOS64Bit()) {
            EXPECT_FALSE(ReadEntry(c.index, KEY_WOW64_64KEY).exists);
        }
    }
}

enum class Kind {
    InTaskbar,    // a live button of its class right after the previous one
    Gone,         // the handle of a destroyed window, no window of its class
    HandleAway,   // the handle now names a window away from the taskbar
    ClassAway,    // a window of its class, away from the taskbar
    TaskbarPart,  // the handle now names the taskbar's own notification area
    OurButton,    // the handle now names our own button
};

struct NeighbourCase {
    const char* name;
    std::vector<Kind> before;  // entries 1, 2, ... before ours
    int x;                     // our button's left after a taskbar move
};

TEST_F(Dock, ANeighbourCountsOnlyWhileItsWindowLiesWithinTheTaskbar) {
    StartTaskbar(L"/small=0");
    const NeighbourCase cases[] = {
        {"a live one", {Kind::InTaskbar}, 84},
        {"a stale handle", {Kind::Gone}, 54},
        {"a reused handle", {Kind::HandleAway}, 54},
        {"its class elsewhere", {Kind::ClassAway}, 54},
        {"a handle of the taskbar's own", {Kind::TaskbarPart}, 54},
        {"a handle of our own button", {Kind::OurButton}, 54},
        {"a live one below a stale one", {Kind::InTaskbar, Kind::HandleAway}, 84},
        {"the nearest of two live ones", {Kind::InTaskbar, Kind::InTaskbar}, 114},
    };
    HWND notify = FindWindowExW(tray(), nullptr, L"TrayNotifyWnd", nullptr);
    ASSERT_TRUE(notify);
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(c.name);
        DockKeyScope::Clear();
        std::vector<HWND> made;
        int left = 54;
        for (size_t i = 0; i < c.before.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            const std::wstring cls = ForeignClass(index);
            DWORD handler = 0;
            switch (c.before[i]) {
                case Kind::InTaskbar:
                    made.push_back(MakeWindow(cls, RECT{left, 988, left + 30, 1020}));
                    handler = HandleOf(made.back());
                    left += 30;
                    break;
                case Kind::Gone:
                    handler = StaleHandle();
                    break;
                case Kind::HandleAway:
                    made.push_back(MakeWindow(L"QLUnrelatedWindow", RECT{300, 300, 330, 330}));
                    handler = HandleOf(made.back());
                    break;
                case Kind::ClassAway:
                    made.push_back(MakeWindow(cls, RECT{300, 300, 330, 330}));
                    handler = StaleHandle();
                    break;
                case Kind::TaskbarPart:
                    handler = HandleOf(notify);
                    break;
                case Kind::OurButton:
                    handler = HandleOf(button_);
                    break;
            }
            WriteEntry(index, cls, handler);
        }
        Strategy s;
        ASSERT_TRUE(s->Attach(button_));
        EXPECT_EQ(s->GetDock().GetIndex(), static_cast<int>(c.before.size()) + 1);

        // Before a taskbar or band move has refreshed the neighbours the
        // button sits after the Start button.
        ASSERT_TRUE(s->AdjustTaskBar(kReasonCreateOrTimer));
        EXPECT_EQ(WindowRectOf(button_).left, 54);
        ASSERT_TRUE(s->AdjustTaskBar(kReasonTrayMoved));
        EXPECT_EQ(WindowRectOf(button_).left, c.x);
        // Timer ticks keep the place: nothing walks along the taskbar.
        ASSERT_TRUE(s->AdjustTaskBar(kReasonCreateOrTimer));
        ASSERT_TRUE(s->AdjustTaskBar(kReasonBandMoved));
        EXPECT_EQ(WindowRectOf(button_).left, c.x);
        EXPECT_EQ(WindowRectOf(button_).top, 986);
        for (HWND w : made) DestroyWindow(w);
    }
}

TEST_F(Dock, ANeighbourThatLeavesTheTaskbarStopsCounting) {
    StartTaskbar(L"/small=0");
    HWND other = MakeWindow(ForeignClass(1), RECT{54, 988, 94, 1020});
    WriteEntry(1, ForeignClass(1), HandleOf(other));
    Strategy s;
    ASSERT_TRUE(s->Attach(button_));
    ASSERT_TRUE(s->AdjustTaskBar(kReasonTrayMoved));
    EXPECT_EQ(s->GetNeighbour(), other);
    EXPECT_EQ(WindowRectOf(button_).left, 94);

    // Kept between refreshes, but used only while it is within the taskbar.
    SetWindowPos(other, nullptr, 400, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(s->AdjustTaskBar(kReasonCreateOrTimer));
    EXPECT_EQ(WindowRectOf(button_).left, 54);
}

TEST_F(Dock, AFollowersButtonStartsTheBandThatTheHookKeeps) {
    StartTaskbar(L"/small=0");
    Strategy s;
    ASSERT_TRUE(s->Attach(button_));
    ASSERT_EQ(s->GetDock().GetIndex(), 1);
    // Another program docks after ours, right after our button (54..98).
    HWND follower = MakeWindow(ForeignClass(2), RECT{98, 988, 128, 1020});
    WriteEntry(2, ForeignClass(2), HandleOf(follower));

    CSharedMemory memory;
    ASSERT_TRUE(memory.Create(kLauncherNotifyMemory));
    auto* block = static_cast<LauncherNotifyData*>(memory.Map());
    ASSERT_TRUE(block);
    *block = LauncherNotifyData{0, 0, 0};
    ASSERT_TRUE(s->AdjustTaskBar(kReasonCreateOrTimer));
    const RECT home = PlaceInParent(Band());

    ASSERT_TRUE(s->AdjustTaskBar(kReasonBandMoved));
    EXPECT_EQ(s->GetFollower(), follower);
    EXPECT_EQ(WindowRectOf(button_).left, 54);
    // The band starts after the follower and still ends at the notification
    // area (1120): its length runs from where it starts.
    EXPECT_EQ(block->TaskBarPos, kEdgeBottom);
    EXPECT_EQ(block->StartPos, 128);
    EXPECT_EQ(block->Length, 1120 - 128);
    EXPECT_EQ(RectText(PlaceInParent(Band())), RectText(home));

    // A follower at the band's end leaves no room: nothing is written.
    SetWindowPos(follower, nullptr, 1150, 988, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    *block = LauncherNotifyData{9, 9, 9};
    ASSERT_TRUE(s->AdjustTaskBar(kReasonBandMoving));
    EXPECT_EQ(block->TaskBarPos, 9);
    EXPECT_EQ(block->StartPos, 9);
    EXPECT_EQ(block->Length, 9);
    EXPECT_EQ(RectText(PlaceInParent(Band())), RectText(home));
}

TEST_F(Dock, RegisteredTwiceTheSmallerIndexStays) {
    StartTaskbar(L"/small=0");
    WriteEntry(1, ForeignClass(1), StaleHandle());
    WriteEntry(2, ForeignClass(2), StaleHandle());
    Strategy s;
    ASSERT_TRUE(s->Attach(button_));
    ASSERT_EQ(s->GetDock().GetIndex(), 3);

    // Another copy of our class turns up after ours: it goes.
    WriteEntry(7, kTaskBarBtnClass, 0x777);
    ASSERT_TRUE(s->AdjustTaskBar(kReasonTrayMoved));
    EXPECT_EQ(s->GetDock().GetIndex(), 3);
    EXPECT_EQ(EntryIndexes(), (std::vector<int>{1, 2, 3}));

    // One turns up before ours: ours moves there and its old entry goes.
    WriteEntry(1, kTaskBarBtnClass, 0x111);
    ASSERT_TRUE(s->AdjustTaskBar(kReasonBandMoved));
    EXPECT_EQ(s->GetDock().GetIndex(), 1);
    EXPECT_EQ(EntryIndexes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ReadEntry(1).handler, HandleOf(button_));
    EXPECT_EQ(WindowRectOf(button_).left, 54);
}

}  // namespace
