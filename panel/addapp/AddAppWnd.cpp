/*
 * Runs a slide-out window whose frames come from a skin and whose actions go out as general
 * notifications. WM_CREATE first lets the base create the window; BuildUI then looks frames up by
 * name, hands three to the slide code and keeps the others with a reference. Clicks and general
 * notifications arrive through two member observers, which are removed before the window goes. A
 * frame the skin lacks leaves a null pointer, which is checked before use.
 */
#include "addapp/AddAppWnd.h"

#include "OSVersion.h"
#include "contracts/AppManager.h"
#include "controls/XButton.h"
#include "draw/ZenpaImage.h"
#include "logic/LogicServices.h"
#include "modal/ModalWindows.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "statictext/XStatic.h"
#include "text/XFont.h"
#include "text/XText.h"

namespace {

const wchar_t kWndName[] = L"ZQAddAppWnd";
const wchar_t kOnUpdateApp[] = L"OnUpdateApp";
const wchar_t kOnLoadRecommend[] = L"OnLoadRecommend";

// The title and the information text: 14 before Vista, 20 from Vista on.
int TextFontHeight() {
    DetectOSVersion();  // once per process; the program has run it already
    return GetOSVersionCode() < kOSVista ? 14 : 20;
}

// A missing text, drawable or font is skipped without an error. Otherwise a new layout is
// requested, because the height changes the space the text needs.
void SetFontHeight(CXStatic* text, int height) {
    CXText* draw = text ? text->GetTextDrawable() : nullptr;
    if (!draw || !draw->GetFont()) return;
    draw->GetFont()->SetHeight(height);
    text->RequestRelayout();
}

template <class T>
void Drop(T** slot) {
    if (*slot) (*slot)->Release();
    *slot = nullptr;
}

}  // namespace

CAddAppWnd::CAddAppWnd()
    : CSlidelipWnd(GetWndMgr(), GetSlideWndRegistry(), kWndName),
      m_eventObserver(this, &CAddAppWnd::OnElementEvent),
      m_generalObserver(this, &CAddAppWnd::OnGeneralEvent) {
    AddGeneralObserver(kOnUpdateApp, &m_generalObserver);
    AddGeneralObserver(kOnLoadRecommend, &m_generalObserver);
}

CAddAppWnd::~CAddAppWnd() {
    RemoveGeneralObserver(kOnUpdateApp, &m_generalObserver);
    RemoveGeneralObserver(kOnLoadRecommend, &m_generalObserver);
    ReleaseIcons();
    ReleaseParts();
    if (m_manager) m_manager->Release();
    m_manager = nullptr;
}

void CAddAppWnd::ReleaseParts() {
    // A button may outlive the window in someone else's hands; none may call
    // into the window afterwards.
    for (CXFrame* button : {m_btnClose, m_btnAddCustom})
        if (button) button->RemoveEventObserver(CXButton::kClickEvent, &m_eventObserver);
    Drop(&m_btnClose);
    Drop(&m_btnAddCustom);
    Drop(&m_appList);
    Drop(&m_titleText);
    Drop(&m_infoText);
    Drop(&m_infoBar);
}

void CAddAppWnd::ReleaseIcons() {
    for (auto& entry : m_icons) {
        // A row icon's own bitmap goes with it; a shared one stays.
        entry.second->SetBitmap(nullptr);
        entry.second->Release();
    }
    m_icons.clear();
}

LRESULT CAddAppWnd::OnCreateAddApp(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    LRESULT result = 0;
    // The base handles the message first because BuildUI needs the root frame. A result of -1
    // makes Windows abandon the creation, so it is passed on and no parts are bound.
    CSlidelipWnd::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, result);
    if (result == -1) return -1;
    BuildUI();
    return 0;
}

void CAddAppWnd::BuildUI() {
    // Old parts are unobserved and released before the new lookup, so a second run neither leaks
    // references nor observes a button twice.
    ReleaseParts();
    CXFrame* root = GetRootFrame();
    if (!root) return;
    // Each frame found comes with a reference that this window has to release; a name the skin
    // lacks gives null.
    auto find = [root](const wchar_t* name) {
        CXFrame* frame = nullptr;
        root->FindFrameByName(name, &frame);
        return frame;
    };

    // The content starts fully hidden against the panel's side.
    CXFrame* content = find(L"ChildFrame");
    if (content) {
        // With a width of 300, the left-side case gives a left margin of 300 and the other case a
        // right margin of 300.
        const int w = Width();
        if (IsLeftSide())
            content->SetMargin(w, 0, 0, 0);
        else
            content->SetMargin(0, 0, w, 0);
    }
    CXFrame* background = find(L"BackgroundFrame");
    CXFrame* mask = find(L"MaskFrame");
    SetSlideFrames(content, background, mask);
    for (CXFrame* frame : {content, background, mask})
        if (frame) frame->Release();

    m_btnAddCustom = find(L"BtnAddCustom");
    m_btnClose = find(L"BtnClose");
    for (CXFrame* button : {m_btnAddCustom, m_btnClose})
        if (button) button->AddEventObserver(CXButton::kClickEvent, &m_eventObserver);
    m_appList = find(L"AppList");
    const int height = TextFontHeight();
    for (CXStatic** slot : {&m_titleText, &m_infoText}) {
        CXFrame* frame = find(slot == &m_titleText ? L"TitleText" : L"InfoText");
        *slot = dynamic_cast<CXStatic*>(frame);
        // A frame of another type leaves the member null, so its reference must be released here;
        // ReleaseParts would not see it.
        if (!*slot && frame) frame->Release();
        SetFontHeight(*slot, height);
    }
    m_infoBar = find(L"InfoBar");

    OnSkinChanged();
    // Taken once and kept over later builds; the destructor releases it.
    if (!m_manager) {
        m_manager = GetAppLogicServices().appManager();
        if (m_manager) m_manager->AddRef();
    }
}

void CAddAppWnd::OnBeforeHide() {
    int editMode = 0;
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(reinterpret_cast<INT_PTR>(&editMode)));
}

int CAddAppWnd::OnElementEvent(int id, CXFrame* sender, int) {
    if (GetFileDialogOpenFlag() || IsModalWindowOpen()) return E_FAIL;
    // The sender is non-null from here on, so it cannot match a button pointer that is null.
    if (id != CXButton::kClickEvent || !sender) return 0;
    if (sender == m_btnAddCustom)
        AddCustomClicked();
    else if (sender == m_btnClose)
        SlideOut();
    return 0;
}

int CAddAppWnd::OnGeneralEvent(std::wstring name, int) {
    if (_wcsicmp(name.c_str(), kOnUpdateApp) == 0) ClearAppList();
    // "OnLoadRecommend": there are no recommendations to load.
    return 0;
}

void CAddAppWnd::AddCustomClicked() {
    // Hidden before the notification, so the pop-up is already gone when a listener acts on it.
    Hide();
    FireGeneralNotify(L"OnAddCustomApp", 0);
}

void CAddAppWnd::SlideOut() {
    SlideBack();
}

HRESULT CAddAppWnd::ClearAppList() {
    // Checked before anything changes, so a failed call leaves icons, records and rows as they
    // were.
    if (!m_manager || !m_appList) return E_FAIL;
    ReleaseIcons();
    m_records.clear();
    m_appList->RemoveAllFrames();
    if (m_infoBar) m_infoBar->SetVisible(TRUE);
    if (CXFrame* root = GetRootFrame()) root->RequestRelayout();
    return S_OK;
}
