// The panel's element classes, registered for its skin descriptions.
#pragma once

// Registers "CMainWnd" and the web pages' classes; called by the program's
// entry before any window is built.
void RegisterPanelClasses();
