// CXLayerHotkey: a hotkey field for layered windows; the CXHotkeyCtrl lives
// in a pop-up kept over the element (CXLayerChildWnd).
#pragma once
#include "childwnd/XHotkeyCtrl.h"
#include "childwnd/XLayerChildWnd.h"

class CXLayerHotkey : public CXLayerChildWnd {
public:
    // {9A4971DA-154C-4C96-B675-74AA3B247B81}
    static constexpr GUID ClassId = {
        0x9A4971DA, 0x154C, 0x4C96, {0xB6, 0x75, 0x74, 0xAA, 0x3B, 0x24, 0x7B, 0x81}};

    CXLayerHotkey();
    QL_ELEMENT_QUERY(CXLayerHotkey, CXChildWnd)

    HWND CreateChildWindow() override { return CreateControl(); }
    // Makes the pop-up and the hotkey window inside it unless they exist;
    // returns the pop-up's handle.
    HWND CreateControl();

    // Key in the low byte, modifiers (HOTKEYF_*) in the high byte.
    virtual void SetHotkey(BYTE key, BYTE modifiers);
    // The HKM_GETHOTKEY word (0 while the control's window was never made);
    // -1 without an inner control.
    virtual int GetHotkey();
    // Nothing is written without an inner control.
    virtual void GetHotkeyParts(BYTE* key, BYTE* modifiers);
    // HKM_SETRULES: combinations that are invalid (HKCOMB_*) and the
    // modifiers put in their place.
    virtual void SetRules(WORD invalidCombinations, WORD defaultModifiers);
    virtual void SetFont(HFONT font);

    CXHotkeyCtrl* GetHotkeyCtrl() const { return m_hotkey; }  // no added reference
    HWND GetHotkeyHwnd() const { return m_hotkey ? m_hotkey->GetHotkeyHwnd() : nullptr; }

protected:
    CXHotkeyCtrl* m_hotkey;  // the inner control, typed; null when there is none
};
