// The option logic's modal import window and its delayed install-complete
// notice.
#include "builder/XmlBuilder.h"
#include "instnotice/InstCompleteWnd.h"
#include "modal/ModalWindows.h"
#include "singletons/Singletons.h"
#include "tools/LogicOption.h"
#include "tools/ModalSkinWindow.h"
#include "window/XWindow.h"
#include "wndmgr/IWndMgr.h"

namespace {

const wchar_t kNoticeFile[] = L"\\InstComplete\\InstCompleteWnd.xml";
const char kNoticeElement[] = "InstCompleteWnd";
const DWORD kNoticeExStyle = WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW;

// The described element as T with one reference, or null.
template <class T>
T* BuildFromFile(const wchar_t* file, const char* name) {
    CXElement* element = nullptr;
    if (LoadElementFromFile(file, name, &element, L"") != S_OK || !element) {
        if (element) element->Release();
        return nullptr;
    }
    T* typed = QueryElement<T>(element);
    element->Release();
    return typed;
}

bool IsOwnWindow(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd)) return false;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    return pid == ::GetCurrentProcessId();
}

// The owner a modal window gets: the given one when it is this process's,
// else the panel (null when there is none).
HWND ModalOwner(HWND requested) {
    if (IsOwnWindow(requested)) return requested;
    IWndMgr* manager = GetWndMgr();
    IInnerWnd* panel = manager ? manager->FindWnd(L"ZQOrvaneWnd") : nullptr;
    HWND hwnd = panel ? panel->GetHWnd() : nullptr;
    return IsOwnWindow(hwnd) ? hwnd : nullptr;
}

}  // namespace

void CLogicOption::ShowImportIconWnd(HWND owner) {
    // A second import window over the first could import twice.
    if (GetFileDialogOpenFlag() || IsModalWindowOpen()) return;
    RunModalSkinWindow(L"\\ImportIcon\\ImportIcon.xml", "ImportIconWnd", ModalOwner(owner));
}

void CLogicOption::ShowInstCompleteWnd(int id) {
    CInstCompleteWnd* notice = BuildFromFile<CInstCompleteWnd>(kNoticeFile, kNoticeElement);
    if (!notice) return;
    notice->SetAppId(id);
    if (notice->ShouldShow()) {
        const RECT rc = notice->GetCreateRect();
        if (notice->Create(nullptr, &rc, L"", WS_POPUP, kNoticeExStyle))
            // Never SW_SHOW: under Wine it activates the notice, whose
            // style asks for no activation, and takes the foreground.
            notice->DoModal(nullptr, FALSE, SW_SHOWNOACTIVATE);
    }
    notice->Release();
}

void CLogicOption::OnInstOk(int id) {
    m_installId = id;
    // A later "OnInstOk" within the wait restarts it with its own id.
    if (m_sink.GetHwnd()) ::SetTimer(m_sink.GetHwnd(), kInstOkTimer, kInstOkDelayMs, nullptr);
}

void CLogicOption::OnTimer(UINT_PTR id) {
    if (id != kInstOkTimer) return;
    if (m_sink.GetHwnd()) ::KillTimer(m_sink.GetHwnd(), kInstOkTimer);
    ShowInstCompleteWnd(m_installId);
}

int CLogicOption::OnSinkTimer(HWND, UINT, WPARAM wParam, LPARAM) {
    OnTimer(static_cast<UINT_PTR>(wParam));
    return 1;
}
