#include "OneKeyAcceWnd.h"

#include <windowsx.h>

#include "AcceHandlerRelay.h"
#include "AcceTimers.h"
#include "ModalWindows.h"
#include "ToolTipExWnd.h"
#include "XProgressCtrlAC.h"
#include "builder/XmlBuilder.h"
#include "controls/XButton.h"
#include "controls/XCheckBox.h"
#include "draw/ZenpaImage.h"
#include "notify/GeneralNotify.h"
#include "paint/PaintTree.h"
#include "singletons/Singletons.h"
#include "statictext/XStatic.h"
#include "text/XText.h"

namespace {

const wchar_t kWndName[] = L"ZQOneKeyAcceWnd";
const wchar_t kListBackgroundFile[] = L"\\UnitedBkg\\bkg_popup.png";
const wchar_t kHintFile[] = L"\\OnekeyAcce\\ToolTipEx.xml";
const wchar_t kBarCaption[] = L"资源占用:";
const UINT kCenteredTextFormat = 0x8825;  // single line, centred both ways, ellipsis
const DWORD kHintExStyle = 0x80008;       // layered, topmost

template <class T>
void ReleaseHeld(T*& element) {
    if (element) element->Release();
    element = nullptr;
}

// The named part of the tree as a T (a reference for the caller), or null
// when the tree has no such element or it is of another class.
template <class T>
T* FindPart(CXFrame* root, const wchar_t* name) {
    CXElement* found = nullptr;
    if (!root || root->FindByName(name, &found) != S_OK || !found) return nullptr;
    T* part = QueryElement<T>(found);
    found->Release();
    return part;
}

void PaintAlone(HDC hdc, CXFrame* frame) {
    if (!frame || !frame->IsVisible()) return;
    const RECT abs = frame->GetAbsRect();
    PaintElement(hdc, frame, abs.left, abs.top, abs.right, abs.bottom, &abs);
}

}  // namespace

COneKeyAcceWnd::COneKeyAcceWnd()
    : CInnerWnd(GetWndMgr(), kWndName),
      m_eventObserver(this, &COneKeyAcceWnd::OnFrameEvent, &COneKeyAcceWnd::OnElementEvent),
      m_generalObserver(this, &COneKeyAcceWnd::OnGeneralEvent) {
    AddGeneralObserver(L"OnOnekeyAcce", &m_generalObserver);
    AddGeneralObserver(L"OnAcceStart", &m_generalObserver);
}

COneKeyAcceWnd::~COneKeyAcceWnd() {
    RemoveGeneralObserver(L"OnOnekeyAcce", &m_generalObserver);
    RemoveGeneralObserver(L"OnAcceStart", &m_generalObserver);
    // Destroyed while the object is still whole, so WM_DESTROY runs this
    // class's handler (timers, relay) before anything is released.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    if (GetAcceRelayTarget() == this) SetAcceRelayTarget(nullptr);
    ReleaseParts();
    ReleaseHeld(m_listBackground);
    ReleaseHeld(m_hint);
    if (m_manager) m_manager->Release();
    m_manager = nullptr;
}

void COneKeyAcceWnd::ReleaseParts() {
    if (m_button) {
        m_button->RemoveEventObserver(CXButton::kClickEvent, &m_eventObserver);
        m_button->RemoveEventObserver(CXButton::kEnterEvent, &m_eventObserver);
    }
    if (m_bar) {
        m_bar->RemoveEventObserver(CXProgressCtrlAC::kEnterEvent, &m_eventObserver);
        m_bar->RemoveEventObserver(CXProgressCtrlAC::kFallEndEvent, &m_eventObserver);
        m_bar->RemoveEventObserver(CXProgressCtrlAC::kRiseEndEvent, &m_eventObserver);
        m_bar->StopAnimation();
    }
    if (m_clearMem)
        m_clearMem->RemoveEventObserver(CXCheckBox::kStateChangedEvent, &m_eventObserver);
    ClearRows();
    ReleaseHeld(m_titleBar);
    ReleaseHeld(m_bottomBar);
    ReleaseHeld(m_instructionBar);
    ReleaseHeld(m_scrollFrame);
    ReleaseHeld(m_clearMem);
    ReleaseHeld(m_appInfo);
    ReleaseHeld(m_button);
    ReleaseHeld(m_appList);
    ReleaseHeld(m_bar);
    ReleaseHeld(m_progText);
}

LRESULT COneKeyAcceWnd::OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    // The layered window and the host set up the root first.
    LRESULT base = 0;
    CInnerWnd::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, base);
    if (base == -1) return -1;

    // A window without its usage bar is refused before the process manager
    // hears of it; the factory then forgets it.
    if (!BuildUI()) return -1;
    HideList();

    if (!m_manager) {
        m_manager = GetProcessManager();
        if (m_manager) m_manager->AddRef();
    }
    if (m_manager) {
        SetAcceRelayTarget(this);
        m_manager->RegisterHandler(GetAcceHandlerRelay());
        m_manager->Start();
    }
    StartMonitorTimer();
    CleanAppBoxError();
    return 0;
}

