// The program's life from its entry to its end: start-up in a fixed order,
// the message loop, and the shut-down that ends the process.
#pragma once
#include <windows.h>

// Everything the entry function does, with the command line exactly as it
// received it (without the program's path). Returns 0 when start-up stops
// early (an unnamed Windows version, no button window); after the message
// loop the process is ended with exit code 0 and this does not return.
int RunQuenlow(HINSTANCE instance, const wchar_t* commandLine);

// The steps between the instance rule and the button window: COM, the crash
// handler, the common controls, the application module and the skin
// manager, and the button's skin package with its menus.
void InitProgramEnvironment(HINSTANCE instance);
// The button's package "TaskBarBtn" opened from Skin\ZQ_TaskBar beside the
// program and its menus loaded; failures leave the button without images or
// menu.
void LoadTaskBarSkin();
// Runs the application module's message loop for this thread until the quit
// message; returns its exit code.
int RunMessageLoop();
