/*
 * Drives a window that slides out beside its parent and back. The window itself keeps its place
 * and size during a slide; what moves is the content frame, whose margin shrinks from the full
 * width to 0 as m_offset grows by one step per timer tick. Show places the window, picks the side
 * and starts the outward timer; SlideBack starts the return, which ends in Hide. m_shown covers
 * the whole time from Show to Hide, m_sliding only the movement. A list of plain pointers lets one
 * window be shown while the others are hidden.
 */
#include "slide/SlidelipWnd.h"

#include <algorithm>

#include "draw/ZenpaImage.h"
#include "frame/XFrame.h"
#include "skin/SkinMgr.h"

namespace {

const wchar_t kShadowFile[] = L"\\Window_Shadow.png";

// The new frame is referenced before the old one is released, so setting the same frame again does
// not destroy it; a null frame just empties the slot.
void Hold(CXFrame** slot, CXFrame* frame) {
    if (frame) frame->AddRef();
    CXFrame* old = *slot;
    *slot = frame;
    if (old) old->Release();
}

// The left or the right half of a picture of w x h.
RECT HalfCut(int w, int h, bool left) {
    // For an odd width the right half takes the extra pixel: 301 gives 0 to 150 and 150 to 301.
    return left ? RECT{0, 0, w / 2, h} : RECT{w / 2, 0, w, h};
}

}  // namespace

CSlidelipWnd::CSlidelipWnd(IWndMgr* manager, SlideWndList* list, const wchar_t* name)
    : CInnerWnd(manager, name), m_list(list) {
    if (CSkinMgr* skins = GetSkinMgr()) skins->AddSkinWnd(this);
    if (m_list) m_list->push_back(this);
    m_shadow = new CZenpaImage;
    m_shadow->AddRef();
    m_shadow->LoadFile(kShadowFile);
    m_shadow->SetDrawType(CZenpaImage::kStretch);
}

CSlidelipWnd::~CSlidelipWnd() {
    // Both lists hold plain pointers.
    if (m_list) m_list->remove(this);
    if (CSkinMgr* skins = GetSkinMgr()) skins->RemoveSkinWnd(this);
    // DestroyWindow sends messages before it returns, so the window goes while the frames and the
    // shadow are still held.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    Hold(&m_content, nullptr);
    Hold(&m_background, nullptr);
    Hold(&m_mask, nullptr);
    if (m_shadow) m_shadow->Release();
}

void CSlidelipWnd::SetSlideFrames(CXFrame* content, CXFrame* background, CXFrame* mask) {
    Hold(&m_content, content);
    Hold(&m_background, background);
    Hold(&m_mask, mask);
}

void CSlidelipWnd::StartTimer(UINT_PTR id, UINT elapse) {
    ::SetTimer(m_hWnd, id, elapse, nullptr);
}

void CSlidelipWnd::StopTimer(UINT_PTR id) {
    ::KillTimer(m_hWnd, id);
}

int CSlidelipWnd::Width() const {
    return m_createRect.right - m_createRect.left;
}

int CSlidelipWnd::Height() const {
    return m_createRect.bottom - m_createRect.top;
}

HWND CSlidelipWnd::ParentHwnd() const {
    return m_hWnd ? ::GetParent(m_hWnd) : nullptr;
}

void CSlidelipWnd::FocusParent() {
    if (HWND parent = ParentHwnd()) ::SetFocus(parent);
}

void CSlidelipWnd::RelayoutRoot() {
    if (CXFrame* root = GetRootFrame()) root->RequestRelayout();
}

// The hidden argument is how many pixels are still out of view; the margin goes on the side away
// from the parent, which pushes the content toward it.
void CSlidelipWnd::SetContentMargin(int hidden, bool left) {
    if (!m_content) return;
    if (left)
        m_content->SetMargin(hidden, 0, 0, 0);
    else
        m_content->SetMargin(0, 0, hidden, 0);
}

