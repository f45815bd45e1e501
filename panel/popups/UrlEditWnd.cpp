/*
 * Runs a dialog with two edit fields and three buttons, bound by name once the base class has
 * handled creation. Clicks and key presses arrive through one observer at OnElementEvent, which
 * moves the focus, cancels with 2 or calls OnOk. OnOk copies the texts into m_name and m_address
 * before it ends the run, so the owner can read them afterwards without the edit fields.
 */
#include "popups/UrlEditWnd.h"

#include "OSVersion.h"
#include "childwnd/XEdit.h"
#include "childwnd/XLayerEdit.h"
#include "controls/XButton.h"
#include "popups/ModalClose.h"

namespace {

const wchar_t* const kButtonNames[] = {L"BtnClose", L"BtnCancel", L"BtnOk"};

bool BeforeVista() {
    DetectOSVersion();  // once per process; the program has run it already
    return GetOSVersionCode() < kOSVista;
}

CXLayerEdit* FindEdit(CXFrame* root, const wchar_t* name) {
    CXFrame* frame = nullptr;
    if (!root || root->FindFrameByName(name, &frame) != S_OK || !frame) return nullptr;
    CXLayerEdit* edit = QueryElement<CXLayerEdit>(frame);
    frame->Release();
    return edit;
}

}  // namespace

// The font is created on every system, but BindParts hands it to the edits only before Vista. The
// dialog owns it until the destructor.
CUrlEditWnd::CUrlEditWnd() : m_observer(this, &CUrlEditWnd::OnElementEvent) {
    m_font = ::CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
}

CUrlEditWnd::~CUrlEditWnd() {
    ReleaseParts();
    // The edit windows that used it are gone with the window.
    if (m_font) ::DeleteObject(m_font);
}

CXFrame* CUrlEditWnd::GetButton(int index) const {
    // Null also comes back for a valid index whose button was not found.
    return index >= 0 && index < kButtonCount ? m_buttons[index] : nullptr;
}

void CUrlEditWnd::ReleaseParts() {
    for (CXFrame*& button : m_buttons) {
        if (!button) continue;
        button->RemoveEventObserver(CXButton::kClickEvent, &m_observer);
        button->Release();
        button = nullptr;
    }
    // Goes through the addresses of the members so that the loop can set them to null, which makes
    // a repeated call harmless.
    for (CXLayerEdit** edit : {&m_editName, &m_editUrl}) {
        if (!*edit) continue;
        (*edit)->RemoveEventObserver(CXEdit::kKeyDownEvent, &m_observer);
        (*edit)->Release();
        *edit = nullptr;
    }
}

LRESULT CUrlEditWnd::OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    LRESULT result = 0;
    CLayerdWindow::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, result);
    if (result == -1) return -1;
    BindParts();
    return 0;
}

void CUrlEditWnd::BindParts() {
    // Drops earlier bindings first, so that binding again neither leaks references nor attaches
    // the observer twice.
    ReleaseParts();
    for (int i = 0; i < kButtonCount; ++i) {
        if (m_root) m_root->FindFrameByName(kButtonNames[i], &m_buttons[i]);
        if (m_buttons[i]) m_buttons[i]->AddEventObserver(CXButton::kClickEvent, &m_observer);
    }
    m_editName = FindEdit(m_root, L"EditName");
    m_editUrl = FindEdit(m_root, L"EditUrl");
    const bool old = BeforeVista();
    for (CXLayerEdit* edit : {m_editName, m_editUrl}) {
        if (!edit) continue;
        // The edit window has to exist before GetEditHwnd is asked for the handle that receives
        // WM_SETFONT.
        edit->EnsureEditWindow();
        if (edit == m_editName) edit->LimitText();
        edit->SetMargin(10, old ? 1 : 4, 0, 0);
        if (old && edit->GetEditHwnd())
            ::SendMessageW(edit->GetEditHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
        edit->AddEventObserver(CXEdit::kKeyDownEvent, &m_observer);
    }
    // The focus goes into the name half a second after creation.
    ::SetTimer(m_hWnd, kFocusTimer, kFocusDelayMs, nullptr);
}

LRESULT CUrlEditWnd::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&) {
    if (wParam == kFocusTimer) {
        ::KillTimer(m_hWnd, kFocusTimer);
        // The timer is stopped first, so the focus is set once and does not jump back while the
        // user types.
        if (m_editName) m_editName->Activate(0);
    }
    return 0;
}

LRESULT CUrlEditWnd::OnClosing(UINT msg, WPARAM wParam, LPARAM, BOOL& handled) {
    MarkCancelOnClose(this, msg, wParam);
    handled = FALSE;
    return 0;
}

HRESULT CUrlEditWnd::OnOk() {
    // Both fields are required before either text is taken, so a failure leaves the stored values
    // and the modal run untouched.
    if (!m_editName || !m_editUrl) return E_FAIL;
    // An empty field leaves what was stored before.
    const std::wstring name = m_editName->GetText();
    if (!name.empty()) m_name = name;
    const std::wstring address = m_editUrl->GetText();
    if (!address.empty()) m_address = address;
    // The WM_DESTROY that follows does not turn this 1 into 2, because MarkCancelOnClose skips it
    // once the run has ended.
    EndModal(1);
    return S_OK;
}

int CUrlEditWnd::OnElementEvent(int id, CXFrame* sender, int param) {
    // Parts that were not found are null, so a null sender would compare equal to them.
    if (!sender) return 0;
    if (id == CXButton::kClickEvent) {
        if (sender == m_buttons[kBtnClose] || sender == m_buttons[kBtnCancel])
            EndModal(2);
        else if (sender == m_buttons[kBtnOk])
            OnOk();
        return 0;
    }
    if (id != CXEdit::kKeyDownEvent || !param) return 0;
    const int key = *reinterpret_cast<const int*>(static_cast<INT_PTR>(param));
    // Tab goes back and forth between the two fields. Enter confirms from the address only; in the
    // name field it matches no branch.
    if (sender == m_editName && key == VK_TAB) {
        if (m_editUrl) m_editUrl->Activate(0);
    } else if (sender == m_editUrl && key == VK_RETURN) {
        OnOk();
    } else if (sender == m_editUrl && key == VK_TAB) {
        if (m_editName) m_editName->Activate(0);
    }
    return 0;
}
