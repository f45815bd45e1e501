// CXHotkeyCtrl: a superclassed "msctls_hotkey32" child window hosted by a
// frame. Key releases are handled here and never reach the system control:
// Esc and Enter bring back the hotkey the field held before, and a release
// that leaves the field with modifiers but no key either completes
// Ctrl+Shift+Alt with the released key or brings the previous hotkey back,
// so that the field never keeps a hotkey made of modifiers alone.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "WlWindowImpl.h"
#include "childwnd/XChildWnd.h"

class CXHotkeyCtrl : public CXChildWnd, public wl::CWindowImpl {
public:
    // {AF59B72B-3175-432F-8A27-36FD0574B07F}
    static constexpr GUID ClassId = {
        0xAF59B72B, 0x3175, 0x432F, {0x8A, 0x27, 0x36, 0xFD, 0x05, 0x74, 0xB0, 0x7F}};
    static const DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    static const BYTE kAllModifiers = HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT;

    CXHotkeyCtrl() = default;
    QL_ELEMENT_QUERY(CXHotkeyCtrl, CXChildWnd)

    HWND CreateChildWindow() override { return CreateControl(); }
    HWND CreateControl();

    // "Ctrl + Shift + Alt + Key" in the layout's key names; empty for no
    // hotkey.
    void GetHotkeyText(std::wstring* out);
    std::wstring GetHotkeyText();
    // The field's hotkey as the program gives it; it is also what Esc, Enter
    // and unfinished combinations bring back until the user completes
    // another one.
    void SetHotkey(WORD hotkey);
    // The hotkey word (key in the low byte, modifiers in the high byte)
    // that Esc, Enter and unfinished combinations bring back.
    WORD GetPreviousHotkey() const { return MAKEWORD(m_previousKey, m_previousModifiers); }
    HWND GetHotkeyHwnd() const { return m_hWnd; }

    BEGIN_MSG_MAP(CXHotkeyCtrl)
    MESSAGE_HANDLER(WM_KEYUP, OnKeyUp)
    MESSAGE_HANDLER(WM_SYSKEYUP, OnKeyUp)
    END_MSG_MAP()

protected:
    void GetWndClassInfo(wl::CWndClassInfo& info) override;
    WORD CurrentHotkey();
    void SetCurrentHotkey(WORD hotkey);
    LRESULT OnKeyUp(UINT, WPARAM, LPARAM, BOOL&);

    WORD m_previousKey = 0;
    WORD m_previousModifiers = 0;
};
