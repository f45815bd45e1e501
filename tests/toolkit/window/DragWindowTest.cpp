#include <gtest/gtest.h>

#include <vector>

#include "../ControlTestSupport.h"
#include "LayeredCallLog.h"
#include "RealMouse.h"
#include "WindowTestSupport.h"
#include "drag/DragItem.h"
#include "drag/MatrixBox.h"
#include "window/LayerdWindow.h"

namespace {

// An opaque colour with its alpha channel set, the way a skin image paints.
class OpaqueFill : public CXDraw {
public:
    explicit OpaqueFill(COLORREF color) : m_color(color) {}
    HRESULT Draw(HDC hdc, int l, int t, int r, int b) override {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = 1;
        bi.bmiHeader.biHeight = 1;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP dot = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dot) return E_FAIL;
        *static_cast<DWORD*>(bits) = 0xFF000000 | (GetRValue(m_color) << 16) |
                                     (GetGValue(m_color) << 8) | GetBValue(m_color);
        HDC mem = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(mem, dot);
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(hdc, l, t, r - l, b - t, mem, 0, 0, 1, 1, blend);
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(dot);
        return S_OK;
    }

private:
    COLORREF m_color;
};

struct DragWindowCount {
    HWND except;
    int n;
};

BOOL CALLBACK CountLayered(HWND h, LPARAM lp) {
    auto* c = reinterpret_cast<DragWindowCount*>(lp);
    if (h != c->except && IsWindowVisible(h) && (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_LAYERED))
        ++c->n;
    return TRUE;
}

// Shown layered windows of this thread other than `except`.
int CountDragWindows(HWND except) {
    DragWindowCount count = {except, 0};
    EnumThreadWindows(GetCurrentThreadId(), &CountLayered, reinterpret_cast<LPARAM>(&count));
    return count.n;
}

const COLORREF kColors[4] = {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200),
                             RGB(200, 200, 30)};

// A 400 x 300 host at (100, 100). The root holds a viewport (50,50)-(350,250)
// and in it a grid 300 x 400 (taller than the viewport) with four 48 x 48
// drag items A-D in its first row, cells at x 10, 68, 126, 184, y 10.
class DragWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpdateLayeredWindowFn(&RecordingUpdate);
        LayeredCalls().clear();
        window = new CXWindow();
        window->AddRef();
        root = new CXFrame;
        viewport = new CXFrame;
        viewport->SetRect(50, 50, 350, 250);
        root->AppendFrame(viewport);
        box = new CMatrixBox;
        box->AddRef();
        box->SetRect(0, 0, 300, 400);
        viewport->AppendFrame(box);
        const wchar_t* names[4] = {L"A", L"B", L"C", L"D"};
        for (int i = 0; i < 4; ++i) {
            item[i] = new CDragItem;
            item[i]->AddRef();
            item[i]->SetName(names[i]);
            OpaqueFill* fill = new OpaqueFill(kColors[i]);
            item[i]->SetBackground(fill);
            box->AppendFrame(item[i]);
            log.Watch(item[i], {100, 101, 102});
        }
        box->EnableDragItems(TRUE);
        log.Watch(box, {1300, 1301, 1302});
        window->SetRootFrame(root);
        RECT rc = {100, 100, 500, 400};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        box->Layout();
        Pump();
    }
    void TearDown() override {
        ReleaseCapture();
        RealMouse(5, 5, MOUSEEVENTF_LEFTUP);
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        for (CDragItem* i : item) i->Release();
        box->Release();
        window->Release();
        SetUpdateLayeredWindowFn(nullptr);
        Pump();
    }
    // Screen point of a cell's centre.
    static POINT CellCentre(int index) {
        return POINT{100 + 50 + 10 + index * 58 + 24, 100 + 50 + 10 + 24};
    }
    std::vector<std::wstring> Order() {
        std::vector<std::wstring> out;
        for (int i = 0; i < box->GetFrameCount(); ++i) out.push_back(box->GetFrame(i)->GetName());
        return out;
    }
    std::vector<FiredEvent> Events(int id) {
        std::vector<FiredEvent> out;
        for (const auto& e : log.events)
            if (e.id == id) out.push_back(e);
        return out;
    }
    // Starts a drag of the item at `cell`, 8 pixels to the right.
    POINT BeginDragAt(int cell) {
        POINT from = CellCentre(cell), to = {from.x + 8, from.y};
        EXPECT_TRUE(RealDrag(from, to, false));
        return to;
    }

    EventLog log;
    CXWindow* window = nullptr;
    CXFrame *root = nullptr, *viewport = nullptr;
    CMatrixBox* box = nullptr;
    CDragItem* item[4] = {};
    HWND hWnd = nullptr;
};

}  // namespace

