// Opening a skinned pop-up menu of 12 rows: from the call of TrackPopup to
// the window's first UpdateLayeredWindow done, against one UpdateLayeredWindow
// of a prepared bitmap of the same size.
#include <string>

#include "Bench.h"
#include "draw/ZenpaImage.h"
#include "menu/XNBMenu.h"
#include "paint/Dib.h"

namespace {

LARGE_INTEGER g_painted;
// Cleared before each run. Until it is set, g_painted still holds the time of an earlier run.
bool g_seenPaint = false;
// Set just before TrackPopup and cleared right after it, so the hook and the timer callback ignore
// anything outside that span.
CXNBMenu* g_menu = nullptr;  // the menu being opened

// Puts the menu on the screen, notes when that was done and asks the menu
// to close.
BOOL WINAPI TimedUpdate(HWND hWnd, HDC screen, POINT* dest, SIZE* size, HDC src, POINT* at,
                        COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    // The window is updated first and the clock read afterwards, so the update is part of the
    // measured time.
    const BOOL ok = ::UpdateLayeredWindow(hWnd, screen, dest, size, src, at, key, blend, flags);
    if (!g_seenPaint && g_menu && hWnd == g_menu->m_hWnd) {
        QueryPerformanceCounter(&g_painted);
        g_seenPaint = true;
        // Posting lets the current paint return before the menu acts on the request.
        PostMessageW(hWnd, CXNBMenu::kCloseMessage, 0, 0);
    }
    return ok;
}

// An image over a 32-bit bitmap of one colour with the given alpha.
CZenpaImage* SolidImage(int w, int h, BYTE r, BYTE g, BYTE b, BYTE a, int drawType) {
    HBITMAP bitmap = Create32BitDIB(w, h);
    DIBSECTION dib = {};
    // A DIB section query also returns the address of the pixels, which are then written directly.
    GetObjectW(bitmap, sizeof dib, &dib);
    auto* bits = static_cast<DWORD*>(dib.dsBm.bmBits);
    // Colours are stored multiplied by alpha, as alpha blending in GDI expects. The background's
    // red of 250 at alpha 240 becomes 250 * 240 / 255 = 235 in whole numbers.
    const DWORD pixel =
        DWORD(a) << 24 | DWORD(r * a / 255) << 16 | DWORD(g * a / 255) << 8 | DWORD(b * a / 255);
    // Rows of 32-bit pixels need no padding, so the bitmap can be filled as one run of w * h
    // values.
    for (int i = 0; i < w * h; ++i) bits[i] = pixel;
    auto* image = new CZenpaImage();
    image->SetBitmap(bitmap);
    image->SetDrawType(drawType);
    // Leaves a border of 6 pixels on each side: an image of 40 x 40 gets the inner rectangle 6, 6,
    // 34, 34. Width and height must exceed 12 for anything to remain inside.
    if (drawType == CZenpaImage::kNineGrid) image->SetTileRect(6, 6, w - 6, h - 6);
    return image;
}

// Made once and shared by the menus of all runs, so making the images is never timed. The smart
// pointers release them when the bench returns.
struct Skin {
    wl::CComPtr<CZenpaImage> background{SolidImage(40, 40, 250, 250, 252, 240, 2)};
    wl::CComPtr<CZenpaImage> highlight{SolidImage(20, 20, 220, 236, 252, 255, 2)};
    wl::CComPtr<CZenpaImage> icon{SolidImage(16, 16, 62, 160, 248, 255, 0)};
};

// The menu comes back with one reference, which the caller has to release.
CXNBMenu* NewMenu(const Skin& skin) {
    auto* menu = new CXNBMenu();
    menu->AddRef();
    menu->SetBkImage(skin.background);
    menu->SetItemBkImage(skin.highlight);
    // Ids run from 10001 to 10012. The third value is false for row 6 alone, and rows 1, 4, 7 and
    // 10 carry the icon, so the menu mixes several kinds of row.
    for (int i = 0; i < 12; ++i)
        menu->AddItem({10001 + i, L"Menu row number " + std::to_wstring(i + 1), i != 5,
                       i % 3 == 0 ? skin.icon : wl::CComPtr<CZenpaImage>()});
    return menu;
}

// Closes a menu that was never painted, so that the run cannot hang.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) {
    // Once painted, the menu already has a close request waiting, so only an unpainted one needs
    // this.
    if (g_menu && !g_seenPaint) g_menu->CloseMenu();
}

