// The program's three global hotkeys: 0 shows or hides the panel on its app
// page, 1 starts the screenshot tool, 2 shows or hides the panel on its first
// web page. They are read from and written to Options.ini [HotKey] and
// registered on one hidden message window of the UI thread.
#pragma once
#include <windows.h>

#include <map>

#include "notify/MessageCallbackSink.h"

// Packed hotkey: high 16 bits the modifiers in the hotkey-control form
// (1 Shift, 2 Ctrl, 4 Alt), low 16 bits the virtual key; 0 is no hotkey.
inline DWORD PackHotkey(int modifiers, int vk) {
    return (static_cast<DWORD>(modifiers & 0xFFFF) << 16) | (static_cast<DWORD>(vk) & 0xFFFF);
}
// The RegisterHotKey modifiers of a hotkey-control modifier value; bits
// other than Shift, Ctrl and Alt (the extended-key flag among them) drop.
UINT HotkeyModifiersToRegister(int modifiers);

class CHotkeyMgr {
public:
    // What a press depends on outside the manager; tests replace it.
    struct PressGate {
        BOOL (*isFullScreenAppActive)();
        BOOL (*askSecurityMonitor)();
        // Gets or creates the panel "ZQOrvaneWnd"; false when it cannot.
        bool (*getPanel)();
    };

    static CHotkeyMgr& GetInstance();

    // Registration from Options.ini, one id each; the taskbar button calls
    // them in the order 0, 2, 1 when its window is created.
    void RegisterShowPanelHotkey();
    void RegisterScreenShotHotkey();
    void RegisterShowUrlHotkey();
    // Unregisters every id of the map; the map keeps its values.
    void UnregisterAll();

    // 1 when the hotkey of the id became the packed value (0 clears it),
    // 0 when refused or when it could not be registered (the old one is
    // then registered again).
    int ChangeHotkey(int id, DWORD packed);
    int ChangeShowPanelHotkey(DWORD packed);
    int ChangeScreenShotHotkey(DWORD packed);
    int ChangeShowUrlHotkey(DWORD packed);

    DWORD GetHotkey(int id) const;
    // 1 when the value is non-zero and equals the value of any id.
    int IsHotkeyInUse(DWORD packed) const;

    HWND GetSinkWindow() const { return m_sink.GetHwnd(); }
    void SetPressGate(const PressGate& gate) { m_gate = gate; }
    static PressGate DefaultPressGate();

    int OnHotKey(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    CHotkeyMgr();
    ~CHotkeyMgr();
    CHotkeyMgr(const CHotkeyMgr&) = delete;
    CHotkeyMgr& operator=(const CHotkeyMgr&) = delete;

    void RegisterFromOptions(int id);
    int Change(int id, DWORD packed);

    CMessageCallbackSink<CHotkeyMgr> m_sink;
    std::map<int, DWORD> m_hotkeys;
    PressGate m_gate;
};
