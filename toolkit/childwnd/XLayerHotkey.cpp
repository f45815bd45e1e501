#include "childwnd/XLayerHotkey.h"

CXLayerHotkey::CXLayerHotkey() : CXLayerChildWnd(new CXAltF4Wnd, new CXHotkeyCtrl) {
    m_hotkey = static_cast<CXHotkeyCtrl*>(m_inner);
}

HWND CXLayerHotkey::CreateControl() {
    return CreatePopup();
}

void CXLayerHotkey::SetHotkey(BYTE key, BYTE modifiers) {
    CreateControl();
    if (m_hotkey) m_hotkey->SetHotkey(MAKEWORD(key, modifiers));
}

int CXLayerHotkey::GetHotkey() {
    if (!m_hotkey) return -1;
    return static_cast<WORD>(::SendMessageW(GetHotkeyHwnd(), HKM_GETHOTKEY, 0, 0));
}

void CXLayerHotkey::GetHotkeyParts(BYTE* key, BYTE* modifiers) {
    if (!m_hotkey) return;
    const WORD hotkey = static_cast<WORD>(::SendMessageW(GetHotkeyHwnd(), HKM_GETHOTKEY, 0, 0));
    if (key) *key = LOBYTE(hotkey);
    if (modifiers) *modifiers = HIBYTE(hotkey);
}

void CXLayerHotkey::SetRules(WORD invalidCombinations, WORD defaultModifiers) {
    // Rules given before the field was shown must not be lost.
    CreateControl();
    if (HWND hwnd = GetHotkeyHwnd())
        ::SendMessageW(hwnd, HKM_SETRULES, invalidCombinations, MAKELPARAM(defaultModifiers, 0));
}

void CXLayerHotkey::SetFont(HFONT font) {
    CreateControl();
    if (HWND hwnd = GetHotkeyHwnd())
        ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}
