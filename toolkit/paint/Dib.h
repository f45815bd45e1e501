// Off-screen 32-bit bitmaps.
#pragma once
#include <windows.h>

// A bottom-up 32-bpp DIB section of the given size; null on failure. Every
// off-screen bitmap of the toolkit is made with it.
HBITMAP Create32BitDIB(int width, int height);
