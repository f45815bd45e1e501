// The zoom-and-fade pop-up over a layered window of the folder window's
// size (300 x 440, 90 frames): the snapshot, the 15-frame opening and the
// closing with their 15 ms pauses (nominal 15 x 15 ms; the UI thread is
// blocked meanwhile), the frames' drawing alone, and one UpdateLayeredWindow
// of the window's size in the same run.
#include "Bench.h"
#include "animation/AnimateWnd.h"
#include "animation/AnimateWndRegistry.h"
#include "frame/XFrame.h"
#include "paint/Dib.h"
#include "window/LayerdWindow.h"

namespace {

// Times the pop-up's opening and closing over a window built from solid-colour frames, so that
// painting the content costs little. The window and its 90 tiles are made once; the open and close
// lambdas then replay the same two animations for each measurement. The opening runs a second time
// with the pause function replaced by NoPause, which leaves the drawing alone. A bare
// UpdateLayeredWindow of the same size gives the yardstick.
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

void NoPause(DWORD) {}

void PumpAll() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

}  // namespace

QL_BENCH(animate_wnd_zoom_300x440) {
    const int W = 300, H = 440, X = 400, Y = 200;
    auto* window = new CLayerdWindow();
    window->AddRef();
    CXFrame* root = new FilledFrame(RGB(250, 250, 250));
    window->SetRootFrame(root);
    for (int i = 0; i < 90; ++i) {
        // The last tile, i = 89, gets RGB(178, 100, 22), so no channel leaves 0 to 255.
        CXFrame* tile = new FilledFrame(RGB(i * 2, 100, 200 - i * 2));
        // Three columns by thirty rows: tile 89 sits at x = 200, y = 388 and ends at 286, 398,
        // inside the 300 x 440 window.
        const int x = 10 + (i % 3) * 95, y = 40 + (i / 3) * 12;
        tile->SetRect(x, y, x + 86, y + 10);
        root->AppendFrame(tile);
    }
    RECT rc = {X, Y, X + W, Y + H};
    HWND hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    CAnimateWnd* popup = hWnd ? GetAnimateWndRegistry().GetAnimateWnd(hWnd) : nullptr;
    if (!popup) {
        report.figures.emplace_back("no window could be created (no display?)", -1);
        window->Release();
        return;
    }
    ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    PumpAll();

    // The zoom's point of origin, (550, 420), is the window's middle in screen coordinates.
    const int cx = X + W / 2, cy = Y + H / 2;
    auto open = [&] {
        window->SetAlpha(1);
        CLayerdWindow::RepaintLayered(window);
        popup->BeginSnapshot(window, 0);
        // Grows from an empty rectangle at the middle with alpha 0 to the window's full rectangle
        // with alpha 255; close runs the same way back, starting at 245.
        popup->Animate(cx, cy, 0, 0, 0, 0, 0, X, Y, 0, 0, W, H, 255);
    };
    auto close = [&] {
        popup->BeginSnapshot(window, 245);
        popup->Animate(X, Y, 0, 0, W, H, 245, cx, cy, 0, 0, 0, 0, 0);
        window->SetAlpha(255);
    };
    const double snapshot = BenchBestMs(10, [&] { popup->BeginSnapshot(window, 255); });
    const double opening = BenchBestMs(5, open);
    const double closing = BenchBestMs(5, close);
    SetAnimateSleepFn(&NoPause);
    const double drawing = BenchBestMs(10, open);
    SetAnimateSleepFn(nullptr);

    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = Create32BitDIB(W, H);
    HGDIOBJ old = SelectObject(mem, bmp);
    const double update = BenchBestMs(20, [&] {
        POINT dest = {X, Y}, src = {0, 0};
        SIZE size = {W, H};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(hWnd, screen, &dest, &size, mem, &src, 0, &blend, ULW_ALPHA);
    });
    // The bitmap has to leave the DC first, since GDI does not delete a bitmap that is still
    // selected.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);

    report.Time("snapshot (PrintWindow and first update)", snapshot);
    report.Time("opening: snapshot and 15 frames with pauses", opening);
    report.Time("closing: snapshot and 15 frames with pauses", closing);
    // A computed figure, printed beside the measured ones to show how much of them is waiting.
    report.Time("nominal pauses 15 x 15 ms", 225.0);
    report.Time("opening without pauses (drawing only)", drawing);
    report.Time("UpdateLayeredWindow of the window's size", update);
    DestroyWindow(hWnd);
    window->Release();
}
