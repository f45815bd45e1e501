/*
 * Drives the desktop for the tests as a user would, and reads back what the screen and the printed
 * list show. Click, MoveInSteps and ClickWindowAsAUser send their input through MouseTo, with
 * short sleeps between events. TileRect adds the panel's current position to the rectangle
 * ContainerRect reads from the skin, so its result goes stale once the panel moves. Capture and
 * ChangedPixels work as a pair on window coordinates, and Describe turns ParseList's records into
 * one comparable string.
 */
#include "AppPageDriver.h"

#include <cstdio>
#include <cstdlib>

#include "AppPathsScope.h"
#include "TestFolder.h"

namespace apppage {

bool MouseTo(int x, int y, DWORD flags) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // Windows scales absolute coordinates back down with truncation, so rounding up is what
    // returns the same pixel. With w = 1920, x = 100 gives 3414, which maps back to 100; 3413
    // would land on 99.
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return SendInput(1, &in, sizeof(in)) == 1;
}

bool Click(POINT pt) {
    // Starting 30 pixels off makes the arrival at the point a real movement. The result says only
    // that the input was accepted, not that a window reacted.
    bool ok = MouseTo(pt.x + 30, pt.y + 30);
    Sleep(30);
    // The call stands left of && so that it runs even after a failure; otherwise a button could
    // stay pressed.
    ok = MouseTo(pt.x, pt.y) && ok;
    Sleep(60);
    ok = MouseTo(pt.x, pt.y, MOUSEEVENTF_LEFTDOWN) && ok;
    Sleep(60);
    ok = MouseTo(pt.x, pt.y, MOUSEEVENTF_LEFTUP) && ok;
    Sleep(60);
    return ok;
}

void MoveInSteps(POINT from, POINT to, int steps) {
    // Starts at 1 because the pointer is expected at `from` already; the last step lands exactly
    // on `to`. No button flags are sent, so a button held by the caller stays down and the moves
    // become a drag.
    for (int i = 1; i <= steps; ++i) {
        MouseTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        Sleep(15);
    }
}

bool Wheel(POINT pt, int delta) {
    // The wheel event carries no position of its own, so the pointer has to be over the target
    // first.
    MouseTo(pt.x, pt.y);
    Sleep(50);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.mouseData = static_cast<DWORD>(delta);
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    return SendInput(1, &in, sizeof(in)) == 1;
}

bool ClickWindowAsAUser(HWND hwnd) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    const POINT middle = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    bool ok = true;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        // Runs from 8 pixels outside the corner (i = 0) to exactly the middle (i = 24).
        const int x = rc.left - 8 + (middle.x - rc.left + 8) * i / steps;
        const int y = rc.top - 8 + (middle.y - rc.top + 8) * i / steps;
        ok = MouseTo(x, y) && ok;
        Sleep(10);
    }
    Sleep(30);
    ok = MouseTo(middle.x, middle.y, MOUSEEVENTF_LEFTDOWN) && ok;
    Sleep(30);
    ok = MouseTo(middle.x, middle.y, MOUSEEVENTF_LEFTUP) && ok;
    Sleep(30);
    return ok;
}

RECT ContainerRect() {
    const std::string xml = ReadFileBytes(BuildPath(QL_SKIN_SOURCE_DIR) + L"\\MainWnd.xml");
    RECT rc = {0, 0, 0, 0};
    const size_t at = xml.find("Name=\"Container\"");
    if (at == std::string::npos) return rc;
    // Takes the first Rect after the name, so the skin must write Name before Rect in that
    // element. Any failed lookup or parse leaves the rectangle all zero.
    const size_t r = xml.find("Rect=\"", at);
    if (r == std::string::npos) return rc;
    int l = 0, t = 0, right = 0, b = 0;
    if (sscanf(xml.c_str() + r + 6, "%d,%d,%d,%d", &l, &t, &right, &b) == 4) rc = {l, t, right, b};
    return rc;
}

RECT TileRect(HWND panel, int k) {
    RECT p = {};
    GetWindowRect(panel, &p);
    const RECT c = ContainerRect();
    // Five cells to a row: k = 7 is column 2, row 1, so 189 right of and 121 below the container's
    // corner.
    const int x = p.left + c.left + 5 + 92 * (k % 5), y = p.top + c.top + 15 + 106 * (k / 5);
    return RECT{x, y, x + 86, y + 90};
}

