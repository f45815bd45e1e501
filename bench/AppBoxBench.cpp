// The app box's slide and drag over full pages of tiles: the release that
// paints the strip's snapshot and shows its first frame, one step of the
// slide (one UpdateLayeredWindow of the viewport) against the same call for
// a prepared bitmap of the viewport's size, and one drag move over a full
// page with its reorder and relayout.
#include <algorithm>
#include <string>
#include <vector>

#include "Bench.h"
#include "box/XAppBox.h"
#include "box/XNBBox.h"
#include "draw/ZenpaImage.h"
#include "grid/XNBPage.h"
#include "pager/SlideThread.h"
#include "paint/Dib.h"
#include "tile/TileTimers.h"
#include "tile/XNBItem.h"
#include "window/LayerdWindow.h"
#include "window/XWindow.h"

namespace {

// Measures the paging slide and the dragging of a tile on a real window filled with made-up tiles.
// BoxScene builds the window, box and tiles and takes them down again, while replaced clock, delay
// and timer functions keep waiting out of the figures. For the slide, TimedUpdate stands in for
// UpdateLayeredWindow and collects one duration per call in g_updates, which the case reads after
// each run. The drag case moves the real cursor and calls the page's handler directly, without
// posting mouse messages.
const int kViewW = 464, kViewH = 350;

void PumpAll() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

double NowMs() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

// Stands still except for the 1000 ms the slide case adds between the drag and the release, so the
// drag's speed does not depend on the machine.
DWORD g_now = 1000000;
DWORD WINAPI BenchClock() {
    return g_now;
}
void WINAPI NoDelay(DWORD) {}
// Hands the id back as if the timer had been set, so no tile timer fires in the middle of a
// measurement.
UINT_PTR WINAPI NoTimer(HWND, UINT_PTR id, UINT, TIMERPROC) {
    return id;
}
BOOL WINAPI NoKill(HWND, UINT_PTR) {
    return TRUE;
}

// The slide's UpdateLayeredWindow calls, each timed.
std::vector<double> g_updates;
BOOL WINAPI TimedUpdate(HWND hwnd, HDC screen, POINT* dest, SIZE* size, HDC src, POINT* at,
                        COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    const double start = NowMs();
    const BOOL ok = UpdateLayeredWindow(hwnd, screen, dest, size, src, at, key, blend, flags);
    // Appended in call order, which lets the slide case tell the first frame, at index 0, from the
    // steps after it.
    g_updates.push_back(NowMs() - start);
    return ok;
}

// A 48 x 48 icon with per-pixel alpha, drawn the way a program's icon is.
HBITMAP IconBitmap(int seed) {
    HBITMAP bmp = Create32BitDIB(48, 48);
    DIBSECTION ds = {};
    GetObjectW(bmp, sizeof(ds), &ds);
    DWORD* px = static_cast<DWORD*>(ds.dsBm.bmBits);
    for (int i = 0; i < 48 * 48; ++i) {
        const int x = i % 48, y = i / 48;
        // The opaque part runs from 4 to 43 both ways, 40 x 40 pixels. Alpha is only 0 or 255, and
        // clear pixels are wholly zero, so the colours are the same with or without
        // premultiplication.
        const bool inside = x > 3 && x < 44 && y > 3 && y < 44;
        const DWORD a = inside ? 255 : 0;
        // With seed 1, the pixel at x = 10, y = 10 gets red 37 + 30 = 67, green 50 and blue 160.
        px[i] =
            inside ? (a << 24) | ((seed * 37 + x * 3) % 256 << 16) | ((y * 5) % 256 << 8) | 160 : 0;
    }
    return bmp;
}

struct BoxScene {
    CXWindow* window = nullptr;
    CXFrame* root = nullptr;
    CXAppBox* box = nullptr;
    std::vector<CXNBItem*> tiles;
    HWND hwnd = nullptr;

