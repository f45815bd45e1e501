/*
 * Turns mouse messages on one taskbar item into the click, right-click and hover events its
 * container listens for, and dresses the item in its images. SetParent creates the button and
 * shadow parts, so BuildTaskBarBtnItemImages has an effect only after the item has a parent.
 * Timers run on the hidden sink window: one delays the hover event, the other re-arms the click
 * after DisarmClickFor. Events can run menus and relayouts, so the entry points hold the item
 * while they fire.
 */
#include "taskbar/TaskBarBtnItem.h"

#include "animation/XAnimationAlpha.h"
#include "draw/ZenpaImage.h"
#include "taskbar/HeldElement.h"
#include "window/XWindow.h"

namespace {

const wchar_t kPackage[] = L"TaskBarBtn";

// A fresh image of the button's package with that file, or null when it
// cannot be made. The image carries one reference for the caller.
CZenpaImage* LoadPackageImage(const wchar_t* path) {
    CZenpaImage* image = new CZenpaImage;
    image->AddRef();
    image->SetPackageName(kPackage);
    image->LoadFile(path);
    return image;
}

void SetItemButtonImages(CTaskBarBtnItem* item, CZenpaImage* const thirds[3], int width, int height) {
    CXButton* button = item->GetButton();
    if (!button) return;
    button->SetStateBackground(CXButton::kNormal, thirds[0]);
    button->SetStateBackground(CXButton::kOn, thirds[1]);
    // The strip has three pictures for four states, so down and pushed share the last one.
    button->SetStateBackground(CXButton::kDown, thirds[2]);
    button->SetStateBackground(CXButton::kPushed, thirds[2]);
    button->SetRect(0, 0, width, height);
    item->SetRect(0, 0, width, height);
}

void SetItemShadowImage(CTaskBarBtnItem* item, const wchar_t* path) {
    CXAnimationAlpha* shadow = item->GetShadow();
    if (!shadow) return;
    CZenpaImage* image = LoadPackageImage(path);
    int w = 0, h = 0;
    image->GetSize(&w, &h);
    shadow->SetBackground(image);
    shadow->SetRect(0, 0, w, h);
    image->Release();
}

void SetItemTipsDot(CTaskBarBtnItem* item, const wchar_t* path) {
    CXButton* button = item->GetButton();
    if (!button) return;
    CZenpaImage* dot = LoadPackageImage(path);
    button->SetIcon(dot);
    // The inset follows the button's width, 8 for a button 40 wide, so the button must have its
    // size before the dot is set.
    button->SetIconPlacement(XDOCK_TOPRIGHT, RECT{0, 3, button->GetWidth() / 5, 0});
    dot->Release();
}

}  // namespace

CTaskBarBtnItem::CTaskBarBtnItem() : m_sink(this) {
    // Entered before the sink window is created, so its timer messages find their handler from the
    // start.
    m_sink.m_handlers[WM_TIMER] = &CTaskBarBtnItem::OnSinkTimer;
    m_sink.Create();
}

CTaskBarBtnItem::~CTaskBarBtnItem() {
    // A timer left running could call into an item that is gone.
    if (HWND sink = m_sink.GetHwnd()) {
        KillTimer(sink, kHoverTimer);
        KillTimer(sink, kRearmTimer);
    }
    if (m_button) m_button->Release();
    if (m_shadow) m_shadow->Release();
}

HRESULT CTaskBarBtnItem::SetParent(CXElement* parent) {
    CXDockPanel::SetParent(parent);
    if (m_button) return S_OK;  // the parts are made once
    // The item keeps a reference of its own to each part besides the child list's; the destructor
    // gives it back.
    m_shadow = new CXAnimationAlpha;
    m_shadow->AddRef();
    m_shadow->SetDockType(XDOCK_TOPLEFT);
    m_shadow->SetVisible(FALSE);
    AppendFrame(m_shadow);

    m_button = new CXButton;
    m_button->AddRef();
    m_button->SetDockType(XDOCK_TOPLEFT);
    m_button->m_drawIcon = false;
    AppendFrame(m_button);
    m_button->Invalidate();
    return S_OK;
}

int CTaskBarBtnItem::OnSinkTimer(HWND, UINT, WPARAM wParam, LPARAM) {
    OnTimer(static_cast<UINT_PTR>(wParam));
    return 1;
}

void CTaskBarBtnItem::OnTimer(UINT_PTR id) {
    // A handler of the event may drop the last outside reference.
    CHeldElement hold(this);
    if (id == kHoverTimer) {
        // SetTimer repeats until killed. Stopping it before the event makes the hover fire once,
        // even when a handler runs its own message loop.
        KillTimer(m_sink.GetHwnd(), kHoverTimer);
        FireEvent(kTaskBarItemHover, static_cast<int>(reinterpret_cast<INT_PTR>(this)));
    } else if (id == kRearmTimer) {
        KillTimer(m_sink.GetHwnd(), kRearmTimer);
        m_clickArmed = 1;
    }
}

