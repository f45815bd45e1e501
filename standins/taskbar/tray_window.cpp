/*
 * Runs the taskbar window itself: creates it with its parts, places them, keeps an owned Start
 * button above it and answers the messages that move or restart it. Create builds everything and
 * reports an exit code; from then on WndProc finds the object through the window's user data and
 * passes messages to Handle, which leads to Layout, RaiseStartButton or MoveToEdge. tray_ doubles
 * as the sign that the window is live: it is null until creation returns and again after
 * WM_DESTROY. Create has to succeed before the caller enters its message loop, and WM_DESTROY ends
 * that loop.
 */
#include "tray_window.h"

#include "fake_taskbar_protocol.h"
#include "taskbar_geometry.h"
#include "tray_parts.h"

namespace {

const wchar_t kTrayClass[] = L"Shell_TrayWnd";
constexpr UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE;

// A null window is skipped, so Layout can pass the gauge or Start button without asking whether
// the options include one.
void MoveTo(HWND hwnd, const RECT& r) {
    if (hwnd)
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, kMoveFlags);
}

}  // namespace

TrayWindow::TrayWindow(const TaskbarOptions& options, bool smallIcons)
    : options_(options), smallIcons_(smallIcons) {}

// After a normal end WM_DESTROY has already cleared both handles; this serves the case where
// Create made a window and then failed.
TrayWindow::~TrayWindow() {
    if (gutter_) DestroyWindow(gutter_);
    if (tray_) DestroyWindow(tray_);
}

// A thickness given by switch holds for whichever edge is asked about; otherwise the default
// depends on the edge.
int TrayWindow::Thickness(TaskbarEdge edge) const {
    return options_.thickness > 0 ? options_.thickness
                                  : DefaultThickness(edge, smallIcons_, options_.look);
}

int TrayWindow::Create(HINSTANCE instance) {
    restartMessage_ = RegisterWindowMessageW(FAKE_TASKBAR_RESTART_MESSAGE);
    moveToEdgeMessage_ = RegisterWindowMessageW(FAKE_TASKBAR_MOVE_TO_EDGE_MESSAGE);

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(32, 36, 44));
    wc.lpszClassName = kTrayClass;
    if (!RegisterClassExW(&wc) || !RegisterTrayPartClasses(instance))
        return kFakeTaskbarExitCreateFailed;

    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    if (options_.gutter != GutterSide::None) {
        const RECT g = GutterRect(options_.gutter, w, h);
        gutter_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kGutterClass,
                                  L"", WS_POPUP, g.left, g.top, g.right - g.left, g.bottom - g.top,
                                  nullptr, nullptr, instance, nullptr);
        if (!gutter_) return kFakeTaskbarExitCreateFailed;
        ShowWindow(gutter_, SW_SHOWNA);
    }

    // Topmost and created after Wine's own hidden taskbar, so FindWindow
    // meets this one first.
    const RECT t =
        TaskbarRectOnEdge(options_.edge, Thickness(options_.edge), w, h, options_.gutter);
    tray_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTrayClass, L"",
                            WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, t.left, t.top,
                            t.right - t.left, t.bottom - t.top, nullptr, nullptr, instance, this);
    if (!tray_ || !CreateParts(instance)) return kFakeTaskbarExitCreateFailed;
    // The first layout has to be asked for: the parts are created with no size, and messages sent
    // while the window was being created went to the default procedure because tray_ was still
    // null.
    Layout();
    ShowWindow(tray_, SW_SHOWNA);
    // The owned button is a pop-up created without WS_VISIBLE, unlike the child parts, so it needs
    // showing on its own.
    if (options_.startButton == StartButtonStyle::Owned) ShowWindow(start_, SW_SHOWNA);
    RaiseStartButton();
    if (options_.startButton == StartButtonStyle::Owned)
        SetTimer(tray_, FAKE_TASKBAR_ZORDER_TIMER, FAKE_TASKBAR_ZORDER_PERIOD_MS, nullptr);

    // Programs look the taskbar up by class name and take the first match. One more raise to the
    // top is tried; if another window still comes first, Create fails.
    if (!IsFoundFirst()) {
        SetWindowPos(tray_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (!IsFoundFirst()) return kFakeTaskbarExitNotFoundFirst;
    }

    // Every Explorer start tells the programs with tray icons or taskbar
    // buttons to set them up again.
    SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    return kFakeTaskbarExitOk;
}

