// The program's exit command (option menu, button context menu).
#pragma once

// Fires "OnCloseWP", then "OnSaveData" (both with 0, synchronously), then
// posts the quit message with exit code 0 so that the message loop ends and
// the shut-down runs.
void ExitProgram();