TEST_F(DragWindow, ReorderByRealMouseTable) {
    struct Recorder : IEventObserver {
        int OnFrameEvent(int id, CXFrame*, int param) override {
            if (id == 1300)
                records.push_back(*reinterpret_cast<DragDropRecord*>(static_cast<INT_PTR>(param)));
            return 0;
        }
        int OnElementEvent(int, CXElement*, int) override { return 0; }
        std::vector<DragDropRecord> records;
    } recorder;
    box->AddEventObserver(1300, &recorder);
    struct Case {
        int from, to;
        std::vector<std::wstring> order;
        int oldIndex, newIndex;
    } cases[] = {
        {0, 3, {L"B", L"C", L"D", L"A"}, 0, 3},  // first to last
        {3, 0, {L"D", L"A", L"B", L"C"}, 3, 0},  // last to first
        {3, 1, {L"A", L"D", L"B", L"C"}, 3, 1},  // back over two cells
        {1, 1, {L"A", L"B", L"C", L"D"}, 1, 1},  // onto itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        // Back to A-D in their cells.
        for (int i = 0; i < 4; ++i) box->MoveFrameTo(item[i], i);
        box->Layout();
        // A press of the other button in between keeps the next press from
        // counting as the second half of a double click.
        RealMouse(450, 380, MOUSEEVENTF_RIGHTDOWN);
        RealMouse(450, 380, MOUSEEVENTF_RIGHTUP);
        log.events.clear();
        recorder.records.clear();
        CDragItem* dragged = item[c.from];
        POINT from = CellCentre(c.from), to = CellCentre(c.to);
        if (c.from == c.to) to.x += 6;  // a drag that stays in its own cell
        ASSERT_TRUE(RealDrag(from, to));
        Pump();
        EXPECT_EQ(Order(), c.order);
        // The drop's relayout puts the item into its new cell.
        const RECT rc = dragged->GetRect();
        EXPECT_EQ(rc.left, 10 + c.newIndex * 58);
        EXPECT_EQ(rc.top, 10);
        EXPECT_EQ(dragged->IsDragging(), 0);
        EXPECT_FALSE(dragged->IsSuppressDraw());
        EXPECT_EQ(Events(100).size(), 1u);
        EXPECT_EQ(Events(102).size(), 1u);
        EXPECT_GE(Events(101).size(), 1u);
        ASSERT_EQ(Events(1302).size(), 1u);
        EXPECT_EQ(Events(1302)[0].param, static_cast<int>(reinterpret_cast<INT_PTR>(dragged)));
        ASSERT_EQ(recorder.records.size(), 1u);
        EXPECT_EQ(recorder.records[0].item, dragged);
        EXPECT_EQ(recorder.records[0].oldIndex, c.oldIndex);
        EXPECT_EQ(recorder.records[0].newIndex, c.newIndex);
        EXPECT_EQ(box->GetDraggedItem(), nullptr);
        EXPECT_EQ(CountDragWindows(hWnd), 0);
    }
    box->RemoveEventObserver(1300, &recorder);
}

