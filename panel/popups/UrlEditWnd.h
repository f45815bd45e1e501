// CUrlEditWnd ("ZQEditUrlWnd"): a modal dialog that asks for a name and a
// web address. Tab moves between the two fields, Enter in the address
// confirms; the name takes at most 30 characters. OK keeps each field's
// text unless the field is empty and ends the run with 1; every other close
// gives 2. The owner reads the texts after the run. While it shows, the
// program counts a modal window as open.
#pragma once
#include <string>

#include "window/LayerdWindow.h"

class CXFrame;
class CXLayerEdit;

class CUrlEditWnd : public CLayerdWindow {
public:
    // {49CACBF7-4D9E-488A-A0BF-70ED2BB7A585}
    static constexpr GUID ClassId = {
        0x49CACBF7, 0x4D9E, 0x488A, {0xA0, 0xBF, 0x70, 0xED, 0x2B, 0xB7, 0xA5, 0x85}};
    enum : UINT_PTR { kFocusTimer = 1 };
    static const UINT kFocusDelayMs = 500;

    CUrlEditWnd();
    ~CUrlEditWnd() override;

    QL_ELEMENT_QUERY(CUrlEditWnd, CLayerdWindow)
    const wchar_t* GetWndClassName() override { return L"ZQEditUrlWnd"; }

    // E_FAIL without both fields; else takes the non-empty texts and ends
    // the run with 1.
    HRESULT OnOk();
    int OnElementEvent(int id, CXFrame* sender, int param);

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetAddress() const { return m_address; }
    // The parts, bound when the window is made (no added reference).
    CXLayerEdit* GetEditName() const { return m_editName; }
    CXLayerEdit* GetEditUrl() const { return m_editUrl; }
    CXFrame* GetButton(int index) const;  // 0 BtnClose, 1 BtnCancel, 2 BtnOk
    HFONT GetFont() const { return m_font; }

    BEGIN_MSG_MAP(CUrlEditWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_CLOSE, OnClosing)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnClosing)
    MESSAGE_HANDLER(WM_DESTROY, OnClosing)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    enum { kBtnClose, kBtnCancel, kBtnOk, kButtonCount };

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnTimer(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnClosing(UINT, WPARAM, LPARAM, BOOL&);
    void BindParts();
    void ReleaseParts();

    CXFrame* m_buttons[kButtonCount] = {};
    CXLayerEdit* m_editName = nullptr;
    CXLayerEdit* m_editUrl = nullptr;
    std::wstring m_name;
    std::wstring m_address;
    HFONT m_font = nullptr;
    TXEventObserverObj<CUrlEditWnd> m_observer;
};
