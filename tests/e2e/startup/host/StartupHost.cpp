// The start-up host: Quenlow.exe's start-up, loop and shut-down as they are,
// with the probe registered under the class name the test skin's button
// description names. Staged as Quenlow.exe in a test copy of the program's
// folder.
#include <windows.h>

#include "ProbeTaskBarBtn.h"
#include "builder/ClassRegistry.h"
#include "startup/StartUp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    RegisterElementClass("CProbeTaskBarBtn", &CreateElementOfClass<CProbeTaskBarBtn>);
    return RunQuenlow(instance, commandLine);
}
