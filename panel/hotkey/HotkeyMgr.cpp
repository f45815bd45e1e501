/*
 * Keeps global hotkeys registered with Windows and turns presses into notifications. One hidden
 * window receives WM_HOTKEY, and a map holds the packed value of each id for lookups and the
 * in-use check. Values enter from the options or through Change, which updates options and map
 * only once Windows has accepted the key or the hotkey was cleared. A press must pass a gate of
 * function pointers before a notification goes out.
 */
#include "hotkey/HotkeyMgr.h"

#include <commctrl.h>

#include "Options.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "system/FullScreen.h"
#include "system/QuietMode.h"
#include "wndmgr/IWndMgr.h"

namespace {

bool GetOrCreatePanel() {
    IWndMgr* manager = GetWndMgr();
    IInnerWndFactory* factory = manager ? manager->GetInnerWndFactory() : nullptr;
    return factory && factory->CreateInnerWnd(L"ZQOrvaneWnd", nullptr) != nullptr;
}

bool IsKnownId(int id) { return id == kHotkeyShowZQ || id == kHotkeyScreenShot || id == kHotkeyShowUrl; }

BOOL RegisterPacked(HWND hwnd, int id, DWORD packed) {
    const UINT vk = packed & 0xFFFF;
    const int modifiers = static_cast<int>(packed >> 16);
    // A hotkey without a key and modifiers is off, never registered.
    if (vk == 0 && modifiers == 0) return FALSE;
    return RegisterHotKey(hwnd, id, HotkeyModifiersToRegister(modifiers), vk);
}

}  // namespace

// The hotkey control and RegisterHotKey have the bits of Shift and Alt exchanged. Ctrl+Alt is 6 in
// the control form: Shift gives 0, Alt moves from 4 to 1 and Ctrl stays 2, so the result is 3,
// MOD_ALT | MOD_CONTROL.
UINT HotkeyModifiersToRegister(int m) {
    return static_cast<UINT>(((m & HOTKEYF_SHIFT) << 2) | ((m >> 2) & 1) | (m & HOTKEYF_CONTROL));
}

CHotkeyMgr::PressGate CHotkeyMgr::DefaultPressGate() {
    return PressGate{&IsFullScreenAppActive, &AskSecurityMonitor, &GetOrCreatePanel};
}

// The first call creates the hidden window on the calling thread. RegisterHotKey accepts only a
// window of the thread that calls it, so registration must stay on that thread.
CHotkeyMgr& CHotkeyMgr::GetInstance() {
    static CHotkeyMgr instance;
    return instance;
}

CHotkeyMgr::CHotkeyMgr() : m_sink(this), m_gate(DefaultPressGate()) {
    m_sink.m_handlers[WM_HOTKEY] = &CHotkeyMgr::OnHotKey;
    m_sink.Create();
}

CHotkeyMgr::~CHotkeyMgr() { m_hotkeys.clear(); }

void CHotkeyMgr::RegisterFromOptions(int id) {
    int modifiers = GetHotkeyModifier(id);
    int vk = GetHotkeyVirtualKey(id) & 0xFFFF;
    if (!RegisterPacked(m_sink.GetHwnd(), id, PackHotkey(modifiers, vk))) {
        // Taken by another program, or off: stored as off, only this id.
        SetHotkeyModifier(id, 0);
        SetHotkeyVirtualKey(id, 0);
        modifiers = 0;
        vk = 0;
    }
    // After a failure the map holds 0, a value IsHotkeyInUse never reports, so the lost
    // combination does not block another id.
    m_hotkeys[id] = PackHotkey(modifiers, vk);
}

void CHotkeyMgr::RegisterShowPanelHotkey() { RegisterFromOptions(kHotkeyShowZQ); }
void CHotkeyMgr::RegisterScreenShotHotkey() { RegisterFromOptions(kHotkeyScreenShot); }
void CHotkeyMgr::RegisterShowUrlHotkey() { RegisterFromOptions(kHotkeyShowUrl); }

void CHotkeyMgr::UnregisterAll() {
    for (const auto& entry : m_hotkeys) UnregisterHotKey(m_sink.GetHwnd(), entry.first);
}

int CHotkeyMgr::Change(int id, DWORD packed) {
    const auto found = m_hotkeys.find(id);
    const DWORD old = found != m_hotkeys.end() ? found->second : 0;
    // The id's own current value counts as in use too. The test comes before the unregistering, so
    // a refusal leaves the present hotkey working.
    if (IsHotkeyInUse(packed)) return 0;
    HWND hwnd = m_sink.GetHwnd();
    UnregisterHotKey(hwnd, id);
    // RegisterPacked also returns FALSE for 0, so clearing is let through and stored as off. A
    // real failure puts the old value back; an old value of 0 registers nothing.
    if (!RegisterPacked(hwnd, id, packed) && packed != 0) {
        UnregisterHotKey(hwnd, id);
        RegisterPacked(hwnd, id, old);
        return 0;
    }
    SetHotkeyModifier(id, static_cast<int>(packed >> 16));
    SetHotkeyVirtualKey(id, static_cast<int>(packed & 0xFFFF));
    m_hotkeys[id] = packed;
    return 1;
}

int CHotkeyMgr::ChangeShowPanelHotkey(DWORD packed) { return Change(kHotkeyShowZQ, packed); }
int CHotkeyMgr::ChangeScreenShotHotkey(DWORD packed) { return Change(kHotkeyScreenShot, packed); }
int CHotkeyMgr::ChangeShowUrlHotkey(DWORD packed) { return Change(kHotkeyShowUrl, packed); }

int CHotkeyMgr::ChangeHotkey(int id, DWORD packed) {
    switch (id) {
    case kHotkeyShowZQ: return ChangeShowPanelHotkey(packed);
    case kHotkeyScreenShot: return ChangeScreenShotHotkey(packed);
    case kHotkeyShowUrl: return ChangeShowUrlHotkey(packed);
    default: return 0;
    }
}

DWORD CHotkeyMgr::GetHotkey(int id) const {
    const auto found = m_hotkeys.find(id);
    return found != m_hotkeys.end() ? found->second : 0;
}

int CHotkeyMgr::IsHotkeyInUse(DWORD packed) const {
    if (packed == 0) return 0;
    for (const auto& entry : m_hotkeys)
        if (entry.second == packed) return 1;
    return 0;
}

int CHotkeyMgr::OnHotKey(HWND, UINT, WPARAM wParam, LPARAM) {
    const int id = static_cast<int>(wParam);
    if (!IsKnownId(id)) return 1;
    // The first two gate functions are skipped when null, but a null getPanel below ends the
    // press.
    if (m_gate.isFullScreenAppActive && m_gate.isFullScreenAppActive()) return 1;
    if (m_gate.askSecurityMonitor && m_gate.askSecurityMonitor()) return 1;

    HWND foreground = GetForegroundWindow();
    const DWORD thread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    // Sharing input state with the foreground thread lets SetActiveWindow take activation from it;
    // detaching at once keeps the two input queues apart. A thread cannot attach to itself, so the
    // step is skipped when this thread owns the foreground window.
    if (thread && AttachThreadInput(GetCurrentThreadId(), thread, TRUE)) {
        SetActiveWindow(m_sink.GetHwnd());
        AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
    }

    if (!m_gate.getPanel || !m_gate.getPanel()) return 1;
    if (id == kHotkeyShowZQ)
        PostGeneralNotify(L"OnMainWnd", 1);
    else if (id == kHotkeyShowUrl)
        PostGeneralNotify(L"OnMainWnd", 2);
    else
        FireGeneralNotify(L"OnSrcShot", 0);
    return 1;
}