void CTaskBarBtnItem::DisarmClickFor(UINT ms) {
    m_clickArmed = 0;
    // Setting the same timer id again restarts it, so a second call within the delay prolongs the
    // disarmed time.
    SetTimer(m_sink.GetHwnd(), kRearmTimer, ms, nullptr);
}

void CTaskBarBtnItem::OnHoverStart(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                                   BOOL* handled) {
    SetTimer(m_sink.GetHwnd(), kHoverTimer, kHoverDelayMs, nullptr);
    if (m_button) {
        // Pushed is the look while the context menu is open, and a mouse that enters meanwhile
        // must not replace it.
        if (m_button->GetState() != CXButton::kPushed) m_button->SetState(CXButton::kOn);
        m_button->FireEvent(CXButton::kEnterEvent, static_cast<int>(reinterpret_cast<INT_PTR>(m_button)));
        CXDockPanel::OnMessage(sender, msg, wParam, lParam, handled);
    } else {
        POINT pt;
        GetCursorPos(&pt);
        ShowToolTip(pt.x, pt.y);
    }
}

void CTaskBarBtnItem::OnRightButtonUp() {
    if (!m_button) return;
    // Set before the event, which returns when the menu has closed, so the button looks pressed
    // for as long as the menu is up.
    m_button->SetState(CXButton::kPushed);
    FireEvent(kTaskBarItemRightClick, m_itemId);
    // The menu ran meanwhile; the cursor may have left the item.
    POINT pt;
    GetCursorPos(&pt);
    const RECT rc = GetScreenRect();
    m_button->SetState(PtInRect(&rc, pt) ? CXButton::kOn : CXButton::kNormal);
}

int CTaskBarBtnItem::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                               BOOL* handled) {
    // The context menu runs a nested loop inside the right-click handling;
    // a relayout there may drop the item from its container.
    CHeldElement hold(this);
    switch (msg) {
    case XWM_MOUSEENTER:
        OnHoverStart(sender, msg, wParam, lParam, handled);
        return 0;
    case XWM_MOUSELEAVE:
        // Leaving before the delay has passed cancels the hover event.
        KillTimer(m_sink.GetHwnd(), kHoverTimer);
        HideToolTip();
        return 0;
    case WM_LBUTTONUP:
        // Both kinds of click carry the item id; the event id alone tells whether the click was
        // armed.
        FireEvent(m_clickArmed == 1 ? kTaskBarItemClick : kTaskBarItemClickUnarmed, m_itemId);
        return 0;
    case WM_RBUTTONUP:
        OnRightButtonUp();
        return 0;
    default:
        return CXDockPanel::OnMessage(sender, msg, wParam, lParam, handled);
    }
}

void BuildTaskBarBtnItemImages(CTaskBarBtnItem* item, StripLayout layout, const wchar_t* stripPath,
                               const wchar_t* shadowPath, const wchar_t* dotPath) {
    if (!item) return;
    CZenpaImage* thirds[3];
    // The same file is loaded three times because each image carries a cut rectangle of its own.
    for (CZenpaImage*& image : thirds) image = LoadPackageImage(stripPath);
    int w = 0, h = 0;
    thirds[0]->GetSize(&w, &h);
    if (layout == kStripSideBySide) {
        // A strip 120 wide is cut at 0, 40, 80 and 120, each piece in full height.
        thirds[0]->SetCutRect(0, 0, w / 3, h);
        thirds[1]->SetCutRect(w / 3, 0, 2 * w / 3, h);
        thirds[2]->SetCutRect(2 * w / 3, 0, 3 * (w / 3), h);
    } else {
        // Whole-number division keeps the pieces equal: a height of 100 gives rows 0 to 33, 33 to
        // 66 and 66 to 99, and the last row is left out.
        thirds[0]->SetCutRect(0, 0, w, h / 3);
        thirds[1]->SetCutRect(0, h / 3, w, 2 * (h / 3));
        thirds[2]->SetCutRect(0, 2 * (h / 3), w, 3 * (h / 3));
    }
    int cw = 0, ch = 0;
    thirds[0]->GetSize(&cw, &ch);
    // Must come before the dot, whose placement reads the button's width.
    SetItemButtonImages(item, thirds, cw, ch);
    // Gives back the loader's references, also when the item had no button to take the images.
    for (CZenpaImage* image : thirds) image->Release();
    if (shadowPath) SetItemShadowImage(item, shadowPath);
    if (dotPath) SetItemTipsDot(item, dotPath);
}