POINT TileCentre(HWND panel, int k) {
    const RECT t = TileRect(panel, k);
    return POINT{t.left + 43, t.top + 45};
}

std::vector<DWORD> Capture(HWND hwnd, int* width) {
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    std::vector<DWORD> pixels;
    if (w <= 0 || h <= 0) return pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height makes the rows run top-down, so pixel (x, y) is at y * w + x, as
    // ChangedPixels expects.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    // From the screen: a window of another process does not paint into a
    // context of this one (PrintWindow gives nothing here).
    HDC screen = GetDC(nullptr);
    BitBlt(dc, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    // GDI may batch the blit; it must be finished before the bits are read directly. The copy also
    // has to come before DeleteObject, which frees them.
    GdiFlush();
    pixels.assign(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + size_t(w) * h);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
    if (width) *width = w;
    return pixels;
}

int ChangedPixels(const std::vector<DWORD>& a, const std::vector<DWORD>& b, int width,
                  const RECT& rect) {
    int changed = 0;
    // -1 marks captures that cannot be compared, for example after a resize, and stays distinct
    // from 0, no change.
    if (a.size() != b.size() || width <= 0) return -1;
    const int height = static_cast<int>(a.size()) / width;
    for (int y = rect.top; y < rect.bottom && y < height; ++y)
        for (int x = rect.left; x < rect.right && x < width; ++x)
            if (y >= 0 && x >= 0 && a[size_t(y) * width + x] != b[size_t(y) * width + x]) ++changed;
    return changed;
}

namespace {

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    // UTF-16 never needs more units than UTF-8 has bytes, so this size suffices and the resize
    // trims the rest.
    std::wstring out(utf8.size(), L'\0');
    out.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                                       static_cast<int>(utf8.size()), &out[0],
                                                       static_cast<int>(out.size()))));
    return out;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t tab = line.find('\t', from);
        // Empty fields are kept, so n tabs always give n + 1 fields and ParseList can rely on
        // positions.
        out.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) break;
        from = tab + 1;
    }
    return out;
}

}  // namespace

std::vector<ListEntry> ParseList(const std::string& utf8) {
    std::vector<ListEntry> out;
    size_t from = 0;
    while (from < utf8.size()) {
        size_t end = utf8.find('\n', from);
        if (end == std::string::npos) end = utf8.size();
        std::string line = utf8.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> f = Fields(line);
        // Drops blank and short lines. The fifth field is a child count for a folder and a path
        // otherwise.
        if (f.size() < 5) continue;
        ListEntry e = {f[0],
                       atoi(f[1].c_str()),
                       static_cast<DWORD>(strtoul(f[2].c_str(), nullptr, 10)),
                       Wide(f[3]),
                       L"",
                       L"",
                       0};
        if (e.kind == "folder") {
            e.children = atoi(f[4].c_str());
        } else if (f.size() >= 6) {
            e.path = Wide(f[4]);
            e.arguments = Wide(f[5]);
        }
        out.push_back(e);
    }
    return out;
}

std::wstring Describe(const std::vector<ListEntry>& list) {
    std::wstring out;
    bool inFolder = false;
    for (const ListEntry& e : list) {
        // The first child opens the bracket, and the next other entry or the end closes it: folder
        // A, children B and C, item D give "A[B, C] D". A folder without children reads like an
        // item.
        if (e.kind == "child") {
            out += (inFolder ? L", " : L"[") + e.name;
            inFolder = true;
            continue;
        }
        if (inFolder) out += L"]";
        inFolder = false;
        if (!out.empty()) out += L" ";
        out += e.name;
    }
    if (inFolder) out += L"]";
    return out;
}

HWND VisibleWindowOf(const wchar_t* className, DWORD pid) {
    HWND hwnd = nullptr;
    // Passing the last window back in continues the search behind it, so hidden windows and those
    // of other processes sharing the class are skipped.
    while ((hwnd = FindWindowExW(nullptr, hwnd, className, nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == pid && IsWindowVisible(hwnd)) return hwnd;
    }
    return nullptr;
}

}  // namespace apppage