void PumpAll() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

}  // namespace

QL_BENCH(menu_open_12_rows) {
    RECT ownerRect = {0, 0, 200, 100};
    auto* owner = new CLayerdWindow();
    owner->AddRef();
    HWND ownerWnd = owner->Create(nullptr, &ownerRect, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    if (!ownerWnd) {
        report.figures.emplace_back("no window could be created (no display?)", -1);
        owner->Release();
        return;
    }
    ShowWindow(ownerWnd, SW_SHOWNOACTIVATE);
    PumpAll();
    Skin skin;
    SIZE menuSize = {0, 0};
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);

    SetUpdateLayeredWindowFn(&TimedUpdate);
    double best = 1e300;
    // A fresh menu each time, so no run profits from a window that an earlier one built.
    for (int run = 0; run < 20; ++run) {
        CXNBMenu* menu = NewMenu(skin);
        // Measured before the clock starts. The rows are the same in every run, so the last size
        // also serves for the plain window below.
        menuSize = menu->CalcMenuSize();
        g_seenPaint = false;
        g_menu = menu;
        const UINT_PTR timer = SetTimer(nullptr, 0, 3000, &GiveUp);
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        // Control comes back once the menu has closed, through the hook's request or, after three
        // seconds, through the timer.
        menu->TrackPopup(ownerWnd, 300, 200);
        KillTimer(nullptr, timer);
        g_menu = nullptr;
        // Leftover messages are dispatched while the menu is still referenced, before its Release
        // below.
        PumpAll();
        if (g_seenPaint) {
            const double ms =
                double(g_painted.QuadPart - start.QuadPart) * 1000.0 / double(freq.QuadPart);
            if (ms < best) best = ms;
        }
        menu->Release();
    }
    // Back to the default before the comparison.
    SetUpdateLayeredWindowFn(nullptr);

    // The same size through a bare layered window.
    RECT rc = {300, 200, 300 + menuSize.cx, 200 + menuSize.cy};
    // STATIC is a class the system provides, so no window class has to be registered for the plain
    // window.
    HWND bare =
        CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, rc.left, rc.top,
                        menuSize.cx, menuSize.cy, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(bare, SW_SHOWNOACTIVATE);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = Create32BitDIB(menuSize.cx, menuSize.cy);
    HGDIOBJ old = SelectObject(mem, bmp);
    // The bitmap is ready beforehand, so this times the update alone, at the menu's size and
    // position.
    const double update = BenchBestMs(20, [&] {
        POINT dest = {rc.left, rc.top}, src = {0, 0};
        SIZE size = menuSize;
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(bare, screen, &dest, &size, mem, &src, 0, &blend, ULW_ALPHA);
    });
    // The old bitmap is selected back first, since GDI does not delete one that is still in a DC.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    DestroyWindow(bare);

    // The size is carried by the label. The 0 is only a filler for the figure.
    report.figures.emplace_back(
        "menu size " + std::to_string(menuSize.cx) + " x " + std::to_string(menuSize.cy), 0);
    // Still 1e300 if no run saw a paint, and then the time and ratio would mean nothing.
    if (best < 1e300) {
        report.Time("TrackPopup call to the menu painted", best);
        report.Time("UpdateLayeredWindow of a prepared bitmap", update);
        // With 6 ms for the opening and 2 ms for the plain update the ratio is 3. A zero update
        // time gives 0 instead of a division by zero.
        report.Ratio("menu opening / bare update", update > 0 ? best / update : 0);
    } else {
        report.figures.emplace_back("the menu was never painted", -1);
    }
    DestroyWindow(ownerWnd);
    owner->Release();
}
