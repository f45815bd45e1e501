// Records what each UpdateLayeredWindow call put on the screen, with a copy
// of the image's pixels (set with SetUpdateLayeredWindowFn).
#pragma once
#include <windows.h>

#include <vector>

struct LayeredCall {
    HWND hwnd;
    POINT dest;
    SIZE size;
    BLENDFUNCTION blend;
    DWORD flags;
    // Stays empty when the source bitmap could not be read.
    std::vector<DWORD> pixels;  // BGRA, top row first
    // Gives 0 past the end of the copy. The check covers the total index, so x must stay below the
    // width: at width 200, (205, 0) would read (5, 1).
    DWORD Pixel(int x, int y) const {
        const size_t at = static_cast<size_t>(y) * size.cx + x;
        return at < pixels.size() ? pixels[at] : 0;
    }
};

// One list for the whole process; nothing here empties it, so a test must clear earlier calls
// itself.
inline std::vector<LayeredCall>& LayeredCalls() {
    static std::vector<LayeredCall> calls;
    return calls;
}

inline BOOL WINAPI RecordingUpdate(HWND hWnd, HDC screen, POINT* dest, SIZE* size, HDC src,
                                   POINT* at, COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    LayeredCall call = {hWnd, dest ? *dest : POINT{}, size ? *size : SIZE{}, *blend, flags, {}};
    DIBSECTION dib = {};
    HBITMAP bmp = static_cast<HBITMAP>(GetCurrentObject(src, OBJ_BITMAP));
    // Copies pixels only from a DIB section at least as large as the requested size, so the loops
    // below stay within its memory.
    if (size && GetObjectW(bmp, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBits &&
        dib.dsBm.bmWidth >= size->cx && dib.dsBm.bmHeight >= size->cy) {
        const DWORD* bits = static_cast<const DWORD*>(dib.dsBm.bmBits);
        const int stride = dib.dsBm.bmWidthBytes / 4;
        for (int y = 0; y < size->cy; ++y) {
            const int row = dib.dsBm.bmHeight - 1 - y;  // bottom-up rows
            for (int x = 0; x < size->cx; ++x) call.pixels.push_back(bits[row * stride + x]);
        }
    }
    LayeredCalls().push_back(call);
    // Forwards the call, so the window really changes and the caller gets the system's own result.
    return UpdateLayeredWindow(hWnd, screen, dest, size, src, at, key, blend, flags);
}
