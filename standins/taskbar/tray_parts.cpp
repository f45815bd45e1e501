/*
 * Registers the window classes of the taskbar's parts and paints their windows. A table gives each
 * class its colour and label, and a template makes one window procedure per row, all of which end
 * in PartProc. Painting fills the client area and centres the label if the row has one. Apart from
 * that, a window that holds a task list resizes it to its own client area.
 */
#include "tray_parts.h"

const wchar_t kBandClass[] = L"ReBarWindow32";
const wchar_t kTaskListClass[] = L"MSTaskSwWClass";
const wchar_t kNotifyClass[] = L"TrayNotifyWnd";
const wchar_t kGaugeClass[] = L"PwrMgrTrayGaugeWindow";
const wchar_t kGutterClass[] = L"ImmersiveGutter";

namespace {

struct PartStyle {
    const wchar_t* className;
    COLORREF colour;
    const wchar_t* label;
};

const PartStyle kParts[] = {
    {kBandClass, RGB(52, 60, 72), L""},        {kTaskListClass, RGB(64, 74, 88), L"Tasks"},
    {kNotifyClass, RGB(40, 46, 56), L"12:00"}, {kGaugeClass, RGB(46, 84, 62), L"Power"},
    {kGutterClass, RGB(24, 28, 34), L""},
};

void Paint(HWND hwnd, const PartStyle& style) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH brush = CreateSolidBrush(style.colour);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    if (style.label[0]) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(230, 234, 240));
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextW(dc, style.label, -1, &rc,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
}

LRESULT PartProc(const PartStyle& style, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Reports the background as erased, since Paint covers the whole client area anyway;
            // erasing first would add flicker.
            return 1;
        case WM_PAINT:
            Paint(hwnd, style);
            return 0;
        case WM_SIZE:
            // The band keeps its task list filling it wherever it is put,
            // by Explorer or by anyone else.
            if (HWND list = FindWindowExW(hwnd, nullptr, kTaskListClass, nullptr)) {
                RECT rc;
                // A client rectangle starts at (0, 0), so right and bottom serve as width and
                // height below.
                GetClientRect(hwnd, &rc);
                SetWindowPos(list, nullptr, 0, 0, rc.right, rc.bottom,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// One procedure per class, so each knows its style without window data.
template <size_t I>
LRESULT CALLBACK PartProcAt(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return PartProc(kParts[I], hwnd, msg, wp, lp);
}

// Entry i must be PartProcAt<i>: registration pairs it with the class name in row i, and a swapped
// entry would paint one class with another's colour and label. The assertion compares the counts,
// not the order.
const WNDPROC kProcs[] = {PartProcAt<0>, PartProcAt<1>, PartProcAt<2>, PartProcAt<3>,
                          PartProcAt<4>};
static_assert(sizeof(kProcs) / sizeof(kProcs[0]) == sizeof(kParts) / sizeof(kParts[0]),
              "one procedure per part");

}  // namespace

bool RegisterTrayPartClasses(HINSTANCE instance) {
    for (size_t i = 0; i < sizeof(kParts) / sizeof(kParts[0]); ++i) {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = kProcs[i];
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kParts[i].className;
        if (!RegisterClassExW(&wc)) return false;
    }
    return true;
}
