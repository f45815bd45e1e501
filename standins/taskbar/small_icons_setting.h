#pragma once

// Explorer keeps its small-icons choice in the per-user value
// "TaskbarSmallIcons" (1 = small), which the launcher reads as well.
bool ReadSmallIconsSetting();
void WriteSmallIconsSetting(bool small);
