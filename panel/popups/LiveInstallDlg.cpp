/*
 * Fills a layered dialog from a description file and binds the title, text, close button and
 * progress bar by name. Creation runs the base class first, then loads the description, then looks
 * up the parts, since the lookups search the tree under m_root. A part that is not found stays
 * null and is skipped. The click on the close button ends the modal run directly, while window
 * messages that close it go through MarkCancelOnClose.
 */
#include "popups/LiveInstallDlg.h"

#include "builder/XmlBuilder.h"
#include "controls/XButton.h"
#include "controls/XProgressCtrl.h"
#include "popups/ModalClose.h"
#include "statictext/XStatic.h"

namespace {

const wchar_t kDescriptionFile[] = L"\\LiveInstall\\LiveInstallWnd.xml";
const char kDescriptionName[] = "LiveInstallDlg";

// Finds a named element and returns it as a T, or null when the lookup fails. The reference from
// FindFrameByName is given back here; the one that goes with the returned part is released by
// ReleaseParts.
template <class T>
T* FindPart(CXFrame* root, const wchar_t* name) {
    CXFrame* frame = nullptr;
    if (!root || root->FindFrameByName(name, &frame) != S_OK || !frame) return nullptr;
    T* part = QueryElement<T>(frame);
    frame->Release();
    return part;
}

}  // namespace

CLiveInstallDlg::CLiveInstallDlg() : m_observer(this, &CLiveInstallDlg::OnElementEvent) {}

CLiveInstallDlg::~CLiveInstallDlg() {
    ReleaseParts();
}

void CLiveInstallDlg::ReleaseParts() {
    // The observer is a member of this dialog, so it has to be detached while the button is still
    // held, or the button could call into a destroyed object.
    if (m_btnClose) m_btnClose->RemoveEventObserver(CXButton::kClickEvent, &m_observer);
    for (CXFrame* part : {static_cast<CXFrame*>(m_title), static_cast<CXFrame*>(m_content),
                          m_btnClose, static_cast<CXFrame*>(m_progCtrl)})
        if (part) part->Release();
    m_title = m_content = nullptr;
    m_btnClose = nullptr;
    m_progCtrl = nullptr;
}

LRESULT CLiveInstallDlg::OnCreateMsg(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    LRESULT result = 0;
    CLayerdWindow::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, result);
    // Returning -1 from WM_CREATE makes Windows abandon the window, so no parts are bound then.
    if (result == -1) return -1;
    OnCreate();
    return 0;
}

void CLiveInstallDlg::OnCreate() {
    LoadElementInto(GetPackageName().c_str(), kDescriptionFile, kDescriptionName, this);
    ReleaseParts();
    m_title = FindPart<CXStatic>(m_root, L"Title");
    if (m_title) m_title->SetText(m_texts.title);
    m_content = FindPart<CXStatic>(m_root, L"Content");
    if (m_content) m_content->SetText(m_texts.content);
    if (m_root) m_root->FindFrameByName(L"BtnClose", &m_btnClose);
    if (m_btnClose) m_btnClose->AddEventObserver(CXButton::kClickEvent, &m_observer);
    m_progCtrl = FindPart<CXProgressCtrl>(m_root, L"ProgCtrl");
    // Topmost where it stands, at the size its description gives.
    const RECT rc = GetCreateRect();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOMOVE | SWP_NOACTIVATE);
}

int CLiveInstallDlg::OnElementEvent(int id, CXFrame* sender, int) {
    if (id == CXButton::kClickEvent && sender && sender == m_btnClose) EndModal(2);
    return 0;
}

LRESULT CLiveInstallDlg::OnClosing(UINT msg, WPARAM wParam, LPARAM, BOOL& handled) {
    // WM_DESTROY goes on to the layered window's and the host's clean-up.
    MarkCancelOnClose(this, msg, wParam);
    handled = FALSE;
    return 0;
}