void CSlidelipWnd::SetSkinMargins(bool left) {
    for (CXFrame* frame : {m_background, m_mask}) {
        if (!frame) continue;
        if (left)
            frame->SetMargin(kShadowEdge, kShadowEdge, 0, 0);
        else
            frame->SetMargin(0, kShadowEdge, 0, 0);
    }
}

int CSlidelipWnd::IsLeftSide() {
    RECT work;
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return 0;
    RECT parent = {0, 0, 0, 0};
    if (HWND hwnd = ParentHwnd()) ::GetWindowRect(hwnd, &parent);
    // A parent at 500 with a width of 300 leaves 200, which fits a work area starting at 0; a
    // parent at 200 gives -100, so the window goes to the right.
    return parent.left - Width() >= work.left ? 1 : 0;
}

void CSlidelipWnd::PlaceBesideParent() {
    RECT parent = {0, 0, 0, 0};
    if (HWND hwnd = ParentHwnd()) ::GetWindowRect(hwnd, &parent);
    const bool left = IsLeftSide() != 0;
    const int w = Width(), h = Height();
    // On the left the window overlaps the parent by kShadowEdge: with a parent at 500, a width of
    // 300 and an edge of 10 it would run from 210 to 510.
    const int x = left ? parent.left + kShadowEdge - w : parent.left + kRightOffset;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, parent.top + kTopOffset, w, h,
                   SWP_HIDEWINDOW | SWP_NOACTIVATE);

    const int pw = parent.right - parent.left, ph = parent.bottom - parent.top;
    const RECT shadowCut = HalfCut(pw, ph, left);
    m_shadow->SetCutRect(shadowCut.left, shadowCut.top, shadowCut.right, shadowCut.bottom);
    if (m_content) {
        m_content->SetBackground(m_shadow);
        m_content->SetDockType(left ? 0 : 2);
        SetContentMargin(w, left);
    }
    if (m_background) {
        CZenpaImage* image = QueryElement<CZenpaImage>(m_background->GetBackground());
        if (image) {
            const RECT cut = HalfCut(m_skinWidth, m_skinHeight, left);
            image->SetCutRect(cut.left, cut.top, cut.right, cut.bottom);
            // Detached and set again with the new cut; the reference released below keeps the
            // image alive in between.
            m_background->SetBackground(nullptr);
            m_background->SetBackground(image);
            image->Release();
        }
    }
    SetSkinMargins(left);
    RelayoutRoot();
}

BOOL CSlidelipWnd::Show() {
    FocusParent();
    // Still true during a slide back, so a call then only moves the focus.
    if (m_shown) return TRUE;
    OnBeforeShow();
    PlaceBesideParent();
    m_shown = true;
    m_sliding = true;
    ::ShowWindow(m_hWnd, SW_SHOW);
    StartTimer(kSlideOutTimer, kTickPeriod);
    return TRUE;
}

