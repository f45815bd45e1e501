// Messages a test sends the start-up host's probe button.
#pragma once
#include <windows.h>

// Run the program's exit command.
const UINT kProbeExitMessage = WM_APP + 0x51;
