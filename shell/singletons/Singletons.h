// Process-wide objects of the program, each built on its first use and kept
// until the process ends. UI thread only; none of them locks.
#pragma once
#include <windows.h>

#include <string>

#include "menu/MenuDesc.h"

class IAppManager;
class IProcessManager;
class IWndMgr;

// The window manager (defined with it, in wndmgr/).
IWndMgr* GetWndMgr();

// The app manager and the process manager of DUZavu.dll, or null while the
// library or the class is missing (the creation is tried again on the next
// call). Callers use the pointers without references of their own.
IAppManager* GetAppManager();
IProcessManager* GetProcessManager();
// Puts a manager of the caller's into the slot GetProcessManager answers
// from (a reference taken, the previous holder's released); null empties
// it, so the next call loads the library again. For tests that run the
// acceleration window over a scripted manager.
void SetProcessManagerForTests(IProcessManager* manager);
// Shut-down: releases both managers (the pointers become null), then the
// library.
void ReleaseSharedComponents();

struct GdiplusState {
    ULONG_PTR token = 0;
    bool started = false;
};
// Starts GDI+ (version 1) when no token is held yet; a failure leaves the
// token 0 so the next call tries again.
void StartGdiplus();
GdiplusState& GetGdiplusState();

// 1 while the app box's add-program file dialog is open.
int& GetFileDialogOpenFlag();

// The menus of the skin packages' menu stores (the button's package at
// start-up, the default package before the panel is built).
MenuMap& GetSkinMenuMap();

// Any text in, an empty text out.
std::wstring MakeEmptyText(const std::wstring& text);