bool TrayWindow::CreateParts(HINSTANCE instance) {
    const DWORD childStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (options_.startButton == StartButtonStyle::Child) {
        start_ = CreateWindowExW(0, L"Button", L"Start", childStyle | BS_PUSHBUTTON, 0, 0, 0, 0,
                                 tray_, nullptr, instance, nullptr);
    } else if (options_.startButton == StartButtonStyle::Owned) {
        // A pop-up owned by the taskbar: GetParent and GW_OWNER both give the
        // taskbar, and it sits above it in the Z order.
        start_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"Button", L"Start",
                                 WS_POPUP | BS_PUSHBUTTON, 0, 0, 0, 0, tray_, nullptr, instance,
                                 nullptr);
    }
    band_ = CreateWindowExW(0, kBandClass, L"", childStyle, 0, 0, 0, 0, tray_, nullptr, instance,
                            nullptr);
    // The list is a child of the band, not of the taskbar, so Layout never places it; the band
    // sizes it on its own WM_SIZE.
    HWND taskList = band_ ? CreateWindowExW(0, kTaskListClass, L"", childStyle, 0, 0, 0, 0, band_,
                                            nullptr, instance, nullptr)
                          : nullptr;
    if (options_.gauge) {
        gauge_ = CreateWindowExW(0, kGaugeClass, L"", childStyle, 0, 0, 0, 0, tray_, nullptr,
                                 instance, nullptr);
        if (!gauge_) return false;
    }
    notify_ = CreateWindowExW(0, kNotifyClass, L"", childStyle, 0, 0, 0, 0, tray_, nullptr,
                              instance, nullptr);
    const bool startOk = start_ || options_.startButton == StartButtonStyle::None;
    return startOk && band_ && taskList && notify_;
}

bool TrayWindow::IsFoundFirst() const {
    return FindWindowW(kTrayClass, nullptr) == tray_;
}

void TrayWindow::Layout() {
    // Moving the parts can send messages back to this window, and inLayout_ stops a nested layout.
    // band_ is still null while CreateParts is making the first windows.
    if (inLayout_ || !band_) return;
    inLayout_ = true;
    RECT client;
    GetClientRect(tray_, &client);
    // The same test of height against width as in LayoutTaskbar, so the length and the layout
    // agree on the orientation.
    const int startLength =
        StartButtonLength(options_.look, options_.startButton, client.bottom > client.right);
    const TaskbarLayout l =
        LayoutTaskbar(client.right, client.bottom, gauge_ != nullptr, startLength);
    // Children are placed in client coordinates, but an owned pop-up needs screen coordinates: on
    // a bar 40 high at the bottom of a 1024x768 screen, (0, 0, 54, 40) becomes (0, 728, 54, 768).
    RECT s = l.start;
    if (options_.startButton == StartButtonStyle::Owned)
        MapWindowPoints(tray_, HWND_DESKTOP, reinterpret_cast<POINT*>(&s), 2);
    MoveTo(start_, s);
    MoveTo(band_, l.band);
    MoveTo(gauge_, l.gauge);
    MoveTo(notify_, l.notify);
    inLayout_ = false;
    RaiseStartButton();
}

