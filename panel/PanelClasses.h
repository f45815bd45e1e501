// The panel's element classes, registered for its skin descriptions.
#pragma once

// Registers "CMainWnd" and the classes of the panel's areas (one-key
// acceleration, web pages, settings window, add-app window, pop-ups);
// called by the program's entry before any window is built.
void RegisterPanelClasses();
