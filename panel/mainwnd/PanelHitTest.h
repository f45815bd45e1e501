// Where the panel can be dragged: its caption band.
#pragma once
#include <windows.h>

// HTCAPTION for a client point inside (0, 0)-(500, 34), or with y in 0..33
// and x from the client's left to 500 short of its right; HTCLIENT elsewhere.
LRESULT PanelHitTest(POINT client, const RECT& clientRect);
