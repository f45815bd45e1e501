// Quenlow.exe's entry: the command line as the system passed it, without
// the program's path and with its letter case kept.
#include <windows.h>

#include "PanelClasses.h"
#include "startup/StartUp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    RegisterPanelClasses();
    return RunQuenlow(instance, commandLine);
}