    // Returns false when no window could be created; the destructor then still releases what was
    // made up to that point.
    bool Build(int count) {
        window = new CXWindow();
        window->AddRef();
        root = new CXFrame;
        box = new CXAppBox;
        box->AddRef();
        box->SetRect(20, 20, 20 + kViewW, 20 + kViewH);
        box->SetParent(root);
        for (int i = 0; i < count; ++i) {
            CXNBItem* tile = new CXNBItem;
            // The scene keeps its own reference to each tile, so the pointers in tiles stay valid
            // even after the grid has let the tiles go.
            tile->AddRef();
            tile->CreateParts();
            tile->SetData(i + 1);
            tile->SetTitle(L"Program " + std::to_wstring(i + 1));
            CZenpaImage* icon = new CZenpaImage;
            icon->SetBitmap(IconBitmap(i));
            tile->SetIcon(icon);
            box->AddItem(tile);
            tiles.push_back(tile);
        }
        window->SetRootFrame(root);
        RECT rc = {100, 100, 100 + kViewW + 40, 100 + kViewH + 40};
        hwnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        if (!hwnd) return false;
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        PumpAll();
        root->Layout();
        PumpAll();
        return true;
    }
    ~BoxScene() {
        // The grid gives up its tiles first, while the box and the window still exist; only then
        // does the scene drop its own references.
        if (box) box->GetGrid()->RemoveAllItems();
        for (CXNBItem* t : tiles) t->Release();
        if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
        if (box) box->Release();
        if (window) window->Release();
    }
};

// Keeps dispatching messages while the slide runs, waking at least every 5 ms, and gives up after
// 5 seconds so that a stuck slide cannot hang the bench. The unsigned subtraction stays right when
// the tick count wraps.
void PumpUntilStill(CXNBBox* grid) {
    const DWORD begin = GetTickCount();
    while (grid->IsSliding() && GetTickCount() - begin < 5000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        PumpAll();
    }
    PumpAll();
}

}  // namespace

