// Quenlow.exe's entry: the command line as the system passed it, without
// the program's path and with its letter case kept. The libraries above the
// toolkit register their element classes here, before any window is built.
#include <windows.h>

#include "AcceClasses.h"
#include "startup/StartUp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    RegisterAcceClasses();
    return RunQuenlow(instance, commandLine);
}
