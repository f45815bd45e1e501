// The web pages' element classes, by the names skins use, and the page
// creator of the web tabs (Data 2 to 5) in the panel's page table.
#pragma once

// "CLayerIECtrl", "CXWebWnd" and "CPageMovie".
void RegisterWebClasses();
// CreateWebPage for the tabs 2 to 5.
void RegisterWebPageCreator();
