// What the app page's end-to-end cases do as a user and as a peer: mouse
// input through the system, the tiles' places from the skin, the panel's
// pixels, and the user's list read and written through DUZavuSeed.exe.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace apppage {

// Mouse input through SendInput (absolute, rounded up from pixels).
bool MouseTo(int x, int y, DWORD flags = 0);
bool Click(POINT pt);
// Moves from `from` to `to` in steps, a few milliseconds apart.
void MoveInSteps(POINT from, POINT to, int steps);
bool Wheel(POINT pt, int delta);
// The way a user's mouse comes onto a window: along its diagonal from above
// its left corner to its middle, then a click there.
bool ClickWindowAsAUser(HWND hwnd);

// The panel's "Container" as the default skin places it in the panel.
RECT ContainerRect();
// The screen point of the middle of cell k of the shown page: cells at
// x = 5 + 92c, y = 15 + 106r in the container, 86 x 90 each.
POINT TileCentre(HWND panel, int k);
RECT TileRect(HWND panel, int k);

// What the screen shows of the window, as 0xAARRGGBB rows.
std::vector<DWORD> Capture(HWND hwnd, int* width);
// Pixels of the rect (window coordinates) that differ between two captures.
int ChangedPixels(const std::vector<DWORD>& a, const std::vector<DWORD>& b, int width,
                  const RECT& rect);

// One record of the printed list.
struct ListEntry {
    std::string kind;  // item, folder, child
    int index;
    DWORD id;
    std::wstring name, path, arguments;
    int children;
};
std::vector<ListEntry> ParseList(const std::string& utf8);
// Top-level names in order, a folder as "name[child, child]".
std::wstring Describe(const std::vector<ListEntry>& list);

// The visible top-level window of the class and process, or null.
HWND VisibleWindowOf(const wchar_t* className, DWORD pid);

}  // namespace apppage
