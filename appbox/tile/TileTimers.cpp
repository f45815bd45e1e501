/*
 * Passes the tiles' timer calls to the replacement functions, or to the system's where none is
 * set, and ignores calls without a window.
 */
#include "tile/TileTimers.h"

namespace {
TileSetTimerFn g_set = nullptr;
TileKillTimerFn g_kill = nullptr;
}  // namespace

void SetTileTimerFns(TileSetTimerFn set, TileKillTimerFn kill) {
    g_set = set;
    g_kill = kill;
}

UINT_PTR TileSetTimer(HWND hwnd, UINT_PTR id, UINT elapse) {
    // With a null window SetTimer would make a thread timer under an id of its own.
    if (!hwnd) return 0;
    return (g_set ? g_set : &::SetTimer)(hwnd, id, elapse, nullptr);
}

void TileKillTimer(HWND hwnd, UINT_PTR id) {
    if (hwnd) (g_kill ? g_kill : &::KillTimer)(hwnd, id);
}
