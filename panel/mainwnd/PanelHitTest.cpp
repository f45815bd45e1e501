/*
 * Sorts a client point into draggable caption or plain client area by two overlapping bands at the
 * top.
 */
#include "mainwnd/PanelHitTest.h"

namespace {
const int kCaptionWidth = 500;
const int kCaptionHeight = 34;
}  // namespace

LRESULT PanelHitTest(POINT pt, const RECT& client) {
    if (pt.x >= 0 && pt.x < kCaptionWidth && pt.y >= 0 && pt.y < kCaptionHeight) return HTCAPTION;
    // Reaches past the first band only when the client is wider than 1000: at 1200, x runs to 699.
    if (pt.y >= 0 && pt.y < kCaptionHeight && pt.x >= client.left &&
        pt.x < client.right - kCaptionWidth)
        return HTCAPTION;
    return HTCLIENT;
}
