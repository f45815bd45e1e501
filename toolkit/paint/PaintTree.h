// Painting of frames and frame trees into a device context, with clipping,
// alpha and disabled dimming, and the toolkit's small drawing helpers.
#pragma once
#include <windows.h>

#include "paint/Dib.h"

class CXFrame;

// Paints one frame into the target rect, clipped to `clip` (when given).
// E_FAIL for a null frame.
HRESULT PaintElement(HDC hdc, CXFrame* frame, int left, int top, int right, int bottom,
                     const RECT* clip);
// Paints a frame and its visible descendants, parents first, each at its
// absolute rect moved by (dx, dy) and cut to its parent's visible part.
// E_FAIL for a null frame.
HRESULT PaintElementTree(HDC hdc, CXFrame* frame, int dx, int dy, const RECT* clip);
