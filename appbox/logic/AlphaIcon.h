// Conversion of an icon into a 32-bit bitmap with per-pixel alpha, as the
// tiles draw their program icons. GDI+ must be started.
#pragma once
#include <windows.h>

// A new 32-bpp bitmap (premultiplied alpha), or 0 when the icon cannot be
// read. An icon whose colour bitmap has 32 bits per pixel and any non-zero
// alpha keeps that alpha; any other icon is drawn through its mask.
HBITMAP CreateAlphaBitmapFromIcon(HICON icon);
