/*
 * Gives each setting in the options file a typed getter and setter, fixing its section, key and
 * the default for an absent value. Nothing is cached here: every call goes on to the option file
 * helpers, and setters return their result. A few settings do more, such as sending a
 * notification, choosing a default by Windows version or checking a hotkey id first.
 */
#include "Options.h"

#include <shlwapi.h>

#include "notify/GeneralNotify.h"
#include "OSVersion.h"
#include "OptionsFile.h"

namespace {

const wchar_t kQuenly[] = L"Quenly";
const wchar_t kOrvane[] = L"Orvane";
const wchar_t kTaskBarBtn[] = L"TaskBarBtn";
const wchar_t kHotKey[] = L"HotKey";
const wchar_t kCorvellor[] = L"Corvellor";
const wchar_t kSkinSet[] = L"SkinSet";

// The app box's add tile.
const int kAddTileId = 99999950;

struct HotkeyKeys {
    const wchar_t* modifier;
    const wchar_t* vk;
};
// Indexed by hotkey id, so the order must follow the ids. The key names are what the file stores;
// under a different name, values saved earlier would no longer be found.
const HotkeyKeys kHotkeys[kHotkeyCount] = {
    {L"ModShowZQ", L"VkSHowZQ"},
    {L"ModScreenShot", L"VkScreenShot"},
    {L"ModShowUrl", L"VkShowUrl"},
};

// Guards every use of kHotkeys against an index outside the table.
bool ValidHotkey(int id) { return id >= 0 && id < kHotkeyCount; }

}  // namespace

int GetAppCheckSelected() { return ReadOptionInt(kQuenly, L"AppCheckSelected", 0); }
BOOL SetAppCheckSelected(int value) { return WriteOptionInt(kQuenly, L"AppCheckSelected", value); }

int GetDesktopAcceSwitch() { return ReadOptionInt(kQuenly, L"DesktopAcceSwitch", 1); }
BOOL SetDesktopAcceSwitch(int flag) { return WriteOptionFlag(kQuenly, L"DesktopAcceSwitch", flag); }
// Reads the same key as GetDesktopAcceSwitch with the opposite default: while nothing is stored,
// that one says 1 and this one 0.
int GetDesktopAcceSwitchForQuestion() { return ReadOptionInt(kQuenly, L"DesktopAcceSwitch", 0); }

int GetDesktopAcceTips() { return ReadOptionInt(kQuenly, L"DesktopAcceTips", 0); }
BOOL SetDesktopAcceTips(int flag) { return WriteOptionFlag(kQuenly, L"DesktopAcceTips", flag); }

int GetAddButtonSwitch() { return ReadOptionInt(kQuenly, L"AddButtonSwitch", 1); }
BOOL SetAddButtonSwitch(int flag) {
    // Sent before the value is written and whatever the write returns, so an observer that reads
    // the switch meanwhile may still get the old value.
    FireGeneralNotify(flag ? L"OnAddSpecApp" : L"OnDeleteApp", kAddTileId);
    return WriteOptionFlag(kQuenly, L"AddButtonSwitch", flag);
}

int GetZQInstall() { return ReadOptionInt(kQuenly, L"ZQInstall", 0); }
BOOL SetZQInstall(int flag) { return WriteOptionFlag(kQuenly, L"ZQInstall", flag); }

int GetAppBoxError() { return ReadOptionInt(kOrvane, L"AppBoxError", 0); }
BOOL SetAppBoxError(int value) { return WriteOptionInt(kOrvane, L"AppBoxError", value); }

// Only a default: a stored HoverLaunch value wins on every system.
int HoverLaunchDefault(int osCode) { return osCode == kOSWin8 ? 1 : 0; }
int GetHoverLaunch() {
    // The version code read below depends on this detection having run.
    DetectOSVersion();
    return ReadOptionInt(kTaskBarBtn, L"HoverLaunch", HoverLaunchDefault(GetOSVersionCode()));
}
BOOL SetHoverLaunch(int flag) { return WriteOptionFlag(kTaskBarBtn, L"HoverLaunch", flag); }

int GetStartFlag() {
    const std::wstring path = GetOptionsFilePath();
    // A missing file gives the same 1 as a missing value, so only a stored value can change the
    // answer.
    if (path.empty() || !PathFileExistsW(path.c_str())) return 1;
    return ReadOptionInt(kTaskBarBtn, L"StartFlag", 1);
}
BOOL SetStartFlag(int flag) { return WriteOptionFlag(kTaskBarBtn, L"StartFlag", flag); }

int GetStartBtnMode() { return ReadOptionInt(kTaskBarBtn, L"StartBtnMode", 0); }

DWORD GetRestartTime() {
    // The cast restores large tick counts: 3000000000 is -1294967296 as an int and becomes
    // 3000000000 again.
    return static_cast<DWORD>(ReadOptionInt(kTaskBarBtn, L"RestartTime", 0));
}
BOOL SetRestartTime(DWORD tickCount) {
    // Unsigned, so a tick count past 2^31 reads back as the same bits.
    wchar_t buf[16];
    // The longest result, 4294967295, takes 10 digits and a terminator, which fits.
    wsprintfW(buf, L"%lu", tickCount);
    return WriteOptionText(kTaskBarBtn, L"RestartTime", buf);
}

int GetHotkeyModifier(int id) {
    // An unknown id gives 0, the same as a hotkey with nothing stored.
    return ValidHotkey(id) ? ReadOptionInt(kHotKey, kHotkeys[id].modifier, 0) : 0;
}
int GetHotkeyVirtualKey(int id) {
    return ValidHotkey(id) ? ReadOptionInt(kHotKey, kHotkeys[id].vk, 0) : 0;
}
BOOL SetHotkeyModifier(int id, int modifiers) {
    // An unknown id writes nothing and returns FALSE, because the && stops before the write.
    return ValidHotkey(id) && WriteOptionInt(kHotKey, kHotkeys[id].modifier, modifiers);
}
BOOL SetHotkeyVirtualKey(int id, int vk) {
    return ValidHotkey(id) && WriteOptionInt(kHotKey, kHotkeys[id].vk, vk);
}

// An absent value reads as 0, the notice's kRemind, so no final choice is assumed.
int GetInstallComplete() { return ReadOptionInt(kCorvellor, L"InstallComplete", 0); }
BOOL SetInstallComplete(int value) { return WriteOptionInt(kCorvellor, L"InstallComplete", value); }
std::wstring GetInstallCompleteTime() {
    // Kept as text because a FILETIME value does not fit an int. The default "0" makes the notice
    // due when no showing was recorded.
    return ReadOptionText(kCorvellor, L"InstallCompleteTime", L"0");
}
BOOL SetInstallCompleteTime(const std::wstring& value) {
    return WriteOptionText(kCorvellor, L"InstallCompleteTime", value.c_str());
}

int GetUserSelThemeId() { return ReadOptionInt(kSkinSet, L"UserSelThemeId", 0); }
BOOL SetUserSelThemeId(int id) { return WriteOptionInt(kSkinSet, L"UserSelThemeId", id); }
std::wstring GetUserSelThemeValue() { return ReadOptionText(kSkinSet, L"UserSelThemeValue", L""); }
BOOL SetUserSelThemeValue(const std::wstring& value) {
    return WriteOptionText(kSkinSet, L"UserSelThemeValue", value.c_str());
}