int CSlidelipWnd::Hide() {
    if (m_shown) {
        OnBeforeHide();
        // A window hidden before its slide ended must not go on sliding
        // while hidden.
        StopTimer(kSlideOutTimer);
        StopTimer(kSlideBackTimer);
        m_sliding = false;
        // After a completed slide back the offset is already 0; this is for a window hidden while
        // wholly or partly out.
        if (m_offset > 0) {
            m_offset = 0;
            SetContentMargin(Width(), IsLeftSide() != 0);
            RelayoutRoot();
        }
        // Rendered with the content in, so the next show does not flash the
        // old picture.
        UpdateLayered();
        m_shown = false;
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
    FocusParent();
    return 1;
}

// The offset is kept, so a slide out stopped at 120 of 300 returns from 120.
void CSlidelipWnd::SlideBack() {
    if (!m_shown) return;
    StopTimer(kSlideOutTimer);
    m_sliding = true;
    StartTimer(kSlideBackTimer, kTickPeriod);
}

void CSlidelipWnd::OnSysClose(LPARAM) {
    // The window manager holds this window for the life of the process: a
    // close from the system menu (lParam set) or from Alt+F4 never
    // destroys it, it goes back into the panel.
    if (m_shown)
        SlideBack();
    else if (m_hWnd && ::IsWindowVisible(m_hWnd))
        ::ShowWindow(m_hWnd, SW_HIDE);
}

void CSlidelipWnd::OnSlideTimer(UINT_PTR id) {
    if (!m_content) return;
    const bool left = IsLeftSide() != 0;
    const int w = Width();
    if (id == kSlideOutTimer) {
        m_offset += kStep;
        SetContentMargin(w - m_offset, left);
        // The last step can overshoot: from 290 of 300 a step of 20 would give 310, so offset and
        // margin are set to their exact ends before the relayout below.
        if (m_offset >= w) {
            StopTimer(kSlideOutTimer);
            m_offset = w;
            m_sliding = false;
            SetContentMargin(0, left);
            ::SetFocus(m_hWnd);
        }
    } else if (id == kSlideBackTimer) {
        m_offset -= kStep;
        SetContentMargin(w - m_offset, left);
        if (m_offset <= 0) {
            StopTimer(kSlideBackTimer);
            m_offset = 0;
            m_sliding = false;
            SetContentMargin(w, left);
            Hide();
        }
    } else {
        return;
    }
    RelayoutRoot();
}

void CSlidelipWnd::OnSkinChanged() {
    CSkinMgr* skins = GetSkinMgr();
    CZenpaImage* current = skins ? skins->GetCurrentBackground() : nullptr;
    if (!current || !current->GetBitmap()) return;
    const SIZE size = current->GetBitmapSize();
    // Remembered so that PlaceBesideParent can cut the other half when the window changes sides.
    m_skinWidth = size.cx;
    m_skinHeight = size.cy;
    const bool left = IsLeftSide() != 0;
    CZenpaImage* image = new CZenpaImage;
    image->AddRef();
    // The skin manager's bitmap stays the skin manager's.
    image->ShareBitmap(current->GetBitmap());
    image->SetDrawType(CZenpaImage::kStretch);
    const RECT cut = HalfCut(m_skinWidth, m_skinHeight, left);
    image->SetCutRect(cut.left, cut.top, cut.right, cut.bottom);
    if (m_background) m_background->SetBackground(image);
    SetSkinMargins(left);
    image->Release();
}

LRESULT CSlidelipWnd::OnSysCommandSlide(UINT, WPARAM wp, LPARAM lp, BOOL& handled) {
    // The low four bits are used by the system, so 0xF063 still counts as SC_CLOSE, 0xF060.
    if ((wp & 0xFFF0) != SC_CLOSE) {
        handled = FALSE;
        return 0;
    }
    OnSysClose(lp);
    return 0;
}

LRESULT CSlidelipWnd::OnCloseSlide(UINT, WPARAM, LPARAM, BOOL&) {
    OnSysClose(0);
    return 0;
}

LRESULT CSlidelipWnd::OnTimerSlide(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    if (wp != kSlideOutTimer && wp != kSlideBackTimer) {
        handled = FALSE;
        return 0;
    }
    OnSlideTimer(wp);
    return 0;
}

SlideWndList* GetSlideWndRegistry() {
    static SlideWndList list;
    return &list;
}

void ShowOnlySlideWnd(SlideWndList* list, CSlidelipWnd* wnd) {
    if (!list) return;
    // A copy is walked because hiding may change the list; a window no longer in the live list is
    // skipped without being touched.
    const SlideWndList windows = *list;
    for (CSlidelipWnd* other : windows)
        if (other != wnd && std::find(list->begin(), list->end(), other) != list->end())
            other->Hide();
    if (wnd) wnd->Show();
}

void SlideAllBack(SlideWndList* list) {
    if (!list) return;
    const SlideWndList windows = *list;
    for (CSlidelipWnd* wnd : windows)
        if (wnd->IsShown()) wnd->SlideBack();
}
