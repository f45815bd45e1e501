/*
 * Sets timers through one stored function pointer, or through the system's SetTimer while that
 * pointer is null.
 */
#include "AcceTimers.h"

namespace {

AcceSetTimerFn& TimerFn() {
    static AcceSetTimerFn fn = nullptr;
    return fn;
}

}  // namespace

void SetAcceSetTimerFn(AcceSetTimerFn fn) {
    TimerFn() = fn;
}

UINT_PTR AcceSetTimer(HWND hwnd, UINT_PTR id, UINT periodMs) {
    AcceSetTimerFn fn = TimerFn() ? TimerFn() : &::SetTimer;
    return fn(hwnd, id, periodMs, nullptr);
}