bool COneKeyAcceWnd::BuildUI() {
    CXFrame* root = GetRootFrame();
    if (!root) return false;

    if (!m_listBackground) {
        m_listBackground = new CZenpaImage;
        m_listBackground->AddRef();
        m_listBackground->SetPackageName(GetPackageName().c_str());
        m_listBackground->LoadFile(kListBackgroundFile);
        m_listBackground->SetDrawType(CZenpaImage::kNineGrid);
        m_listBackground->SetTileRect(10, 10, 80, 80);
    }

    ReleaseParts();
    m_titleBar = FindPart<CXFrame>(root, L"TitleBar");
    m_bottomBar = FindPart<CXFrame>(root, L"BottomBar");
    m_instructionBar = FindPart<CXFrame>(root, L"InstructionBar");
    m_scrollFrame = FindPart<CXFrame>(root, L"ScrollFrame");
    m_clearMem = FindPart<CXCheckBox>(root, L"CheckClearMem");
    m_appInfo = FindPart<CXStatic>(root, L"AppInfo");
    m_button = FindPart<CXButton>(root, L"BtnOneKeyAcce");
    m_appList = FindPart<CXFrame>(root, L"AppList");
    m_bar = FindPart<CXProgressCtrlAC>(root, L"ProgressSrc");
    m_progText = FindPart<CXStatic>(root, L"ProgText");
    if (!m_bar) return false;

    if (m_clearMem) {
        if (CXStatic* label = m_clearMem->GetLabel()) {
            if (CXText* text = label->GetTextDrawable()) {
                text->SetFormat(CXStatic::kTextFormat);
                // The strip under the box is no part of the window's alpha
                // mask while the list is folded: the label keeps its own.
                text->SetSupportAlpha(true);
            }
        }
        m_clearMem->AddEventObserver(CXCheckBox::kStateChangedEvent, &m_eventObserver);
    }
    if (m_button) {
        m_button->AddEventObserver(CXButton::kClickEvent, &m_eventObserver);
        m_button->AddEventObserver(CXButton::kEnterEvent, &m_eventObserver);
    }

    m_bar->LoadForeImages();
    CXText* caption = new CXText;
    caption->SetFormat(kCenteredTextFormat);
    caption->SetShadow(true);
    caption->SetColor(RGB(255, 255, 255));
    m_bar->SetTextDraw(caption);
    m_bar->SetText(kBarCaption);
    m_bar->AddEventObserver(CXProgressCtrlAC::kEnterEvent, &m_eventObserver);
    m_bar->AddEventObserver(CXProgressCtrlAC::kFallEndEvent, &m_eventObserver);
    m_bar->AddEventObserver(CXProgressCtrlAC::kRiseEndEvent, &m_eventObserver);

    if (m_progText) m_progText->SetTextColor(RGB(255, 255, 255));
    BuildHint();
    return true;
}

void COneKeyAcceWnd::BuildHint() {
    if (m_hint) return;
    CXElement* element = nullptr;
    LoadElementFromFile(kHintFile, "ToolTipEx", &element, L"");
    if (!element) return;
    m_hint = QueryElement<CToolTipExWnd>(element);
    element->Release();
    if (!m_hint) return;
    const RECT rect = m_hint->GetCreateRect();
    if (!m_hint->Create(m_hWnd, &rect, nullptr, WS_POPUP, kHintExStyle)) {
        ReleaseHeld(m_hint);
        return;
    }
    m_hint->HideTip();
}

LRESULT COneKeyAcceWnd::OnDestroyWnd(UINT, WPARAM, LPARAM, BOOL& handled) {
    ::KillTimer(m_hWnd, kMonitorTimer);
    ::KillTimer(m_hWnd, kShownTimer);
    // Reports that come later find no window to go to.
    if (GetAcceRelayTarget() == this) SetAcceRelayTarget(nullptr);
    if (m_bar) m_bar->StopAnimation();
    handled = FALSE;
    return 0;
}

LRESULT COneKeyAcceWnd::OnNcHitTestWnd(UINT, WPARAM, LPARAM lParam, BOOL&) {
    // Folded, the window is see-through below its strip. Windows lets the
    // pointer through such pixels by itself; Wine without a compositor does
    // not, so the panel's controls there are passed the pointer explicitly
    // (they belong to this thread, which is what HTTRANSPARENT needs).
    if (!m_listShown) {
        RECT wnd = {0, 0, 0, 0};
        ::GetWindowRect(m_hWnd, &wnd);
        const RECT strip = GetCreateRect();
        const int y = GET_Y_LPARAM(lParam);
        if (y >= wnd.top + (strip.bottom - strip.top)) return HTTRANSPARENT;
    }
    return HTCLIENT;
}

