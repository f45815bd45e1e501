// CXEdit: a superclassed "EDIT" child window hosted by a frame. While it is
// empty and unfocused it shows a cue text in grey. Events: 500 a character
// arrived (parameter: pointer to the character), 501 the edit lost the
// focus, 502 the text changed, 503 a key went down (parameter: pointer to a
// copy of the virtual key; an observer that sets it to 0 keeps the key from
// the edit).
#pragma once
#include <string>

#include "WlWindowImpl.h"
#include "childwnd/XChildWnd.h"

class CXEdit : public CXChildWnd, public wl::CWindowImpl {
public:
    // {9234EF4F-3F3D-43A0-9188-8455E0C9343B}
    static constexpr GUID ClassId = {
        0x9234EF4F, 0x3F3D, 0x43A0, {0x91, 0x88, 0x84, 0x55, 0xE0, 0xC9, 0x34, 0x3B}};
    enum Event {
        kCharEvent = 500,
        kFocusLostEvent = 501,
        kChangedEvent = 502,
        kKeyDownEvent = 503
    };
    static constexpr COLORREF kCueTextColor = 0x666666;
    static constexpr COLORREF kBackColor = 0xFDFDFD;

    CXEdit() = default;
    QL_ELEMENT_QUERY(CXEdit, CXChildWnd)

    // The size of the two characters "汉字" in the default font.
    SIZE GetDesiredSize() override;
    // The frame's focus; with a true flag the keyboard focus goes to the edit.
    int SetFocusElement(int flag = 0) override;
    HWND CreateChildWindow() override { return CreateEditWindow(); }

    HWND CreateEditWindow();
    // Makes the window when it does not exist yet. A non-empty text, or any
    // text while focused, is shown and the cue goes off; an empty text while
    // unfocused shows the cue.
    void SetText(const std::wstring& text);
    // Empty while the cue shows.
    void GetText(std::wstring* out);
    std::wstring GetText();
    void SetCueText(const std::wstring& text) { m_cueText = text; }
    const std::wstring& GetCueText() const { return m_cueText; }
    // A positive limit is given to the window when it is made.
    void SetTextLimit(int limit) { m_textLimit = limit; }
    void SetExtraStyle(DWORD style) { m_extraStyle = style; }
    bool IsCueShown() const { return m_cueShown; }
    bool IsFocused() const { return m_focused; }
    HWND GetEditHwnd() const { return m_hWnd; }

    BEGIN_MSG_MAP(CXEdit)
    MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
    MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    MESSAGE_HANDLER(WM_CHAR, OnChar)
    MESSAGE_HANDLER(OCM__BASE + WM_COMMAND, OnReflectedCommand)
    MESSAGE_HANDLER(OCM__BASE + WM_CTLCOLOREDIT, OnReflectedCtlColor)
    END_MSG_MAP()

protected:
    void GetWndClassInfo(wl::CWndClassInfo& info) override;
    std::wstring WindowText(size_t limit) const;

    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnChar(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnReflectedCommand(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnReflectedCtlColor(UINT, WPARAM, LPARAM, BOOL&);

    bool m_focused = false;
    DWORD m_extraStyle = ES_AUTOHSCROLL;
    bool m_cueShown = true;
    std::wstring m_cueText;
    int m_textLimit = 0;
};
