// The settings window's element classes, registered for the skin's
// descriptions.
#pragma once

// Registers "CSettingWnd", "CPageCommon", "CPageHotkey" and "CPageAdd".
void RegisterSettingClasses();

class CXFrame;
// A new page for a settings tab's "Data" value (1 general, 2 hotkeys, 3 the
// add tile), one reference for the caller; null for any other value.
CXFrame* CreateSettingPage(int data);
