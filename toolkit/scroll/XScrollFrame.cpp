/*
 * Scrolls one content frame by giving it a negative top inside a clip frame. SetParent builds the
 * clip and the bar; until then content is refused and bar attributes are skipped. Layout measures
 * the content, hands range and view height to the bar and places the parts, so that the content's
 * top is the negated bar position. Wheel and arrow keys go to the bar, whose scroll event returns
 * through OnScrollBarEvent and moves the content without a full layout. One message observer
 * watches clip, content and bar.
 */
#include "scroll/XScrollFrame.h"

#include <algorithm>

#include "controls/XButton.h"
#include "draw/XDraw.h"
#include "frame/DrawableAccess.h"
#include "scroll/XVScrollBar.h"
#include "window/XWindow.h"

CXScrollFrame::CXScrollFrame() {
    m_barObserver.Bind(this, &CXScrollFrame::OnScrollBarEvent);
    m_messageObserver.Bind(this, &CXScrollFrame::OnContentMessage);
    SetNCHittest(HTCLIENT);
}

CXScrollFrame::~CXScrollFrame() {
    // The observers are members of this frame, so each part must let go of them before its
    // reference is dropped; a part that someone else still holds would otherwise call into a
    // destroyed object.
    if (m_content) {
        m_content->RemoveMessageObserver(&m_messageObserver);
        m_content->Release();
        m_content = nullptr;
    }
    if (m_clip) {
        m_clip->RemoveMessageObserver(&m_messageObserver);
        m_clip->Release();
        m_clip = nullptr;
    }
    if (m_bar) {
        m_bar->RemoveEventObserver(CXVScrollBar::kScrollEvent, &m_barObserver);
        m_bar->RemoveMessageObserver(&m_messageObserver);
        m_bar->Release();
        m_bar = nullptr;
    }
}

CXVScrollBar* CXScrollFrame::GetScrollBar() {
    return m_bar;
}

HRESULT CXScrollFrame::SetParent(CXElement* parent) {
    CXFrame::SetParent(parent);
    if (m_clip) return S_OK;  // the parts are made once
    SetSensitiveChildSize(TRUE);
    m_clip = new CXFrame;
    m_clip->AddRef();
    m_clip->SetNCHittest(HTCLIENT);
    m_clip->SetSensitiveChildSize(TRUE);
    // m_clip is assigned before this call because the overridden AppendFrame recognises the clip
    // by that pointer; otherwise the clip would be passed to SetContent and refused.
    AppendFrame(m_clip);
    m_clip->AddMessageObserver(&m_messageObserver);
    m_bar = new CXVScrollBar;
    m_bar->AddRef();
    m_bar->SetParent(this);
    m_bar->AddEventObserver(CXVScrollBar::kScrollEvent, &m_barObserver);
    m_bar->AddMessageObserver(&m_messageObserver);
    return S_OK;
}

namespace {

// Calls `apply` with the drawable of a present key (null when the value
// carries none) and drops the query's reference afterwards.
template <class Apply>
void WithDrawable(const XAttributeMap& a, const char* key, Apply apply) {
    const XAttrValue* v = a.Find(key);
    if (!v) return;
    CXDraw* drawable = QueryDrawable(v->Object());
    apply(drawable);
    DrawableRelease(drawable);
}

SIZE DrawableSize(CXDraw* drawable) {
    int w = 0, h = 0;
    if (drawable) drawable->GetSize(&w, &h);
    return SIZE{w, h};
}

}  // namespace

void CXScrollFrame::ApplyBarAttributes(const XAttributeMap& a) {
    CXVScrollBar* bar = m_bar;
    WithDrawable(a, "VBkg", [&](CXDraw* d) { bar->SetBackground(d); });
    static const char* const kBodies[3] = {"VDrawNormal", "VDrawOn", "VDrawDown"};
    static const char* const kGrips[3] = {"VThum", "VThumOn", "VThumDown"};
    for (int i = 0; i < 3; ++i) {
        WithDrawable(a, kBodies[i], [&](CXDraw* d) { bar->SetThumbBody(i, d); });
    }
    for (int i = 0; i < 3; ++i) {
        WithDrawable(a, kGrips[i], [&](CXDraw* d) { bar->SetThumbGrip(i, d); });
    }
    CXButton* top = bar->GetTopButton();
    CXButton* bottom = bar->GetBottomButton();
    // The normal picture alone sets the button's size here. The bar shows its buttons only when
    // both sizes are non-zero, so a skin with just one of the two normal pictures gets neither
    // button.
    WithDrawable(a, "TopBtnNormal", [&](CXDraw* d) {
        top->SetStateBackground(CXButton::kNormal, d);
        const SIZE size = DrawableSize(d);
        bar->SetTopButtonSize(size.cx, size.cy);
    });
    WithDrawable(a, "TopBtnOn", [&](CXDraw* d) { top->SetStateBackground(CXButton::kOn, d); });
    WithDrawable(a, "TopBtnDown", [&](CXDraw* d) { top->SetStateBackground(CXButton::kDown, d); });
    WithDrawable(a, "BottomBtnNormal", [&](CXDraw* d) {
        bottom->SetStateBackground(CXButton::kNormal, d);
        const SIZE size = DrawableSize(d);
        bar->SetBottomButtonSize(size.cx, size.cy);
    });
    WithDrawable(a, "BottomBtnOn",
                 [&](CXDraw* d) { bottom->SetStateBackground(CXButton::kOn, d); });
    WithDrawable(a, "BottomBtnDown",
                 [&](CXDraw* d) { bottom->SetStateBackground(CXButton::kDown, d); });
    int step = 0;
    if (a.GetInt("Step", &step)) bar->SetStep(step);
}

