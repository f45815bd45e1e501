// The keys of Options.ini, one reader and (where something writes it) one
// writer each. Writers return WritePrivateProfileStringW's result; flags are
// written as "1" or "0".
#pragma once
#include <windows.h>

#include <string>

// [Quenly]
int GetAppCheckSelected();
BOOL SetAppCheckSelected(int value);
// DesktopAcceSwitch: the settings page reads a missing key as on ...
int GetDesktopAcceSwitch();
BOOL SetDesktopAcceSwitch(int flag);
// ... while the acceleration window reads it as off.
int GetDesktopAcceSwitchForQuestion();
int GetDesktopAcceTips();
BOOL SetDesktopAcceTips(int flag);
int GetAddButtonSwitch();
// Tells the app page first ("OnAddSpecApp" or "OnDeleteApp" for the add
// tile), then writes the flag.
BOOL SetAddButtonSwitch(int flag);
int GetZQInstall();
BOOL SetZQInstall(int flag);

// [Orvane]
int GetAppBoxError();
BOOL SetAppBoxError(int value);

// [TaskBarBtn]
// Open on hover defaults to on only on Windows 8.
int HoverLaunchDefault(int osCode);
int GetHoverLaunch();
BOOL SetHoverLaunch(int flag);
// 1 while Options.ini does not exist.
int GetStartFlag();
BOOL SetStartFlag(int flag);
int GetStartBtnMode();
DWORD GetRestartTime();
BOOL SetRestartTime(DWORD tickCount);

// [HotKey]: id 0 the panel, 1 the screenshot, 2 the web tabs. The modifier
// is in the hotkey-control form (1 Shift, 2 Ctrl, 4 Alt); 0 and 0 mean no
// hotkey. Unknown ids read as 0 and write nothing.
enum { kHotkeyShowZQ = 0, kHotkeyScreenShot = 1, kHotkeyShowUrl = 2, kHotkeyCount = 3 };
int GetHotkeyModifier(int id);
int GetHotkeyVirtualKey(int id);
BOOL SetHotkeyModifier(int id, int modifiers);
BOOL SetHotkeyVirtualKey(int id, int vk);

// [Corvellor]
int GetInstallComplete();
BOOL SetInstallComplete(int value);
std::wstring GetInstallCompleteTime();
BOOL SetInstallCompleteTime(const std::wstring& value);

// [SkinSet]
int GetUserSelThemeId();
BOOL SetUserSelThemeId(int id);
std::wstring GetUserSelThemeValue();
BOOL SetUserSelThemeValue(const std::wstring& value);

// Start with Windows: the current user's Run value "Tavrin" holds the
// program's path in double quotes followed by " /from=autorun". 1 on
// success (switching off an absent value succeeds too), else 0; switching on
// fails, writing nothing, when the program's path cannot be built.
int SetAutorun(int flag);
// The text SetAutorun(1) stores; "" without the program's path.
std::wstring MakeAutorunCommand();
// The stored Run value, "" when there is none.
std::wstring ReadAutorunValue();
// True when the Run value starts this program.
bool IsAutorunOn();
