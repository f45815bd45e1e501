// Alpha repair of a layered rendering: GDI text and lines leave alpha 0 or
// partial alpha in a 32-bit bitmap, so each pixel is checked against the
// alpha of the root's background painted alone (the mask).
#pragma once
#include <windows.h>

#include <cstddef>

// Pixels are 4 bytes with alpha in the fourth. With an opaque background
// every alpha becomes 255. Otherwise a tree alpha below the mask's becomes
// 255 when it was 0, else the mask's; then an alpha between 0 and the
// minimum becomes the minimum. Colours are left alone. Returns whether any
// pixel changed (always true for an opaque background).
bool RepairLayeredAlpha(BYTE* tree, const BYTE* mask, size_t pixels, bool opaque, int minAlpha);