HRESULT CXScrollFrame::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    a.GetBool("NeedFocus", &m_needFocus);
    a.GetBool("AutoHide", &m_autoHide);
    if (m_bar) ApplyBarAttributes(a);
    a.GetBool("SupportKey", &m_supportKey);
    a.GetBool("ScrollBarOverContent", &m_barOverContent);
    a.GetBool("NeedMouseOn", &m_needMouseOn);
    return CXFrame::SetAttribute(attributes);
}

HRESULT CXScrollFrame::AppendFrame(CXFrame* child) {
    if (child && (child == m_clip || child == static_cast<CXFrame*>(m_bar)))
        return CXFrame::AppendFrame(child);
    return SetContent(child);
}

HRESULT CXScrollFrame::RemoveFrame(CXFrame* child) {
    // The content is a child of the clip, not of this frame, so it has to be taken out there.
    if (child && child == m_content) return SetContent(nullptr);
    return CXFrame::RemoveFrame(child);
}

HRESULT CXScrollFrame::SetContent(CXFrame* frame) {
    if (!m_clip || frame == m_content) return E_FAIL;
    if (frame == this || frame == m_clip || frame == static_cast<CXFrame*>(m_bar)) return E_FAIL;
    if (CXFrame* old = m_content) {
        // Cleared before the removal, so that a callback during it finds no content instead of one
        // half detached.
        m_content = nullptr;
        old->RemoveMessageObserver(&m_messageObserver);
        m_clip->RemoveFrame(old);
        old->Release();
    }
    if (frame) {
        frame->AddRef();
        m_content = frame;
        m_clip->AppendFrame(frame);
        // A provisional range from the frame's current height; Layout measures again at the clip's
        // width. It must precede SetPos, which clamps against it.
        m_bar->SetRange(frame->GetHeight());
        m_bar->SetPos(0);
        // Layout resumes from the content's own top, so a frame that arrives with a negative one
        // would start out scrolled.
        frame->MoveTo(0, 0);
        frame->AddMessageObserver(&m_messageObserver);
    }
    RequestRelayout();
    return 0;
}

HRESULT CXScrollFrame::SetScrollPos(int position) {
    if (m_bar) m_bar->SetPos(position);  // clamped to the scrollable height
    RequestRelayout();
    return S_OK;
}

bool CXScrollFrame::CursorInside() {
    POINT pt = {0, 0};
    GetCursorPos(&pt);
    const RECT screen = GetScreenRect();
    return PtInRect(&screen, pt) != 0;
}

