// Quenlow.exe's entry: the command line as the system passed it, without
// the program's path and with its letter case kept.
#include <windows.h>

#include "classes/AppBoxClasses.h"
#include "PanelClasses.h"
#include "pages/AppPageCreator.h"
#include "startup/StartUp.h"
#include "taskbar/TaskBarBtnClasses.h"
#include "web/WebClasses.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    // The libraries above the toolkit register their element classes before
    // any skin description is built.
    RegisterTaskBarBtnClasses();
    RegisterAppBoxClasses();
    RegisterPanelClasses();
    // The panel's page table: what each tab shows.
    RegisterAppPageCreator();
    RegisterWebPageCreator();
    return RunQuenlow(instance, commandLine);
}
