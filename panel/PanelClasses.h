// The panel's element classes, registered for its skin descriptions.
#pragma once

// Registers "CMainWnd" and the classes of the one-key acceleration, the web
// pages and the settings window; called by the program's entry before any
// window is built.
void RegisterPanelClasses();
