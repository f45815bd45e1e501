// Whether one of the program's modal pop-ups is showing: the panel's toggle,
// the settings command, the acceleration actions, the add-app window and the
// command-line actions keep still meanwhile.
#pragma once
#include <windows.h>

// 1 while a visible top-level window of this process has one of the classes
// "ZQLayeredMsgbox", "ZQImportIconWnd", "ZQSettingWnd", "ZQLiveInstallDlg"
// or "ZQEditUrlWnd", else 0. Every top-level window is looked at, so a hidden
// window of a class never masks a visible one, and windows of the same class
// in other processes never count.
int IsModalWindowOpen();

// True when the class name is one of the modal pop-up classes above.
bool IsModalWindowClass(const wchar_t* className);
