// CXLayerEdit: an edit field for layered windows. The CXEdit lives in a
// pop-up kept over the element (CXLayerChildWnd); its events 500 to 503
// reach this element's observers with their parameters unchanged.
#pragma once
#include <string>

#include "childwnd/XEdit.h"
#include "childwnd/XLayerChildWnd.h"

class CXLayerEdit : public CXLayerChildWnd {
public:
    // {6A3B233D-650D-471E-B16D-CE836108D490}
    static constexpr GUID ClassId = {
        0x6A3B233D, 0x650D, 0x471E, {0xB1, 0x6D, 0xCE, 0x83, 0x61, 0x08, 0xD4, 0x90}};
    static const int kLimit = 30;

    CXLayerEdit();
    ~CXLayerEdit() override;
    QL_ELEMENT_QUERY(CXLayerEdit, CXChildWnd)

    // Hides the pop-up with the host; shows it with the host only while the
    // element is visible.
    void OnHostShow(BOOL show) override;
    int SetFocusElement(int flag = 0) override { return Activate(flag); }
    HWND CreateChildWindow() override { return EnsureEditWindow(); }

    // Makes the pop-up and the edit window inside it unless they exist;
    // returns the pop-up's handle.
    HWND EnsureEditWindow();
    // Makes the windows, activates the pop-up and focuses the edit.
    virtual int Activate(int ignored);
    void SetText(const std::wstring& text);
    void GetText(std::wstring* out);
    std::wstring GetText();
    void SelectAll();
    // At most 30 characters, now or when the edit window is made.
    void LimitText();

    CXEdit* GetEdit() const { return m_edit; }  // no added reference
    HWND GetEditHwnd() const { return m_edit ? m_edit->GetEditHwnd() : nullptr; }

private:
    int OnEditEvent(int id, CXFrame* sender, int param);

    CXEdit* m_edit;  // the inner control, typed
    TXEventObserverObj<CXLayerEdit> m_observer;
    int m_pendingLimit = -1;
};
