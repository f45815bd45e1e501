// The app page as the panel's page of Data 1, entered in the page-creator
// table by Quenlow.exe's entry.
#pragma once

class CXFrame;

// A new app page with one reference for the caller.
CXFrame* CreateAppPage(int data);
void RegisterAppPageCreator();
