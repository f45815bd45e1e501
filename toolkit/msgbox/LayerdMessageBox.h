// CLayerdMessageBox: the program's skinned, modal, layered message box,
// built from \MsgBox\LayerdMessageBox.xml of the default package. It binds
// its eight parts by name when its window is created, shows the optional
// ones that its flag word asks for and sizes itself to its text. Results: 1
// OK, 2 Cancel or Close, 0 when it was closed another way (Alt+F4, a close
// message).
#pragma once
#include <string>

#include "window/LayerdWindow.h"

class CXButton;
class CXCheckBox;
class CXFrame;
class CXStatic;

class CLayerdMessageBox : public CLayerdWindow {
public:
    // {B745FF26-10A0-4A84-BAB8-2FE7C79EF367}
    static constexpr GUID ClassId = {
        0xB745FF26, 0x10A0, 0x4A84, {0xBA, 0xB8, 0x2F, 0xE7, 0xC7, 0x9E, 0xF3, 0x67}};
    // Flag-word bits: any of 0x5 shows Cancel, any of 0xC the reminder box,
    // 0x10 both icons.
    enum Flag { kCancelBits = 0x5, kReminderBits = 0xC, kIconBit = 0x10 };
    enum Result { kClosed = 0, kOk = 1, kCancelled = 2 };
    // WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST
    static const DWORD kExStyle = 0x80088;
    // Room for the caption and the buttons beside the message's margins.
    static const int kExtraHeight = 70;

    CLayerdMessageBox();
    ~CLayerdMessageBox() override;
    QL_ELEMENT_QUERY(CLayerdMessageBox, CLayerdWindow)

    const wchar_t* GetWndClassName() override { return L"ZQLayeredMsgbox"; }
    // The box keeps its per-pixel alpha whatever its background is.
    bool HasOpaqueBackground() override { return false; }

    // Before the window is created.
    void SetFlags(int flags) { m_flags = flags; }
    int GetFlags() const { return m_flags; }

    // E_FAIL without "StaticText"; otherwise the text is shown and the
    // window sized to it.
    HRESULT SetText(const std::wstring& text);
    void SetCaption(const std::wstring& text);
    void SetOkText(const std::wstring& text);
    void SetCancelText(const std::wstring& text);
    void SetCheckText(const std::wstring& text);
    void SetCheck(int state);
    // The reminder box's state; 0 without the box.
    int GetReminderState() const;

    int OnButtonEvent(int id, CXFrame* sender, int param);

    // The parts found when the window was created; null when missing. No
    // reference is added.
    CXCheckBox* GetReminder() const { return m_reminder; }
    CXButton* GetOkButton() const { return m_ok; }
    CXButton* GetCancelButton() const { return m_cancel; }
    CXButton* GetCloseButton() const { return m_close; }
    CXStatic* GetMessageText() const { return m_message; }
    CXStatic* GetCaptionText() const { return m_caption; }
    CXFrame* GetTitleIcon() const { return m_titleIcon; }
    CXFrame* GetContainerIcon() const { return m_containerIcon; }

    // One line of the message's width and height; tests measure for it.
    typedef SIZE (*TextMeasurer)(const std::wstring& text);
    static TextMeasurer SetTextMeasurer(TextMeasurer measurer);  // null: CXText's
    // The window size for a text measured w x h with the message's margins:
    // k = sqrt(w / 6h) lines of w / k, with room to spare. False for a text
    // without width or height, which keeps the window's size.
    static bool SizeForText(SIZE text, const RECT& margins, SIZE* size);

    BEGIN_MSG_MAP(CLayerdMessageBox)
    MESSAGE_HANDLER(WM_CREATE, OnCreateBox)
    MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocusBox)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    void BindParts();
    void ReleaseParts();
    LRESULT OnCreateBox(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKillFocusBox(UINT, WPARAM, LPARAM, BOOL&);

    TXEventObserverObj<CLayerdMessageBox> m_buttonObserver;
    CXCheckBox* m_reminder = nullptr;
    CXButton* m_ok = nullptr;
    CXButton* m_cancel = nullptr;
    CXButton* m_close = nullptr;
    CXStatic* m_message = nullptr;
    CXStatic* m_caption = nullptr;
    CXFrame* m_titleIcon = nullptr;
    CXFrame* m_containerIcon = nullptr;
    int m_flags = 0;
    int m_checkState = 0;
};
