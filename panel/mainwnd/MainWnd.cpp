/*
 * Builds the panel's window and routes its messages, skin button clicks and program-wide
 * notifications to the methods that act on them. Creation first prepares the element tree, then
 * binds the named frames, and the rest works through those bound pointers, which may be null when
 * the skin lacks a part. Tab changes lead to SwitchPage, general notifications to ShowTab or
 * HideAllButButton. Parts and cached pages are reference counted and given back in the destructor.
 */
#include "mainwnd/MainWnd.h"

#include <windowsx.h>

#include "OSVersion.h"
#include "Paths.h"
#include "controls/XTabCtrl.h"
#include "draw/ZenpaImage.h"
#include "mainwnd/PanelHitTest.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "skin/SkinMgr.h"
#include "text/XText.h"
#include "tools/SessionCommands.h"
#include "tools/ShellTools.h"
#include "version/ModuleVersion.h"

const wchar_t CMainWnd::kWndName[] = L"ZQOrvaneWnd";

namespace {

const wchar_t kOnMainWnd[] = L"OnMainWnd";
const wchar_t kOnAllHide[] = L"OnAllHide";

// Names of the bound parts, in the order of CMainWnd's part list.
const wchar_t* const kPartNames[] = {
    L"BackgroundFrame", L"ButtonOption", L"ButtonSkin", L"ButtonEdit", L"BtnShutDown", L"BtnLock",
    L"BtnNet",          L"BtnControl",   L"BtnSrcShot", L"Container",  L"TabCtrlMain",
};

// The tab texts' font height: Windows XP and older draw 13, Vista and
// later 19.
int TabFontHeight() {
    DetectOSVersion();  // once per process; the program has run it already
    return GetOSVersionCode() < kOSVista ? 13 : 19;
}

}  // namespace

// Registers the panel with the skin manager and for two general notifications under its own
// address; the destructor must undo each registration, or later calls would reach a dead object.
CMainWnd::CMainWnd()
    : CInnerWnd(GetWndMgr(), kWndName),
      m_elementObserver(this, &CMainWnd::OnElementEvent),
      m_generalObserver(this, &CMainWnd::OnGeneralEvent) {
    GetSkinMgr()->AddSkinWnd(this);
    AddGeneralObserver(kOnMainWnd, &m_generalObserver);
    AddGeneralObserver(kOnAllHide, &m_generalObserver);
}

CMainWnd::~CMainWnd() {
    RemoveGeneralObserver(kOnMainWnd, &m_generalObserver);
    RemoveGeneralObserver(kOnAllHide, &m_generalObserver);
    GetSkinMgr()->RemoveSkinWnd(this);
    ReleaseParts();
    // Each cached page holds one reference. m_currentPage merely points at one of them, so it is
    // cleared without a Release of its own.
    for (auto& entry : m_pages) entry.second->Release();
    m_pages.clear();
    m_currentPage = nullptr;
}

void CMainWnd::BindParts() {
    for (int i = 0; i < kPartCount; ++i) {
        CXFrame* frame = nullptr;
        if (m_root) m_root->FindFrameByName(kPartNames[i], &frame);
        // The lookup hands over a reference that the slot keeps, so binding again first gives back
        // the old one. A name that is not found leaves the slot null.
        if (m_parts[i]) m_parts[i]->Release();
        m_parts[i] = frame;
        if (!frame) continue;
        // Relies on the enum order: the clickable parts are the unbroken run from kButtonOption
        // (1) to kBtnSrcShot (8). A button added outside that run would get no click observer.
        if (i >= kButtonOption && i <= kBtnSrcShot)
            frame->AddEventObserver(CXButton::kClickEvent, &m_elementObserver);
    }
    // Borrows the slot's reference; the pointer is null when the part is missing or is no tab
    // control, and must be cleared together with the slot.
    m_tabCtrl = dynamic_cast<CXTabCtrl*>(m_parts[kTabCtrlMain]);
    if (m_tabCtrl)
        m_tabCtrl->AddEventObserver(CXTabCtrl::kSelectionChangedEvent, &m_elementObserver);
}

// Removes both kinds of observer from every part, so it need not know which kind BindParts added
// to which. Slots are nulled as they are released, which makes a second call harmless.
void CMainWnd::ReleaseParts() {
    for (int i = 0; i < kPartCount; ++i) {
        if (!m_parts[i]) continue;
        // A part may outlive the panel in someone else's hands; none may call
        // into the panel afterwards.
        m_parts[i]->RemoveEventObserver(CXButton::kClickEvent, &m_elementObserver);
        m_parts[i]->RemoveEventObserver(CXTabCtrl::kSelectionChangedEvent, &m_elementObserver);
        m_parts[i]->Release();
        m_parts[i] = nullptr;
    }
    m_tabCtrl = nullptr;
}

// Uses m_tabCtrl unchecked; BuildUI calls it after its own null test. Tabs without a text or font
// are skipped.
void CMainWnd::SetTabFonts() {
    const int height = TabFontHeight();
    for (int i = 0, n = m_tabCtrl->GetFrameCount(); i < n; ++i) {
        CXTabItem* tab = dynamic_cast<CXTabItem*>(m_tabCtrl->GetFrame(i));
        CXText* text = tab ? tab->GetTextFont() : nullptr;
        if (!text || !text->GetFont()) continue;
        // Setting the height drops the font's cached handle.
        text->GetFont()->SetHeight(height);
        // The new height changes the text's size, so the tab has to be laid out again.
        tab->RequestRelayout();
    }
}

