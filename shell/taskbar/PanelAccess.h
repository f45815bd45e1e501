// The taskbar button's ways to the panel "ZQOrvaneWnd", which the window
// manager's factory builds on the first request.
#pragma once
#include <windows.h>

class IInnerWnd;

// The panel, built now if it does not exist yet; null when it cannot be.
IInnerWnd* GetOrCreatePanel();
// Gets or creates the panel and shows it.
void ShowMainPanel();
// Gets or creates the panel and, when it exists, fires "OnMainWnd" with 0:
// the panel toggles. Returns 0.
int OpenMainWndByNotify();
