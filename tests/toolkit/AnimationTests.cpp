/*
 * Exercises the frame strip, the image list, the eased frames of a window animation and the
 * manager that ticks listed objects. A strip animation gets its ticks as messages in this thread's
 * queue, so its tests must pump: TickCounter hooks the queue and dispatches, while
 * WaitForQueuedTick looks without taking anything. The image list is stepped by direct calls, and
 * the manager by a sent message or TickAll. The manager is one shared instance, so what a test
 * adds to it has to be taken out again before the test ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/Canvas.h"
#include "ControlTestSupport.h"
#include "animation/AnimateMgr.h"
#include "animation/AnimateWnd.h"
#include "animation/XAnimation.h"
#include "animation/XAnimationEx.h"
#include "builder/ClassRegistry.h"
#include "draw/ZenpaImage.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PackageWriter.h"

using namespace fixtures;

namespace {

// Counts the 11110 ticks taken from the thread's queue for one window.
HWND g_tickWindow = nullptr;
int g_ticks = 0;
// Runs whenever this thread fetches a message. The PM_REMOVE test leaves out mere looks into the
// queue, such as those of WaitForQueuedTick, which would otherwise count one tick several times.
LRESULT CALLBACK CountTicks(int code, WPARAM wp, LPARAM lp) {
    const MSG* msg = reinterpret_cast<const MSG*>(lp);
    if (code == HC_ACTION && wp == PM_REMOVE && msg->hwnd == g_tickWindow &&
        msg->message == CXAnimationEx::kNextFrameMessage)
        ++g_ticks;
    return CallNextHookEx(nullptr, code, wp, lp);
}

// Counts through globals, because a hook procedure gets no context pointer. Two counters alive at
// once would therefore share one window and one count.
class TickCounter {
public:
    explicit TickCounter(HWND sink) {
        g_tickWindow = sink;
        g_ticks = 0;
        // Limited to this thread, which lets the procedure live in the program itself with a null
        // module.
        m_hook = SetWindowsHookExW(WH_GETMESSAGE, &CountTicks, nullptr, GetCurrentThreadId());
    }
    ~TickCounter() {
        if (m_hook) UnhookWindowsHookEx(m_hook);
        g_tickWindow = nullptr;
    }
    // Pumps until `count` ticks were taken; false after the time-out.
    bool WaitFor(int count, DWORD timeoutMs = 5000) {
        // The unsigned difference stays right even when the tick count wraps past zero.
        const DWORD start = GetTickCount();
        while (g_ticks < count) {
            if (GetTickCount() - start > timeoutMs) return false;
            // Sleeps until something arrives or 50 ms pass, so the time-out is checked even in an
            // empty queue. The loop below then drains everything, and more ticks than asked for
            // may be taken; callers work out their expectation from Count().
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        }
        return true;
    }
    int Count() const { return g_ticks; }

private:
    HHOOK m_hook = nullptr;
};

// Waits, without taking it, until a tick sits in the sink's queue.
bool WaitForQueuedTick(HWND sink, DWORD timeoutMs = 5000) {
    const DWORD start = GetTickCount();
    MSG m;
    // The tick stays where it is, so a test can call Stop or Release while one is known to be
    // pending.
    while (!PeekMessageW(&m, sink, CXAnimationEx::kNextFrameMessage,
                         CXAnimationEx::kNextFrameMessage, PM_NOREMOVE)) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(5);
    }
    return true;
}

bool TickQueued(HWND sink) {
    MSG m;
    return PeekMessageW(&m, sink, CXAnimationEx::kNextFrameMessage,
                        CXAnimationEx::kNextFrameMessage, PM_NOREMOVE) != 0;
}

// A strip 400 x 4 whose thirds are red, green and blue, written to disk.
struct StripFile {
    // Bytes are in the order blue, green, red, alpha, so {0, 0, 255, 255} is red. 400 does not
    // divide by three: red and green get 133 columns each, blue the remaining 134.
    StripFile() {
        std::vector<Bgra> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 400; ++x)
                pixels.push_back(x < 133   ? Bgra{0, 0, 255, 255}
                                 : x < 266 ? Bgra{0, 255, 0, 255}
                                           : Bgra{255, 0, 0, 255});
        path = dir.File(L"strip.png");
        WriteBytes(path, MakePng(400, 4, pixels));
    }
    TempDir dir;
    std::wstring path;
};

// Returns the animation with a reference that the caller must release. The strip is named but not
// yet cut; that waits for BuildFrames or Start.
CXAnimationEx* StripAnimation(const std::wstring& path, int count) {
    CXAnimationEx* a = new CXAnimationEx;
    a->AddRef();
    a->SetParentVisible(TRUE);
    XAttributeMap map;
    map.SetText("ImageCount", std::to_wstring(count));
    map.SetText("DrawType", L"1");
    map.SetText("TileRect", L"1,2,3,4");
    map.SetText("AnimationImage", path);
    a->SetAttribute(&map);
    return a;
}

// An animated object that records its ticks and can act from inside one.
struct Probe : IAnimateObject {
    int OnAnimateFrame() override {
        // Counted before the callback runs, so a tick in which the object removes itself is still
        // recorded.
        ++ticks;
        if (onTick) onTick();
        return 0;
    }
    int OnAnimateReserved() override { return 0; }
    int OnAnimateDetached() override {
        ++detached;
        return 0;
    }
    int ticks = 0;
    int detached = 0;
    std::function<void()> onTick;
};

struct ClassSearch {
    const wchar_t* name;
    int count;
};

BOOL CALLBACK CountClass(HWND hwnd, LPARAM lp) {
    ClassSearch* s = reinterpret_cast<ClassSearch*>(lp);
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (wcscmp(name, s->name) == 0) ++s->count;
    return TRUE;
}

// EnumThreadWindows lists hidden top-level windows too, which the search for the invisible manager
// window depends on.
int CountThreadWindows(const wchar_t* className) {
    ClassSearch search = {className, 0};
    EnumThreadWindows(GetCurrentThreadId(), &CountClass, reinterpret_cast<LPARAM>(&search));
    return search.count;
}

// Picks one member out of every frame, so a whole curve can be compared with a single vector.
std::vector<int> Field(const std::deque<AnimateFrame>& frames, int AnimateFrame::*field) {
    std::vector<int> out;
    for (const AnimateFrame& f : frames) out.push_back(f.*field);
    return out;
}

}  // namespace

TEST(AnimateFramesTest, EaseInEaseOutOverFifteenFrames) {
    CAnimateWnd* w = new CAnimateWnd;
    w->AddRef();
    w->SetStartValues({0, 100, 0, 0, 0, 0, 0});
    w->SetEndValues({37, 300, 0, 0, 400, 240, 255});
    w->BuildFrames();
    w->BuildFrames();  // a second build replaces the frames
    const std::deque<AnimateFrame>& frames = w->GetFrames();
    // The curve runs over t = 0 to 200 in steps of 15. Frames 0 to 13 stand at t = 0 to 195, and
    // the fifteenth is set on the end values, as the next step would be 210.
    ASSERT_EQ(15u, frames.size());
    EXPECT_EQ(15, w->GetRemainingFrames());
    EXPECT_EQ((std::vector<int>{0, 0, 1, 3, 6, 10, 14, 20, 25, 29, 32, 34, 36, 36, 37}),
              Field(frames, &AnimateFrame::x));
    // 200 further: 0.01 t² on the way in, 200 - 0.01 s² on the way out.
    EXPECT_EQ((std::vector<int>{100, 102, 109, 120, 136, 156, 181, 209, 236, 257, 275, 287, 296,
                                299, 300}),
              Field(frames, &AnimateFrame::y));
    // 400 wide at the end: 0.02 t², where a whole value stays whole.
    EXPECT_EQ(0, frames[0].right);
    EXPECT_EQ(4, frames[1].right);   // 4.5
    EXPECT_EQ(18, frames[2].right);  // exactly 18
    EXPECT_EQ(400, frames[14].right);
    EXPECT_EQ(240, frames[14].bottom);
    // Alpha is not eased but grows evenly by 255 * 15 / 200 = 19.125 a frame, cut to a whole
    // number: frame 8 gives 153.
    EXPECT_EQ(
        (std::vector<int>{0, 19, 38, 57, 76, 95, 114, 133, 153, 172, 191, 210, 229, 248, 255}),
        Field(frames, &AnimateFrame::alpha));
    w->Release();
}

TEST(AnimateFramesTest, ClosingShrinksTowardAPointAndFadesToZero) {
    CAnimateWnd* w = new CAnimateWnd;
    w->AddRef();
    w->SetStartValues({500, 400, 0, 0, 200, 100, 245});
    w->SetEndValues({10, 20, 0, 0, 0, 0, 0});
    w->BuildFrames();
    const std::deque<AnimateFrame>& frames = w->GetFrames();
    ASSERT_EQ(15u, frames.size());
    EXPECT_EQ(500, frames[0].x);
    EXPECT_EQ(200, frames[0].right);
    EXPECT_EQ(245, frames[0].alpha);
    // Halfway through the way in, then symmetric toward the end.
    EXPECT_EQ(301, frames[6].x);  // 500 - 490 * 8100 / 20000 = 301.55
    EXPECT_EQ(10, frames[14].x);
    EXPECT_EQ(0, frames[14].right);
    EXPECT_EQ(0, frames[14].alpha);
    // No value may turn back on the way. Equal neighbours are allowed because cutting to whole
    // numbers can repeat a value, as 36, 36 does in the opening curve.
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_LE(frames[i].x, frames[i - 1].x) << i;
        EXPECT_LE(frames[i].right, frames[i - 1].right) << i;
        EXPECT_LE(frames[i].alpha, frames[i - 1].alpha) << i;
    }
    w->Release();
}

TEST(AnimationExTest, StripOfFourHundredCutsIntoThreeCells) {
    StripFile strip;
    CXAnimationEx* a = StripAnimation(strip.path, 3);
    // Setting the attributes cuts nothing yet.
    EXPECT_EQ(0u, a->GetFrameCountOfStrip());
    a->BuildFrames();
    ASSERT_EQ(3u, a->GetFrameCountOfStrip());
    // 400 / 3 is 133, and the last cell takes the remainder, from 266 to 400.
    const RECT expected[3] = {{0, 0, 133, 4}, {133, 0, 266, 4}, {266, 0, 400, 4}};
    const COLORREF colors[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (size_t i = 0; i < 3; ++i) {
        CZenpaImage* cell = a->GetFrameImage(i);
        EXPECT_TRUE(SameRect(expected[i], cell->GetCutRect())) << i;
        EXPECT_EQ(1, cell->GetDrawType());
        EXPECT_TRUE(SameRect(RECT{1, 2, 3, 4}, cell->GetTileRect()));
        // Each cell is drawn alone and sampled in the middle; a wrong cut would show a neighbour's
        // colour.
        fixtures::Canvas canvas(20, 8, 0);
        cell->Draw(canvas.Dc(), 0, 0, 20, 8);
        EXPECT_EQ(colors[i], canvas.Color(10, 4)) << i;
    }
    // Built once: a second build keeps the cells; new attributes drop them.
    CZenpaImage* first = a->GetFrameImage(0);
    a->BuildFrames();
    EXPECT_EQ(first, a->GetFrameImage(0));
    XAttributeMap map;
    map.SetText("ImageCount", L"4");
    a->SetAttribute(&map);
    // A new count makes the old cells useless, so they go at once and not at the next build.
    EXPECT_EQ(0u, a->GetFrameCountOfStrip());
    a->Release();
}

TEST(AnimationExTest, NoStripOrNoCountGivesNoCellsButRuns) {
    StripFile strip;
    struct Case {
        std::wstring path;
        int count;
    } cases[] = {{strip.path, 0}, {L"", 3}, {strip.dir.File(L"missing.png"), 3}};
    for (const Case& c : cases) {
        CXAnimationEx* a = StripAnimation(c.path, c.count);
        // Having no cells is no error: the animation starts, and stepping it must cope with an
        // empty strip and leave the background null.
        EXPECT_EQ(S_OK, a->Start());
        EXPECT_EQ(0u, a->GetFrameCountOfStrip());
        a->NextFrame();
        EXPECT_EQ(nullptr, a->GetBackground2());
        a->Stop();
        a->Release();
    }
}

TEST(AnimationExTest, StartTwiceFailsAndStopThenStartTicksAgainFromTheFirstCell) {
    StripFile strip;
    CXAnimationEx* a = StripAnimation(strip.path, 3);
    EXPECT_EQ(100, a->GetInterval());
    // Hooked before Start so that the first tick is counted; the cell expected below is worked out
    // from the number of ticks.
    TickCounter ticks(a->GetSinkWindow());
    // Hidden first, so that the check after Start can show that starting makes it visible.
    a->SetVisible(FALSE);
    ASSERT_EQ(S_OK, a->Start());
    EXPECT_EQ(E_FAIL, a->Start());
    EXPECT_TRUE(a->IsRunning());
    EXPECT_TRUE(a->IsOwnVisible());
    EXPECT_EQ(200, a->GetInterval());
    ASSERT_TRUE(ticks.WaitFor(2));
    // Tick n shows cell n - 1 of three.
    EXPECT_EQ(static_cast<CXDraw*>(a->GetFrameImage((ticks.Count() - 1) % 3)), a->GetBackground2());

    a->Stop();
    EXPECT_FALSE(a->IsRunning());
    EXPECT_FALSE(a->IsOwnVisible());
    EXPECT_FALSE(a->HasTickerThread());
    // Base for the second run, since the counter goes on from here.
    const int stopped = ticks.Count();

    ASSERT_EQ(S_OK, a->Start());
    EXPECT_TRUE(a->HasTickerThread());
    EXPECT_EQ(0, a->GetCurrentIndex());
    ASSERT_TRUE(ticks.WaitFor(stopped + 1));
    // Counts from the restart. With 2 ticks before the stop, the next one must show cell 0 and not
    // go on to cell 2.
    EXPECT_EQ(static_cast<CXDraw*>(a->GetFrameImage((ticks.Count() - stopped - 1) % 3)),
              a->GetBackground2());
    ASSERT_TRUE(ticks.WaitFor(stopped + 4));  // round the strip and on
    a->Stop();
    a->Release();
}

TEST(AnimationExTest, StopDropsATickThatWasStillQueued) {
    StripFile strip;
    CXAnimationEx* a = StripAnimation(strip.path, 3);
    ASSERT_EQ(S_OK, a->Start());
    ASSERT_TRUE(WaitForQueuedTick(a->GetSinkWindow()));
    a->Stop();
    EXPECT_FALSE(TickQueued(a->GetSinkWindow()));
    // The queued tick was never handled, so no cell was ever shown.
    EXPECT_EQ(nullptr, a->GetBackground2());
    a->Release();
}

TEST(AnimationExTest, ReleasedWhileRunningJoinsItsTicker) {
    StripFile strip;
    CXAnimationEx* a = StripAnimation(strip.path, 3);
    ASSERT_EQ(S_OK, a->Start());
    ASSERT_TRUE(WaitForQueuedTick(a->GetSinkWindow()));
    // Gives back the sole reference the test holds, without a Stop first, so destruction itself
    // has to end the ticker.
    a->Release();
    // The sink is gone and nothing more arrives.
    Sleep(250);
    // The pause was longer than the running interval of 200 ms, so a surviving ticker would have
    // posted again. Reaching the end after dispatching what is left is the whole proof.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    SUCCEED();
}

TEST(AnimationTest, TicksThroughItsImagesWrappingAtTheListOrTheCount) {
    CXAnimation* a = new CXAnimation;
    a->AddRef();
    a->OnAnimateFrame();  // no count, no images: nothing
    EXPECT_EQ(nullptr, a->GetBackground2());
    // Gives for each tick the position of the shown image in the list, or -1 for none of them. The
    // animation is shared between runs, so the index one run ends on is where the next begins.
    auto run = [&](const wchar_t* count, int images, int ticks) {
        XAttributeMap map;
        map.SetText("ImageCount", count);  // drops the images held so far
        a->SetAttribute(&map);
        std::vector<CXDraw*> held;
        for (int i = 0; i < images; ++i) {
            held.push_back(new SizedFill(1, 1, 0));
            a->AppendFrameImage(held.back());
        }
        std::vector<int> shown;
        for (int i = 0; i < ticks; ++i) {
            a->OnAnimateFrame();
            int at = -1;
            for (size_t k = 0; k < held.size(); ++k)
                if (held[k] == a->GetBackground2()) at = int(k);
            shown.push_back(at);
        }
        return shown;
    };
    // Three counted, two held: past the list the index starts again.
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 0}), run(L"3", 2, 5));
    // Two counted, three held: the index (left at 1) wraps at the count and
    // never reaches the third.
    EXPECT_EQ((std::vector<int>{1, 0, 1, 0}), run(L"2", 3, 4));
    XAttributeMap map;
    map.SetText("AnimationImage", L"x.png");
    a->SetAttribute(&map);
    // Naming a strip also drops the images appended before, just as a new count does.
    EXPECT_EQ(0u, a->GetFrameImageCount());
    EXPECT_EQ(L"x.png", a->GetAnimationImage());
    a->Release();
}

TEST(AnimateMgrTest, DestroyingAnAnimationCreatesTheManagerWindow) {
    // Needs a thread in which no manager window exists yet, so nothing run earlier in the same
    // process may have created one.
    EXPECT_EQ(0, CountThreadWindows(L"CXWindow"));
    CXAnimation* a = new CXAnimation;
    a->AddRef();
    a->Release();
    EXPECT_EQ(1, CountThreadWindows(L"CXWindow"));
    CAnimateMgr* mgr = CAnimateMgr::GetInstance();
    ASSERT_NE(nullptr, mgr->m_hWnd);
    EXPECT_FALSE(IsWindowVisible(mgr->m_hWnd));
    EXPECT_EQ(WS_POPUP, GetWindowLongW(mgr->m_hWnd, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(mgr, CAnimateMgr::GetInstance());
}

TEST(AnimateMgrTest, TickAllSurvivesObjectsThatRemoveThemselvesOrOthers) {
    CAnimateMgr* mgr = CAnimateMgr::GetInstance();
    Probe first, second, third;
    // Objects are ticked in the order they were added, which the case below relies on: the first
    // must act before the third has its turn.
    for (Probe* p : {&first, &second, &third}) ASSERT_EQ(S_OK, mgr->AddAnimateObject(p));
    EXPECT_EQ(E_FAIL, mgr->AddAnimateObject(&first));
    // The first leaves during its own tick and takes the third with it.
    first.onTick = [&] {
        mgr->RemoveAnimateObject(&first);
        mgr->RemoveAnimateObject(&third);
    };
    SendMessageW(mgr->m_hWnd, CAnimateMgr::kTickMessage, 0, 0);
    EXPECT_EQ(1, first.ticks);
    EXPECT_EQ(1, second.ticks);
    // Removed before its turn, so the running round must not tick it from a stale copy of the
    // list.
    EXPECT_EQ(0, third.ticks);
    EXPECT_EQ(1, first.detached);
    EXPECT_EQ(1, third.detached);
    EXPECT_EQ(1u, mgr->GetCount());
    mgr->TickAll();
    EXPECT_EQ(1, first.ticks);
    EXPECT_EQ(2, second.ticks);

    EXPECT_EQ(E_FAIL, mgr->RemoveAnimateObject(nullptr));
    EXPECT_EQ(S_OK, mgr->RemoveAnimateObject(&first));  // not listed: told anyway
    EXPECT_EQ(2, first.detached);
    // Empties the list without telling the objects, unlike a removal, so the second is never
    // detached. It is also needed because the probes live on this stack while the manager outlives
    // the test.
    mgr->ClearAll();
    EXPECT_EQ(0u, mgr->GetCount());
    EXPECT_EQ(0, second.detached);
}

TEST(AnimateMgrTest, RegisteredByClassName) {
    for (const char* name : {"CXAnimation", "CXAnimationEx"}) {
        CXElement* e = nullptr;
        CreateElementByClassName(name, &e, nullptr, L"");
        ASSERT_NE(nullptr, e) << name;
        // The created element arrives with a reference that the caller gives back.
        e->Release();
    }
}
