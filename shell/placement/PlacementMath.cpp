/*
 * The edge picks the axis along which the button and band are laid out, and the reason picks
 * whether moveBand or writeMemory may be set; the zeroed result keeps the other false. Button
 * positions stay in screen coordinates, while everything about the band is first shifted by the
 * taskbar's client origin.
 */
#include "PlacementMath.h"

using namespace launcher;

namespace {

RECT ToClient(const RECT& r, POINT origin) {
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

}  // namespace

bool IsVerticalEdge(TaskBarEdge edge) {
    return edge == kEdgeLeft || edge == kEdgeRight;
}

bool IsBandMovingReason(int reason) {
    return reason == 4 || reason == 5;
}

PlacementResult ComputePlacement(const PlacementInput& in) {
    PlacementResult out = {};
    const int w = in.button.right - in.button.left, h = in.button.bottom - in.button.top;
    const RECT o = ToClient(in.button, in.clientOrigin);
    const RECT end = ToClient(in.end, in.clientOrigin);
    const RECT q = ToClient(in.follower, in.clientOrigin);
    // Divisions truncate toward zero, as C++ integer division does.
    LONG bandStart, bandEnd, memoryStart;
    if (IsVerticalEdge(in.edge)) {
        out.buttonPos.x = in.tray.left + (in.tray.right - in.tray.left - w) / 2;
        out.buttonPos.y = in.after.y;
        bandStart = o.bottom;
        bandEnd = end.top;
        memoryStart = in.hasFollower ? q.bottom : o.bottom;
        out.band = RECT{0, bandStart, in.client.cx, bandEnd};
    } else {
        out.buttonPos.x = in.after.x;
        // Centres the button across the taskbar. With a taskbar from 1040 to 1080 and a button 54
        // high, (40 - 54) / 2 is -7, so the button starts at 1033 and overhangs both sides.
        out.buttonPos.y = in.tray.top + (in.tray.bottom - in.tray.top - h) / 2;
        bandStart = o.right;
        bandEnd = end.left;
        memoryStart = in.hasFollower ? q.right : o.right;
        out.band = RECT{bandStart, 0, bandEnd, in.client.cy};
    }
    if (IsBandMovingReason(in.reason)) {
        // The length runs from the start actually written, so a follower's
        // button does not push the band's end over the notification area.
        const LONG length = bandEnd - memoryStart;
        // With the band's end at 1200 and a follower ending at 300 the length is 900. A start at
        // 1200 gives 0, and the caller then leaves the earlier block in the memory.
        out.writeMemory = length > 0;
        out.memory = LauncherNotifyData{in.edge, memoryStart, length};
    } else {
        out.moveBand = bandEnd > bandStart;
    }
    return out;
}
