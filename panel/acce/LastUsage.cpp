/*
 * Both functions share one function-local float, stored as given without clamping.
 */
#include "LastUsage.h"

namespace {

float& Slot() {
    static float fraction = 0.0f;
    return fraction;
}

}  // namespace

float GetLastUsageFraction() {
    return Slot();
}

void SetLastUsageFraction(float fraction) {
    Slot() = fraction;
}