void CMainWnd::ApplyTabUrlGate() {
    CXFrame* tabApp = nullptr;
    CXFrame* tabUrl = nullptr;
    if (m_root) {
        m_root->FindFrameByName(L"TabApp", &tabApp);
        m_root->FindFrameByName(L"TabUrl", &tabUrl);
    }
    // Only ever shows the tab: when the version test fails, it stays as the skin made it.
    if (tabUrl && IsModuleVersionAtLeast(GetCorvellFilePath(L"ORV\\ORVCore.dll").c_str()))
        tabUrl->SetVisible(TRUE);
    // Both lookups added a reference that is not kept, unlike those of BindParts.
    if (tabUrl) tabUrl->Release();
    if (tabApp) tabApp->Release();
}

void CMainWnd::BuildUI() {
    BindParts();
    if (!m_tabCtrl) return;
    SetTabFonts();
    if (m_tabCtrl->GetSelectedIndex() != 0) {
        m_tabCtrl->SelectItem(0);
        // The selection event is what leads through OnElementEvent to SwitchPage, which makes the
        // first tab's page.
        m_tabCtrl->FireEvent(CXTabCtrl::kSelectionChangedEvent, 0);
    }
    ApplyTabUrlGate();
}

// Wraps the current bitmap in an image of the panel's own, so that the stretch setting does not
// alter the skin manager's image. Without a bound background frame or a current image, the old
// background stays.
void CMainWnd::OnSkinChanged() {
    CXFrame* background = m_parts[kBackgroundFrame];
    CZenpaImage* current = GetSkinMgr()->GetCurrentBackground();
    if (!background || !current) return;
    CZenpaImage* image = new CZenpaImage();
    image->AddRef();
    image->SetDrawType(CZenpaImage::kStretch);
    image->SetBitmap(current->GetBitmap());
    background->SetBackground(image);
    image->Release();
}

int CMainWnd::OnGeneralEvent(std::wstring name, int param) {
    if (name == kOnMainWnd)
        ShowTab(param);
    else if (name == kOnAllHide)
        HideAllButButton();
    return 0;
}

int CMainWnd::OnElementEvent(int id, CXFrame* sender, int) {
    // A missing part is null in m_parts, so a null sender would match the first missing button and
    // run its action.
    if (!sender) return 0;
    if (id == CXTabCtrl::kSelectionChangedEvent) {
        if (sender == static_cast<CXFrame*>(m_tabCtrl)) SwitchPage();
        return 0;
    }
    if (id != CXButton::kClickEvent) return 0;
    if (sender == m_parts[kButtonOption]) return OnButtonOption();
    if (sender == m_parts[kButtonSkin]) return OnButtonSkin();
    if (sender == m_parts[kButtonEdit]) return OnButtonEdit();
    if (sender == m_parts[kBtnShutDown]) return OnBtnShutDown();
    if (sender == m_parts[kBtnSrcShot]) return OnBtnSrcShot();
    if (sender == m_parts[kBtnLock]) {
        LockSystem();
    } else if (sender == m_parts[kBtnControl]) {
        OpenControlPanel();
    } else if (sender == m_parts[kBtnNet]) {
        OpenNetworkConnections();
    }
    return 0;
}

LRESULT CMainWnd::OnCreate(UINT msg, WPARAM wp, LPARAM lp, BOOL&) {
    // The layered window prepares its tree first.
    LRESULT ignored = 0;
    CLayerdWindow::ProcessWindowMessage(m_hWnd, msg, wp, lp, ignored);
    BuildUI();
    // Has to follow BuildUI: before the parts are bound, there is no background frame and the call
    // would do nothing.
    OnSkinChanged();
    // The handle travels in the notification's int; window handles have only 32 significant bits,
    // so 64-bit Windows loses nothing.
    FireGeneralNotify(L"OnInitRSD", static_cast<int>(reinterpret_cast<INT_PTR>(m_hWnd)));
    // Made here but not shown; Show asks the factory for the same name and shows what it gets.
    GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQOneKeyAcceWnd", m_hWnd);
    return 0;
}

LRESULT CMainWnd::OnDestroyPanel(UINT, WPARAM, LPARAM, BOOL& handled) {
    // The panel's window goes only at shut-down; gone any other way, the
    // program has nothing left to show and ends its loop.
    ::PostQuitMessage(0);
    // Lets the message go on to the chained base map.
    handled = FALSE;
    return 0;
}

LRESULT CMainWnd::OnActivateApp(UINT, WPARAM wp, LPARAM, BOOL&) {
    // A zero wParam means that the activation leaves this program's windows.
    if (!wp) OnDeactivateApp();
    return 0;
}

LRESULT CMainWnd::OnNcHitTestPanel(UINT, WPARAM, LPARAM lp, BOOL&) {
    // Signed: monitors left of or above the primary one have negative
    // coordinates.
    POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ::ScreenToClient(m_hWnd, &pt);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    return PanelHitTest(pt, client);
}

LRESULT CMainWnd::OnSysCommand(UINT, WPARAM wp, LPARAM lp, BOOL& handled) {
    // The system uses the low four bits of wParam itself, so they are masked off: 0xF063 still
    // counts as SC_CLOSE (0xF060). Other commands, and a close with a nonzero lParam, go on to the
    // base map.
    if ((wp & 0xFFF0) == SC_CLOSE && lp == 0) {
        HideAllButButton();
        return 0;
    }
    handled = FALSE;
    return 0;
}

LRESULT CMainWnd::OnClosePanel(UINT, WPARAM, LPARAM, BOOL&) {
    // Closing the panel hides it, as the keyboard close does; destroying it
    // here would end the program without its shut-down.
    HideAllButButton();
    return 0;
}