TEST_F(DragWindow, FloatingCopyExistsWithAlphaDuringTheDragAndIsGoneAfter) {
    const POINT at = BeginDragAt(2);
    CDragItem* c = item[2];
    ASSERT_EQ(c->IsDragging(), 1);
    CLayerdWindow* drag = c->GetDragWindow();
    ASSERT_NE(drag, nullptr);
    HWND dragHwnd = drag->m_hWnd;
    ASSERT_TRUE(IsWindow(dragHwnd));
    EXPECT_TRUE(IsWindowVisible(dragHwnd));
    EXPECT_EQ(drag->GetRootFrame(), nullptr);  // it holds no element tree
    EXPECT_EQ(GetWindow(dragHwnd, GW_OWNER), hWnd);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(dragHwnd, GWL_STYLE)) & WS_POPUP,
              static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(GetWindowLongW(dragHwnd, GWL_EXSTYLE) & 0x80088, 0x80088);
    // The item itself is not painted in place meanwhile.
    EXPECT_TRUE(c->IsSuppressDraw());
    EXPECT_EQ(c->GetCacheDC(), nullptr);  // the image lives in the window only

    ASSERT_FALSE(LayeredCalls().empty());
    const LayeredCall& shown = LayeredCalls().front();
    EXPECT_EQ(shown.hwnd, dragHwnd);
    EXPECT_EQ(shown.blend.BlendOp, AC_SRC_OVER);
    EXPECT_EQ(shown.blend.SourceConstantAlpha, 213);
    EXPECT_EQ(shown.blend.AlphaFormat, AC_SRC_ALPHA);
    EXPECT_EQ(shown.flags, static_cast<DWORD>(ULW_ALPHA));
    EXPECT_EQ(shown.size.cx, 48);
    EXPECT_EQ(shown.size.cy, 48);
    // The image is the item's own rendering, opaque per pixel.
    EXPECT_EQ(shown.Pixel(24, 24), 0xFF1E1EC8u);  // BGRA of RGB(30, 30, 200)

    // The window follows the item: the grab offset is kept.
    const POINT grab = c->GetGrabOffset();
    ASSERT_TRUE(RealMouse(at.x + 20, at.y + 30));
    RECT wr;
    GetWindowRect(dragHwnd, &wr);
    EXPECT_EQ(wr.left, at.x + 20 + grab.x);
    EXPECT_EQ(wr.top, at.y + 30 + grab.y);
    EXPECT_EQ(wr.right - wr.left, 48);
    const RECT sr = c->GetScreenRect();
    EXPECT_EQ(wr.left, sr.left);
    EXPECT_EQ(wr.top, sr.top);

    ASSERT_TRUE(RealMouse(at.x + 20, at.y + 30, MOUSEEVENTF_LEFTUP));
    Pump();
    EXPECT_EQ(c->GetDragWindow(), nullptr);
    EXPECT_FALSE(IsWindow(dragHwnd));
    EXPECT_EQ(CountDragWindows(hWnd), 0);
    EXPECT_FALSE(c->IsSuppressDraw());
}

TEST_F(DragWindow, GrabOffsetIsTheItemCornerMinusTheCursorAtTheStart) {
    BeginDragAt(0);
    const POINT grab = item[0]->GetGrabOffset();
    // Pressed at the centre, the drag began 4 pixels further right.
    EXPECT_EQ(grab.x, -(24 + 4));
    EXPECT_EQ(grab.y, -24);
}

TEST_F(DragWindow, AutoScrollDirectionTable) {
    // The viewport's screen rect (150,150)-(450,350) is the visible part of
    // the grid. The item is 48 x 48: halfW = halfH = 24.
    struct Row {
        int x, y;
        int fired;      // 1301 events for this point
        int direction;  // the container's drag direction afterwards
    } rows[] = {
        {300, 250, 0, 0},  // inside: no request
        {474, 250, 0, 0},  // right by exactly halfW: none
        {475, 250, 1, 3},  // right by more than halfW
        {300, 250, 0, 3},  // back inside: the direction is kept
        {106, 250, 0, 3},  // left by w - halfW + 20: none
        {105, 250, 1, 1},  // left by more
        {300, 106, 0, 1},  // up by w - halfH + 20: none
        {300, 105, 1, 2},  // up by more
        {300, 375, 1, 4},  // down by more than halfH
        {475, 375, 1, 4},  // right and down: the later test wins
        {105, 105, 1, 2},  // left and up: up wins
    };
    BeginDragAt(3);
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        log.events.clear();
        ASSERT_TRUE(RealMouse(r.x, r.y));
        const auto requests = Events(1301);
        EXPECT_EQ(static_cast<int>(requests.size()), r.fired);
        for (const auto& e : requests)
            EXPECT_EQ(e.param, static_cast<int>(reinterpret_cast<INT_PTR>(item[3])));
        EXPECT_EQ(box->GetDragDirection(), r.direction);
    }
}