LRESULT COneKeyAcceWnd::OnSysCommand(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    if ((wParam & 0xFFF0) == SC_CLOSE && lParam == 0) {
        // The keyboard's close folds the list; the window stays.
        HideList();
        if (m_manager) m_manager->OnListClosed();
        return 0;
    }
    handled = FALSE;
    return 0;
}

LRESULT COneKeyAcceWnd::OnTimerMsg(UINT, WPARAM id, LPARAM, BOOL&) {
    OnTimer(id);
    return 0;
}

LRESULT COneKeyAcceWnd::OnMouseMoveWnd(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (!m_leaveTracking) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        m_leaveTracking = 1;
    }
    handled = FALSE;
    return 0;
}

LRESULT COneKeyAcceWnd::OnMouseLeaveWnd(UINT, WPARAM, LPARAM, BOOL& handled) {
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    RECT inner = {0, 0, 0, 0};
    ::GetWindowRect(m_hWnd, &inner);
    ::InflateRect(&inner, -1, -1);
    // Tracking ends with every leave report, so the next move arms it
    // again; a report while the pointer is still inside (over the hint or a
    // balloon) folds nothing.
    m_leaveTracking = 0;
    if (!::PtInRect(&inner, pt)) {
        HideList();
        if (m_manager) m_manager->OnListClosed();
    }
    handled = FALSE;
    return 0;
}

BOOL COneKeyAcceWnd::Show() {
    if (!m_hWnd) return 0;
    RECT parent = {0, 0, 0, 0};
    if (HWND owner = ::GetParent(m_hWnd)) ::GetWindowRect(owner, &parent);
    const RECT rect = GetCreateRect();
    ::MoveWindow(m_hWnd, parent.left + kPanelOffsetX, parent.top, rect.right - rect.left,
                 rect.bottom - rect.top + kListExtraHeight, TRUE);
    SetButtonState(CXButton::kNormal);
    if (m_manager) m_manager->Refresh();
    ::ShowWindow(m_hWnd, SW_SHOW);
    // Whatever changed while it was hidden is rendered now.
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    Invalidate(client.left, client.top, client.right, client.bottom);
    AcceSetTimer(m_hWnd, kShownTimer, kShownPeriodMs);
    ::PostMessageW(m_hWnd, kKeepAboveOwnerMessage, 0, 0);
    return 1;
}

bool COneKeyAcceWnd::KeepAboveOwner() {
    // Windows keeps an owned window above its owner. Wine puts the owner on
    // top when the owner is shown or activated, which hides the pop-up
    // behind the panel.
    HWND owner = m_hWnd ? ::GetWindow(m_hWnd, GW_OWNER) : nullptr;
    if (!owner || !::IsWindowVisible(m_hWnd)) return false;
    bool below = false;
    for (HWND w = ::GetWindow(m_hWnd, GW_HWNDPREV); w && !below; w = ::GetWindow(w, GW_HWNDPREV))
        below = w == owner;
    if (below)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return below;
}

int COneKeyAcceWnd::Hide() {
    if (!m_hWnd || !::IsWindowVisible(m_hWnd)) return 0;
    if (m_bar) m_bar->StopAnimation();
    HideList();
    if (m_manager) m_manager->OnListClosed();
    ::ShowWindow(m_hWnd, SW_HIDE);
    ::KillTimer(m_hWnd, kShownTimer);
    return 1;
}

HRESULT COneKeyAcceWnd::PaintBackgroundMask(HDC memDC) {
    // The bar and the button are painted into the mask without their texts,
    // so the repair makes the texts as opaque as what lies under them.
    HRESULT result = CLayerdWindow::PaintBackgroundMask(memDC);
    if (m_bar) {
        m_bar->EnableTextDraw(0);
        PaintAlone(memDC, m_bar);
        m_bar->EnableTextDraw(1);
    }
    if (m_button) {
        const bool drawText = m_button->m_drawText;
        m_button->m_drawText = false;
        PaintAlone(memDC, m_button);
        m_button->m_drawText = drawText;
    }
    return result;
}

void COneKeyAcceWnd::SetButtonState(int state) {
    if (!m_button) return;
    m_button->SetState(state);
    m_button->Invalidate();
}

bool COneKeyAcceWnd::BarAnimating() const {
    return m_bar && m_bar->IsAnimating();
}

bool COneKeyAcceWnd::ActionsAllowed() {
    return !GetFileDialogOpenFlag() && !IsModalWindowOpen();
}

int COneKeyAcceWnd::OnFrameEvent(int id, CXFrame* sender, int param) {
    return OnElementEvent(id, sender, param);
}