QL_BENCH(appbox_slide_four_full_pages) {
    SetSlideClockFn(&BenchClock);
    SetSlideStepDelayFn(&NoDelay);
    SetTileTimerFns(&NoTimer, &NoKill);
    BoxScene scene;
    if (!scene.Build(60)) {
        report.figures.emplace_back("no window could be created (no display?)", -1);
        return;
    }
    CXNBBox* grid = scene.box->GetGrid();
    SetUpdateLayeredWindowFn(&TimedUpdate);
    double bestRelease = 1e300, bestStep = 1e300, sumStep = 0;
    int steps = 0;
    for (int run = 0; run < 10; ++run) {
        // A slow drag of 60 % of page 0, then the release.
        grid->SetPage(0);
        scene.root->Layout();
        PumpAll();
        // -464 * 6 / 10 is -278 in whole pixels, more than half of the page's width.
        grid->MoveTo(-kViewW * 6 / 10, 0);
        g_now += 1000;
        // Emptied just before the release, so that updates from the drag do not count as slide
        // frames.
        g_updates.clear();
        BOOL handled = FALSE;
        const double start = NowMs();
        grid->OnMessage(grid, WM_LBUTTONUP, 0, 0, &handled);
        const double release = NowMs() - start;
        // A run whose release started no slide, or showed no frame, has nothing to compare and is
        // left out.
        if (!grid->IsSliding() || g_updates.empty()) continue;
        bestRelease = std::min(bestRelease, release);
        PumpUntilStill(grid);
        // Starts at 1 because the first update happened inside the release and is already part of
        // that figure.
        for (size_t i = 1; i < g_updates.size(); ++i) {
            bestStep = std::min(bestStep, g_updates[i]);
            sumStep += g_updates[i];
            ++steps;
        }
    }
    SetUpdateLayeredWindowFn(nullptr);

    // The bare call: a prepared bitmap of the viewport's size.
    auto* bare = new CLayerdWindow();
    bare->AddRef();
    RECT rc = {120, 120, 120 + kViewW, 120 + kViewH};
    bare->Create(scene.hwnd, &rc, L"", WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    bare->SetRootFrame(nullptr);
    ShowWindow(bare->m_hWnd, SW_SHOWNOACTIVATE);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Four viewports wide, 1856 pixels, like a strip of four pages; the call below shows the
    // second one, from x = 464.
    HBITMAP bmp = Create32BitDIB(kViewW * 4, kViewH);
    HGDIOBJ old = SelectObject(mem, bmp);
    const double update = BenchBestMs(20, [&] {
        POINT dest = {120, 120}, src = {kViewW, 0};
        SIZE size = {kViewW, kViewH};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(bare->m_hWnd, nullptr, &dest, &size, mem, &src, 0, &blend, ULW_ALPHA);
    });
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    DestroyWindow(bare->m_hWnd);
    bare->Release();

    report.Time("release to first snapshot frame (best of 10)", bestRelease);
    report.Time("one slide step, best", bestStep);
    report.Time("one slide step, mean", steps ? sumStep / steps : 0);
    report.Time("UpdateLayeredWindow of a prepared 464x350 bitmap", update);
    report.Ratio("mean step / bare update", update > 0 && steps ? (sumStep / steps) / update : 0);
    report.Ratio("release / bare update", update > 0 ? bestRelease / update : 0);
    SetSlideClockFn(nullptr);
    SetSlideStepDelayFn(nullptr);
    SetTileTimerFns(nullptr, nullptr);
}

QL_BENCH(appbox_drag_move_over_a_full_page) {
    SetTileTimerFns(&NoTimer, &NoKill);
    BoxScene scene;
    if (!scene.Build(15)) {
        report.figures.emplace_back("no window could be created (no display?)", -1);
        return;
    }
    CXNBBox* grid = scene.box->GetGrid();
    CXNBPage* page = grid->GetPage(0);
    CXNBItem* dragged = scene.tiles[0];
    // A folder makes room at once: every move below reorders and relays out.
    dragged->SetFolder(true);
    // The middle of the first cell in screen coordinates: window at 100, box at 20, the grid's
    // margin of 5 and 15, then 43 and 45 into the cell, giving (168, 180).
    POINT screen = {100 + 20 + 5 + 43, 100 + 20 + 15 + 45};
    SetCursorPos(screen.x, screen.y);
    dragged->BeginDrag();
    // With cells 92 wide and 106 high, these are column 3 of row 1 at (444, 286) and column 1 of
    // row 2 at (260, 392), counted from 0.
    const POINT cells[2] = {{100 + 20 + 5 + 92 * 3 + 43, 100 + 20 + 15 + 106 + 45},
                            {100 + 20 + 5 + 92 * 1 + 43, 100 + 20 + 15 + 2 * 106 + 45}};
    int flip = 0;
    double sum = 0;
    int runs = 0;
    const double best = BenchBestMs(50, [&] {
        // Alternates between the two cells; staying on one would leave nothing to reorder from the
        // second call on.
        const POINT at = cells[flip++ % 2];
        SetCursorPos(at.x, at.y);
        const double start = NowMs();
        page->OnItemDragMove(dragged);
        sum += NowMs() - start;
        ++runs;
    });
    // And a move that reorders nothing: 14 tiles told to forget.
    const POINT empty = {100 + 20 + 2, 100 + 20 + 2};
    const double still = BenchBestMs(50, [&] {
        SetCursorPos(empty.x, empty.y);
        page->OnItemDragMove(dragged);
    });
    dragged->EndDrag();
    PumpAll();
    report.Time("drag move with reorder and relayout, best", best);
    report.Time("drag move with reorder and relayout, mean", runs ? sum / runs : 0);
    report.Time("drag move without reorder, best", still);
    SetTileTimerFns(nullptr, nullptr);
}
