#include "msgbox/LayerdMessageBox.h"

#include <cmath>

#include "controls/XButton.h"
#include "controls/XCheckBox.h"
#include "statictext/XStatic.h"
#include "text/XText.h"

namespace {

// One line of the whole text. Without an ellipsis: DrawText measures an
// ellipsised line no wider than its 500-pixel measuring rectangle, and a
// long message would get a box too small to hold it.
SIZE MeasureWithText(const std::wstring& message) {
    CXText* text = new CXText;
    text->AddRef();
    text->SetFormat(DT_SINGLELINE | DT_NOPREFIX);
    text->SetText(message.c_str());
    int w = 0, h = 0;
    text->MeasureText(&w, &h);
    text->Release();
    return SIZE{w, h};
}

CLayerdMessageBox::TextMeasurer g_measurer = nullptr;

// The named part of the tree as T, with one reference; null when it is
// missing or of another class.
template <class T>
T* FindPart(CXFrame* root, const wchar_t* name) {
    if (!root) return nullptr;
    CXElement* found = nullptr;
    if (root->FindByName(name, &found) != S_OK || !found) return nullptr;
    T* part = QueryElement<T>(found);
    found->Release();
    return part;
}

template <class T>
void ReleasePart(T*& part) {
    T* old = part;
    part = nullptr;
    if (old) old->Release();
}

}  // namespace

CLayerdMessageBox::TextMeasurer CLayerdMessageBox::SetTextMeasurer(TextMeasurer measurer) {
    TextMeasurer old = g_measurer;
    g_measurer = measurer;
    return old;
}

bool CLayerdMessageBox::SizeForText(SIZE text, const RECT& margins, SIZE* size) {
    if (!size || text.cx <= 0 || text.cy <= 0) return false;
    const float w = static_cast<float>(text.cx), h = static_cast<float>(text.cy);
    const float k = std::sqrt(w / (6.0f * h));
    const float width = w / k * 1.5f, height = h * k * 1.8f;
    size->cx = margins.left + margins.right + static_cast<int>(width);
    size->cy = static_cast<int>(height) + margins.top + margins.bottom + kExtraHeight;
    return true;
}

CLayerdMessageBox::CLayerdMessageBox() : m_buttonObserver(this, &CLayerdMessageBox::OnButtonEvent) {
    // Only the box's own buttons give a result: a box that is closed any
    // other way must not read as OK.
    SetModalResult(kClosed);
}

CLayerdMessageBox::~CLayerdMessageBox() {
    ReleaseParts();
}

void CLayerdMessageBox::ReleaseParts() {
    for (CXButton* button : {m_close, m_ok, m_cancel})
        if (button) button->RemoveEventObserver(CXButton::kClickEvent, &m_buttonObserver);
    ReleasePart(m_reminder);
    ReleasePart(m_ok);
    ReleasePart(m_cancel);
    ReleasePart(m_close);
    ReleasePart(m_message);
    ReleasePart(m_caption);
    ReleasePart(m_titleIcon);
    ReleasePart(m_containerIcon);
}

void CLayerdMessageBox::BindParts() {
    ReleaseParts();
    CXFrame* root = GetRootFrame();
    m_reminder = FindPart<CXCheckBox>(root, L"CheckRemind");
    if (m_reminder && (m_flags & kReminderBits)) m_reminder->SetVisible(TRUE);
    m_close = FindPart<CXButton>(root, L"BtnClose");
    if (m_close) m_close->AddEventObserver(CXButton::kClickEvent, &m_buttonObserver);
    m_ok = FindPart<CXButton>(root, L"BtnOk");
    if (m_ok) m_ok->AddEventObserver(CXButton::kClickEvent, &m_buttonObserver);
    m_cancel = FindPart<CXButton>(root, L"BtnCancel");
    if (m_cancel) {
        m_cancel->AddEventObserver(CXButton::kClickEvent, &m_buttonObserver);
        if (m_flags & kCancelBits) m_cancel->SetVisible(TRUE);
    }
    m_titleIcon = FindPart<CXFrame>(root, L"TitleIcon");
    if (m_titleIcon && (m_flags & kIconBit)) m_titleIcon->SetVisible(TRUE);
    m_containerIcon = FindPart<CXFrame>(root, L"ContanerIcon");
    if (m_containerIcon && (m_flags & kIconBit)) m_containerIcon->SetVisible(TRUE);
    m_caption = FindPart<CXStatic>(root, L"CaptionText");
    m_message = FindPart<CXStatic>(root, L"StaticText");
}

LRESULT CLayerdMessageBox::OnCreateBox(UINT, WPARAM, LPARAM, BOOL& handled) {
    BindParts();
    handled = FALSE;  // the layered window's creation follows
    return 0;
}

LRESULT CLayerdMessageBox::OnKillFocusBox(UINT, WPARAM, LPARAM, BOOL& handled) {
    // Back on top without taking the focus back.
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    handled = FALSE;
    return 0;
}

HRESULT CLayerdMessageBox::SetText(const std::wstring& text) {
    if (!m_message) return E_FAIL;
    m_message->SetText(text);
    // A multiline static lays a new text out when its parent lays it out,
    // which a window keeping its size would not do by itself.
    if (CXFrame* parent = m_message->GetParentFrame()) parent->RequestRelayout();
    const SIZE measured = g_measurer ? g_measurer(text) : MeasureWithText(text);
    SIZE size;
    if (!SizeForText(measured, m_message->GetMargin(), &size) || !m_hWnd) return S_OK;
    // Never smaller than the skin made it: the caption, the close button
    // and the buttons need their room whatever the text.
    const RECT skin = GetCreateRect();
    if (size.cx < skin.right - skin.left) size.cx = skin.right - skin.left;
    if (size.cy < skin.bottom - skin.top) size.cy = skin.bottom - skin.top;
    ::MoveWindow(m_hWnd, 0, 0, size.cx, size.cy, TRUE);
    return S_OK;
}

void CLayerdMessageBox::SetCaption(const std::wstring& text) {
    if (m_caption) m_caption->SetText(text);
}

void CLayerdMessageBox::SetOkText(const std::wstring& text) {
    if (m_ok) m_ok->SetText(text);
}

void CLayerdMessageBox::SetCancelText(const std::wstring& text) {
    if (m_cancel) m_cancel->SetText(text);
}

void CLayerdMessageBox::SetCheckText(const std::wstring& text) {
    if (m_reminder) m_reminder->SetText(text);
}

void CLayerdMessageBox::SetCheck(int state) {
    m_checkState = state;
    if (m_reminder) m_reminder->SetCheck(state);
}

int CLayerdMessageBox::GetReminderState() const {
    return m_reminder ? m_reminder->GetCheck() : 0;
}

int CLayerdMessageBox::OnButtonEvent(int, CXFrame* sender, int) {
    if (!sender) return 0;
    if (sender == m_ok)
        EndModal(kOk);
    else if (sender == m_cancel || sender == m_close)
        EndModal(kCancelled);
    return 0;
}
