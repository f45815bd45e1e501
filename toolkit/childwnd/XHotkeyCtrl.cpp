#include "childwnd/XHotkeyCtrl.h"

#include "childwnd/KeyNames.h"
#include "paint/DefaultFont.h"

namespace {

bool IsModifierKey(WPARAM key) {
    switch (key) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_LSHIFT:
        case VK_RSHIFT:
        case VK_LCONTROL:
        case VK_RCONTROL:
        case VK_LMENU:
        case VK_RMENU:
            return true;
        default:
            return false;
    }
}

}  // namespace

void CXHotkeyCtrl::GetWndClassInfo(wl::CWndClassInfo& info) {
    info.className = L"CXHotkeyCtrl";
    info.superclassOf = HOTKEY_CLASSW;
}

HWND CXHotkeyCtrl::CreateControl() {
    if (m_hWnd) return m_hWnd;
    HWND host = GetHostHwnd();
    if (!host) return nullptr;
    const RECT none = {0, 0, 0, 0};
    HWND hwnd = Create(host, &none, L"", kStyle, 0);
    if (hwnd) ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultFont()), TRUE);
    return hwnd;
}

WORD CXHotkeyCtrl::CurrentHotkey() {
    return m_hWnd ? static_cast<WORD>(::SendMessageW(m_hWnd, HKM_GETHOTKEY, 0, 0)) : 0;
}

void CXHotkeyCtrl::SetCurrentHotkey(WORD hotkey) {
    if (m_hWnd) ::SendMessageW(m_hWnd, HKM_SETHOTKEY, hotkey, 0);
}

void CXHotkeyCtrl::GetHotkeyText(std::wstring* out) {
    if (!out) return;
    out->clear();
    const WORD hotkey = CurrentHotkey();
    const BYTE key = LOBYTE(hotkey), modifiers = HIBYTE(hotkey);
    if (!key && !modifiers) return;
    const wchar_t kPlus[] = L" + ";
    if (modifiers & HOTKEYF_CONTROL) *out += GetKeyDisplayName(VK_CONTROL, false) + kPlus;
    if (modifiers & HOTKEYF_SHIFT) *out += GetKeyDisplayName(VK_SHIFT, false) + kPlus;
    if (modifiers & HOTKEYF_ALT) *out += GetKeyDisplayName(VK_MENU, false) + kPlus;
    if (key) *out += GetKeyDisplayName(key, (modifiers & HOTKEYF_EXT) != 0);
}

std::wstring CXHotkeyCtrl::GetHotkeyText() {
    std::wstring text;
    GetHotkeyText(&text);
    return text;
}

void CXHotkeyCtrl::SetHotkey(WORD hotkey) {
    // Without this, Esc right after the program set the field would bring
    // back the empty hotkey the field started with.
    SetCurrentHotkey(hotkey);
    m_previousKey = LOBYTE(hotkey);
    m_previousModifiers = HIBYTE(hotkey);
}

LRESULT CXHotkeyCtrl::OnKeyUp(UINT msg, WPARAM wp, LPARAM, BOOL&) {
    const WORD previous = GetPreviousHotkey();
    if (msg == WM_KEYUP && (wp == VK_ESCAPE || wp == VK_RETURN)) {
        SetCurrentHotkey(previous);
    } else {
        // Decided from the control's own bits: key names differ between
        // layouts and systems (Wine names Ctrl "Control").
        const WORD current = CurrentHotkey();
        const BYTE key = LOBYTE(current);
        const BYTE modifiers = HIBYTE(current) & kAllModifiers;
        if (key == 0) {
            if (modifiers == kAllModifiers && wp >= 33 && wp <= 126)
                SetCurrentHotkey(MAKEWORD(static_cast<BYTE>(wp), kAllModifiers));
            else if (modifiers != 0 || IsModifierKey(wp))
                // Some controls (Wine's) report held modifiers as no
                // hotkey at all: a released modifier that leaves no key
                // returns to the previous hotkey too.
                SetCurrentHotkey(previous);
        }
    }
    const WORD now = CurrentHotkey();
    m_previousKey = LOBYTE(now);
    m_previousModifiers = HIBYTE(now);
    return 0;
}