bool TrayWindow::IsStartButtonAboveTray() const {
    // GW_HWNDPREV steps to the next window above, so running out of windows means that the button
    // is not above the taskbar.
    for (HWND w = GetWindow(tray_, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (w == start_) return true;
    return false;
}

// Wine may put the owner above its owned Start button when the owner is
// restacked; Windows never does, and the launcher's lookup relies on it.
void TrayWindow::RaiseStartButton() {
    // inRaise_ is needed because restacking the taskbar sends it WM_WINDOWPOSCHANGED, whose
    // handler calls this method again.
    if (inRaise_ || options_.startButton != StartButtonStyle::Owned || !start_) return;
    if (IsStartButtonAboveTray()) return;
    inRaise_ = true;
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(start_, HWND_TOPMOST, 0, 0, 0, 0, flags);
    // Raising the owned window can bring the owner along; then the owner
    // goes right beneath it instead, which leaves every other window alone.
    if (!IsStartButtonAboveTray()) SetWindowPos(tray_, start_, 0, 0, 0, 0, flags);
    inRaise_ = false;
}

// The new edge is stored so that options() hands it to a restarted process. Thickness is asked for
// the new edge, as the default can change, for example from 40 at the bottom to 62 on the left.
// The move itself brings on the layout through WM_WINDOWPOSCHANGED.
void TrayWindow::MoveToEdge(TaskbarEdge edge) {
    options_.edge = edge;
    const RECT t = TaskbarRectOnEdge(edge, Thickness(edge), GetSystemMetrics(SM_CXSCREEN),
                                     GetSystemMetrics(SM_CYSCREEN), options_.gutter);
    MoveTo(tray_, t);
}

LRESULT CALLBACK TrayWindow::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        // Create passes the object as the last argument of CreateWindowExW. Storing it this early
        // lets the WM_NCCALCSIZE sent during creation find the look; messages that come sooner
        // find null and get default handling.
        auto* self = static_cast<TrayWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TrayWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // The client area is worked out while the window is being created too.
    if (self && msg == WM_NCCALCSIZE && self->options_.look == TaskbarLook::XP) {
        // Both forms of the message carry the proposed window rectangle in and take the client
        // rectangle out in the same place.
        RECT* r =
            wp ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : reinterpret_cast<RECT*>(lp);
        *r = ClientAreaOf(*r, self->options_.look, GetSystemMetrics(SM_CXSCREEN),
                          GetSystemMetrics(SM_CYSCREEN));
        return 0;
    }
    // Handle uses tray_ as its window, so messages from before it is set or after WM_DESTROY has
    // cleared it go to the default procedure with hwnd instead.
    if (!self || !self->tray_) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->Handle(msg, wp, lp);
}

void TrayWindow::PaintFrame() {
    HDC dc = GetWindowDC(tray_);
    if (!dc) return;
    RECT window, client;
    GetWindowRect(tray_, &window);
    GetClientRect(tray_, &client);
    MapWindowPoints(tray_, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    // A window DC has its origin at the window's corner. The client rectangle is shifted first,
    // because shifting the window rectangle sets its left and top to 0 and loses the offset.
    OffsetRect(&client, -window.left, -window.top);
    OffsetRect(&window, -window.left, -window.top);
    // With the client area cut out, the fill reaches just the frame: for a bar 30 high at the
    // bottom, rows 0 to 2.
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    HBRUSH brush = CreateSolidBrush(RGB(86, 120, 196));
    FillRect(dc, &window, brush);
    DeleteObject(brush);
    ReleaseDC(tray_, dc);
}

LRESULT TrayWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE:
            // The size in lParam is not trusted: WM_SIZE (0, 0) is the
            // request to lay out again.
            Layout();
            return 0;
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
            // Both flags together mean that neither place nor size changed. A move alone needs a
            // layout too, since an owned button stands in screen coordinates. The default
            // procedure, which would turn this message into WM_SIZE, is not called, so Layout is
            // called here.
            if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
                Layout();
            else
                RaiseStartButton();
            return 0;
        }
        case WM_TIMER:
            if (wp == FAKE_TASKBAR_ZORDER_TIMER) RaiseStartButton();
            return 0;
        case WM_NCPAINT:
            if (options_.look != TaskbarLook::XP) break;
            PaintFrame();
            return 0;
        case WM_CLOSE:
            DestroyWindow(tray_);
            return 0;
        case WM_DESTROY:
            // The gutter is neither a child of the taskbar nor owned by it, so it would outlast
            // it; the parts go with the taskbar, and their handles are just cleared.
            if (gutter_) DestroyWindow(gutter_);
            gutter_ = nullptr;
            start_ = band_ = notify_ = gauge_ = nullptr;
            tray_ = nullptr;
            PostQuitMessage(0);
            return 0;
    }
    // Registration gives 0 on failure, which is also WM_NULL; the second test keeps a plain
    // WM_NULL from counting as a restart. The flag outlives the window, and the caller reads it
    // after its message loop.
    if (msg == restartMessage_ && restartMessage_) {
        restartRequested_ = true;
        DestroyWindow(tray_);
        return 0;
    }
    if (msg == moveToEdgeMessage_ && moveToEdgeMessage_) {
        // 1 to 4 are the numbers of TaskbarEdge, so 3 moves the bar to the right. Other values are
        // ignored; stored as an edge, they would index past the names in FormatTaskbarOptions.
        if (wp >= 1 && wp <= 4) MoveToEdge(static_cast<TaskbarEdge>(wp));
        return 0;
    }
    return DefWindowProcW(tray_, msg, wp, lp);
}
