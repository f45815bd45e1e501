#include "childwnd/XLayerEdit.h"

namespace {
const int kForwardedEvents[] = {CXEdit::kCharEvent, CXEdit::kFocusLostEvent, CXEdit::kKeyDownEvent,
                                CXEdit::kChangedEvent};
}

CXLayerEdit::CXLayerEdit()
    : CXLayerChildWnd(new CXAltF4Wnd, new CXEdit), m_observer(this, &CXLayerEdit::OnEditEvent) {
    m_edit = static_cast<CXEdit*>(m_inner);
}

CXLayerEdit::~CXLayerEdit() {
    for (int id : kForwardedEvents) m_edit->RemoveEventObserver(id, &m_observer);
}

HWND CXLayerEdit::EnsureEditWindow() {
    if (HWND existing = GetPopupHwnd()) return existing;
    HWND hwnd = CreatePopup();
    if (!hwnd) return nullptr;
    if (m_pendingLimit > 0 && GetEditHwnd())
        ::SendMessageW(GetEditHwnd(), EM_LIMITTEXT, static_cast<WPARAM>(m_pendingLimit), 0);
    for (int id : kForwardedEvents) m_edit->AddEventObserver(id, &m_observer);
    return hwnd;
}

int CXLayerEdit::OnEditEvent(int id, CXFrame*, int param) {
    return FireEvent(id, param);
}

void CXLayerEdit::OnHostShow(BOOL show) {
    if (HWND hwnd = GetPopupHwnd()) {
        if (!show)
            ::ShowWindow(hwnd, SW_HIDE);
        else if (IsVisible())
            ::ShowWindow(hwnd, SW_SHOW);
    }
    CXFrame::OnHostShow(show);
}

int CXLayerEdit::Activate(int) {
    HWND hwnd = EnsureEditWindow();
    if (hwnd) ::SetActiveWindow(hwnd);
    m_edit->SetFocusElement(TRUE);
    return 0;
}

void CXLayerEdit::SetText(const std::wstring& text) {
    EnsureEditWindow();
    m_edit->SetText(text);
}

void CXLayerEdit::GetText(std::wstring* out) {
    m_edit->GetText(out);
}

std::wstring CXLayerEdit::GetText() {
    return m_edit->GetText();
}

void CXLayerEdit::SelectAll() {
    if (HWND edit = GetEditHwnd()) {
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    }
}

void CXLayerEdit::LimitText() {
    if (HWND edit = GetEditHwnd())
        ::SendMessageW(edit, EM_LIMITTEXT, kLimit, 0);
    else
        m_pendingLimit = kLimit;
}
