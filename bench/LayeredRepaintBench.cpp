// Rendering of a layered 800 x 600 window holding 1,000 frames: from the
// invalidation to UpdateLayeredWindow done, against one UpdateLayeredWindow
// of a prepared bitmap of the same size.
#include "Bench.h"
#include "frame/XFrame.h"
#include "paint/PaintTree.h"
#include "window/LayerdWindow.h"

namespace {

// A cell painted with GDI, as skin parts and texts are.
class FilledFrame : public CXFrame {
public:
    explicit FilledFrame(COLORREF color) : m_color(color) {}
    HRESULT Paint(HDC hdc, int l, int t, int r, int b) override {
        RECT rc = {l, t, r, b};
        HBRUSH brush = CreateSolidBrush(m_color);
        FillRect(hdc, &rc, brush);
        DeleteObject(brush);
        return 0;
    }

private:
    COLORREF m_color;
};

void PumpAll() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

}  // namespace

QL_BENCH(layered_repaint_800x600_1000_frames) {
    auto* window = new CLayerdWindow();
    window->AddRef();
    CXFrame* root = new FilledFrame(RGB(240, 240, 240));
    window->SetRootFrame(root);
    // 40 columns of 25 rows of 20 x 24 cells: 1,000 frames.
    for (int i = 0; i < 1000; ++i) {
        CXFrame* cell = new FilledFrame(RGB(i % 256, (i * 7) % 256, 128));
        const int x = (i % 40) * 20, y = (i / 40) * 24;
        cell->SetRect(x, y, x + 18, y + 22);
        root->AppendFrame(cell);
    }
    RECT rc = {0, 0, 800, 600};
    HWND hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    if (!hWnd) {
        report.figures.emplace_back("no window could be created (no display?)", -1);
        window->Release();
        return;
    }
    ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    PumpAll();

    const double repaint = BenchBestMs(20, [&] {
        window->Invalidate(0, 0, 800, 600);
        PumpAll();  // the one posted repaint renders and updates the window
    });

    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = Create32BitDIB(800, 600);
    HGDIOBJ old = SelectObject(mem, bmp);
    const double update = BenchBestMs(20, [&] {
        POINT dest = {0, 0}, src = {0, 0};
        SIZE size = {800, 600};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(hWnd, screen, &dest, &size, mem, &src, 0, &blend, ULW_ALPHA);
    });
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);

    report.Time("invalidate to UpdateLayeredWindow done", repaint);
    report.Time("UpdateLayeredWindow of a prepared bitmap", update);
    report.Ratio("rendering / bare update", update > 0 ? repaint / update : 0);
    DestroyWindow(hWnd);
    window->Release();
}
