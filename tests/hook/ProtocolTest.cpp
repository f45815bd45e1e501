// Shared memory and the readers' handling of its values.
#include <gtest/gtest.h>

#include <string>

#include "SharedMemory.h"
#include "hook/LauncherProtocol.h"

using namespace launcher;

namespace {
std::wstring UniqueName(const wchar_t* base) {
    return std::wstring(base) + L"." + std::to_wstring(::GetCurrentProcessId()) + L"." +
           std::to_wstring(::GetTickCount());
}
}  // namespace

TEST(SharedMemory, TwoHoldersSeeTheSameBlock) {
    std::wstring name = UniqueName(L"QlTestNotify");
    CSharedMemory first, second;
    ASSERT_TRUE(first.Create(name.c_str()));
    ASSERT_TRUE(second.Create(name.c_str()));
    EXPECT_EQ(12u, first.GetSize());
    auto* a = static_cast<LauncherNotifyData*>(first.Map());
    auto* b = static_cast<LauncherNotifyData*>(second.Map());
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(a, first.Map()) << "later calls give the same view";
    EXPECT_EQ(0, b->TaskBarPos) << "a new block reads zeros";
    a->TaskBarPos = kEdgeBottom;
    a->StartPos = 120;
    a->Length = 800;
    EXPECT_EQ(kEdgeBottom, b->TaskBarPos);
    EXPECT_EQ(120, b->StartPos);
    EXPECT_EQ(800, b->Length);

    // The block lives while one holder keeps it open.
    first.Close();
    EXPECT_EQ(nullptr, first.Map());
    CSharedMemory third;
    ASSERT_TRUE(third.Create(name.c_str()));
    EXPECT_EQ(800, static_cast<LauncherNotifyData*>(third.Map())->Length);
}

TEST(SharedMemory, NoNameNoMapping) {
    CSharedMemory none;
    EXPECT_EQ(nullptr, none.Map());
    EXPECT_FALSE(none.Create(L""));
    EXPECT_FALSE(none.Create(nullptr));
    EXPECT_EQ(nullptr, none.GetHandle());
    EXPECT_EQ(nullptr, none.Map());
    none.Close();
    none.Close();
}

// The tray's client area is 1000 wide and 700 high: a band lies within it
// along the block's edge, or the taskbar's own place stands.
TEST(LauncherNotify, BandPlaceFollowsTheBlockOnlyWithinTheTraysClientArea) {
    struct Case {
        LauncherNotifyData data;
        bool applied;
        WINDOWPOS expected;
    };
    const SIZE client = {1000, 700};
    const WINDOWPOS start = {nullptr, nullptr, 10, 20, 300, 40, 0};
    const LONG kMax = 0x7FFFFFFF;
    const LONG kMin = static_cast<LONG>(0x80000000);
    const Case cases[] = {
        {{kEdgeNone, 5, 6}, false, start},  // nothing written yet
        {{kEdgeLeft, 50, 400}, true, {nullptr, nullptr, 10, 50, 300, 400, 0}},
        {{kEdgeRight, 51, 401}, true, {nullptr, nullptr, 10, 51, 300, 401, 0}},
        {{kEdgeTop, 60, 700}, true, {nullptr, nullptr, 60, 20, 700, 40, 0}},
        {{kEdgeBottom, 61, 701}, true, {nullptr, nullptr, 61, 20, 701, 40, 0}},
        {{5, 61, 701}, false, start},
        {{-1, 61, 701}, false, start},
        {{kMin, 1, 1}, false, start},
        {{kEdgeBottom, 61, -1}, false, start},  // a negative width
        {{kEdgeLeft, -20, 0}, false, start},    // a start before the tray
        {{kEdgeTop, kMin, 10}, false, start},
        {{kEdgeBottom, 0, 0}, true, {nullptr, nullptr, 0, 20, 0, 40, 0}},
        // The client area's end is the limit, along the block's own edge.
        {{kEdgeBottom, 600, 400}, true, {nullptr, nullptr, 600, 20, 400, 40, 0}},
        {{kEdgeBottom, 600, 401}, false, start},
        {{kEdgeTop, 1000, 1}, false, start},
        {{kEdgeLeft, 300, 400}, true, {nullptr, nullptr, 10, 300, 300, 400, 0}},
        {{kEdgeLeft, 300, 401}, false, start},  // fits the width, not the height
        {{kEdgeRight, 0, 800}, false, start},
        // Values of any size, also where a 32-bit sum would wrap.
        {{kEdgeBottom, 1, kMax}, false, start},
        {{kEdgeBottom, kMax, kMax}, false, start},
        {{kEdgeRight, kMax, 1}, false, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.data.TaskBarPos << " " << c.data.StartPos << " " << c.data.Length);
        WINDOWPOS pos = start;
        EXPECT_EQ(c.applied, ApplyLauncherNotify(c.data, client, &pos));
        EXPECT_EQ(c.expected.x, pos.x);
        EXPECT_EQ(c.expected.y, pos.y);
        EXPECT_EQ(c.expected.cx, pos.cx);
        EXPECT_EQ(c.expected.cy, pos.cy);
    }
    EXPECT_FALSE(ApplyLauncherNotify(LauncherNotifyData{kEdgeLeft, 1, 1}, client, nullptr));
}
