// The usage fraction of the last report the acceleration window showed
// (0 until the first): the target a usage bar rises back to after an
// acceleration. One value for the process.
#pragma once

float GetLastUsageFraction();
void SetLastUsageFraction(float fraction);