HRESULT CXScrollFrame::Layout() {
    if (!m_bar || !m_clip) return E_FAIL;
    UpdateAbsRect();
    if (!m_content) {
        m_bar->SetVisible(FALSE);
        return CXFrame::Layout();
    }
    CXFrame* content = m_content;
    const int W = GetWidth(), H = GetHeight();
    const RECT m = content->GetMargin();
    m_clip->SetRect(m.left, m.top, W - m.right, H - m.bottom);
    const int viewHeight = H - m.bottom - m.top;
    int clipWidth = W - m.right - m.left;
    content->SetWidth(clipWidth);
    // The old height is cleared so that it cannot influence the measurement at the new width.
    content->SetHeight(0);
    int h = content->GetDesiredSize().cy;
    if (h <= viewHeight) {
        // Nothing to scroll: a stale range would let keys move the bar.
        m_bar->SetRange(h);
        m_bar->SetViewHeight(viewHeight);
        content->SetRect(0, 0, clipWidth, h);
        m_bar->SetPos(0);
        m_bar->SetVisible(FALSE);
        return CXFrame::Layout();
    }
    // A pressed bar stays visible when the cursor leaves the frame, or auto-hide would take the
    // thumb away in mid-drag.
    const bool show = !m_autoHide || CursorInside() || m_bar->GetState() == CXVScrollBar::kDown;
    m_bar->SetVisible(show);
    const int barWidth = m_bar->GetDesiredSize().cx;
    m_bar->SetRect(W - barWidth, 0, W, H);
    // The bar's width is taken off even while auto-hide keeps it invisible, so the content does
    // not reflow as the bar comes and goes. A narrower content can be taller, hence the second
    // measurement: a frame 200 wide with a bar of 14 and no margins leaves 186.
    if (!m_barOverContent) {
        m_clip->SetRect(m.left, m.top, W - m.right - barWidth, H - m.bottom);
        clipWidth = m_clip->GetWidth();
        content->SetWidth(clipWidth);
        content->SetHeight(0);
        h = content->GetDesiredSize().cy;
    }
    m_bar->SetRange(h);
    m_bar->SetViewHeight(viewHeight);
    // Keeps the current scroll offset, but closes the gap below content that became shorter. With
    // a view of 300, a top of -400 and a new height of 500, the content would end at 100, so t
    // becomes -200 and the bar's position 200, its maximum.
    int t = std::min(static_cast<int>(content->GetRect().top), 0);
    if (t + h < viewHeight) t = std::min(0, viewHeight - h);
    // Placed first, so that the bar's event finds the content where it goes.
    content->SetRect(0, t, clipWidth, t + h);
    m_bar->SetPos(-t);
    return CXFrame::Layout();
}

int CXScrollFrame::OnScrollBarEvent(int id, CXFrame*, int) {
    if (id != CXVScrollBar::kScrollEvent) return 0;
    if (m_content && m_clip) {
        const int most = m_content->GetHeight() - m_clip->GetHeight();
        const int p = std::max(0, std::min(m_bar->GetPos(), most));
        const RECT rc = m_content->GetRect();
        // Layout has already placed the content when it sets the bar, so that case passes by
        // without a second move.
        if (rc.top != -p) {
            m_content->MoveTo(rc.left, -p);
            m_content->LayoutSubtree();
            // Recomputes the thumb, which the bar does not do when its position changes.
            m_bar->Layout();
            Invalidate();
        }
    }
    FireEvent(kScrollEvent, static_cast<int>(reinterpret_cast<INT_PTR>(this)));
    return 0;
}

int CXScrollFrame::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                             BOOL* handled) {
    BOOL ignored = FALSE;
    if (!handled) handled = &ignored;
    switch (msg) {
        case WM_MOUSEWHEEL: {
            // With a hidden bar the wheel is left to the base class; otherwise it is consumed,
            // even when focus or cursor position prevents scrolling.
            if (!m_bar || !m_bar->IsVisible()) break;
            *handled = TRUE;
            if (m_needFocus && !IsFocusElement()) return 0;
            CXFrame* parent = m_bar->GetParentFrame();
            POINT pt = {0, 0};
            GetCursorPos(&pt);
            const RECT area = parent ? parent->GetScreenRect() : RECT{0, 0, 0, 0};
            if (PtInRect(&area, pt)) {
                // The cast restores the sign: a delta of -120 arrives as 65416 in the high word.
                // Only the sign counts, so a message scrolls one step whatever its size.
                const short delta = static_cast<short>(HIWORD(wParam));
                m_bar->ScrollBy(delta > 0 ? -1 : 1);
            }
            return 0;
        }
        case XWM_MOUSEENTER:
        case XWM_MOUSELEAVE:
            *handled = TRUE;
            if (m_autoHide) RequestRelayout();
            return 0;
        case WM_KEYDOWN:
            if (sender != this || !m_supportKey || !m_bar) break;
            if (wParam != VK_UP && wParam != VK_DOWN) break;
            *handled = TRUE;
            // Away from the frame the arrows are swallowed, not scrolled.
            if (m_needMouseOn && !CursorInside()) return 0;
            m_bar->ScrollBy(wParam == VK_UP ? -1 : 1);
            return 0;
        default:
            break;
    }
    return CXFrame::OnMessage(sender, msg, wParam, lParam, handled);
}

int CXScrollFrame::OnContentMessage(CXFrame* sender, UINT msg, WPARAM, LPARAM, BOOL*) {
    switch (msg) {
        case XWM_MOUSEENTER:
        case XWM_MOUSELEAVE:
            if (m_autoHide) {
                Layout();
                Invalidate();
            }
            break;
        case WM_RBUTTONDOWN:
            // The sender is not checked, so unlike a click, a right press on the bar is reported
            // too.
            FireEvent(kRightPressEvent, 0);
            break;
        case XWM_CLICK:
            // A click on the bar scrolls (track) or ends a thumb drag; it is
            // no click on the frame's content.
            if (sender != static_cast<CXFrame*>(m_bar)) FireEvent(kClickEvent, 0);
            break;
        default:
            break;
    }
    return 0;
}