TEST_F(DragWindow, RemovingTheDraggedItemEndsTheDragAndFreesItsWindow) {
    BeginDragAt(1);
    CDragItem* b = item[1];
    ASSERT_NE(b->GetDragWindow(), nullptr);
    HWND dragHwnd = b->GetDragWindow()->m_hWnd;
    log.events.clear();
    box->RemoveFrame(b);
    EXPECT_EQ(b->IsDragging(), 0);
    EXPECT_EQ(b->GetDragWindow(), nullptr);
    EXPECT_FALSE(IsWindow(dragHwnd));
    EXPECT_FALSE(b->IsSuppressDraw());
    EXPECT_EQ(box->GetDraggedItem(), nullptr);
    // The rest of the gesture reaches the removed item and the container
    // hears nothing of it.
    ASSERT_TRUE(RealMouse(CellCentre(3).x, CellCentre(3).y));
    ASSERT_TRUE(RealMouse(CellCentre(3).x, CellCentre(3).y, MOUSEEVENTF_LEFTUP));
    Pump();
    for (const auto& e : log.events) EXPECT_NE(e.id, 1300);
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"C", L"D"}));
    EXPECT_EQ(CountDragWindows(hWnd), 0);
}

TEST_F(DragWindow, RemovingAnAncestorOrDisablingTheItemEndsTheDrag) {
    BeginDragAt(0);
    HWND dragHwnd = item[0]->GetDragWindow()->m_hWnd;
    item[0]->SetEnabled(FALSE);  // the host sends a disabled item no drag end
    EXPECT_EQ(item[0]->IsDragging(), 0);
    EXPECT_FALSE(IsWindow(dragHwnd));
    RealMouse(CellCentre(0).x, CellCentre(0).y, MOUSEEVENTF_LEFTUP);
    Pump();

    item[0]->SetEnabled(TRUE);
    BeginDragAt(2);
    dragHwnd = item[2]->GetDragWindow()->m_hWnd;
    root->RemoveFrame(viewport);
    EXPECT_EQ(item[2]->IsDragging(), 0);
    EXPECT_FALSE(IsWindow(dragHwnd));
    EXPECT_EQ(CountDragWindows(hWnd), 0);
}

TEST_F(DragWindow, HostWindowGoingAwayEndsTheDragAndFreesItsWindow) {
    BeginDragAt(2);
    CDragItem* c = item[2];
    HWND dragHwnd = c->GetDragWindow()->m_hWnd;
    ASSERT_TRUE(IsWindow(dragHwnd));
    DestroyWindow(hWnd);
    Pump();
    EXPECT_EQ(c->IsDragging(), 0);
    EXPECT_EQ(c->GetDragWindow(), nullptr);
    EXPECT_FALSE(IsWindow(dragHwnd));
    EXPECT_EQ(CountDragWindows(nullptr), 0);
    RealMouse(300, 300, MOUSEEVENTF_LEFTUP);
    Pump();
}

TEST_F(DragWindow, ClickOnTheEmptyGridFires200AndOnAChildNothing) {
    log.Watch(box, {200, 204});
    RealMouse(400, 300);  // the grid, below the first row
    RealMouse(400, 300, MOUSEEVENTF_LEFTDOWN);
    RealMouse(400, 300, MOUSEEVENTF_LEFTUP);
    RealMouse(400, 300, MOUSEEVENTF_RIGHTDOWN);
    RealMouse(400, 300, MOUSEEVENTF_RIGHTUP);
    const POINT a = CellCentre(0);
    RealMouse(a.x, a.y, MOUSEEVENTF_LEFTDOWN);
    RealMouse(a.x, a.y, MOUSEEVENTF_LEFTUP);
    Pump();
    std::vector<int> want = {200, 204};
    EXPECT_EQ(log.Ids(), want);
}
