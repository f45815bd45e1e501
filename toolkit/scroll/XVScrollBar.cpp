/*
 * Holds a pixel position between 0 and range minus view height, turns it into a thumb rectangle
 * and, during a drag, turns the thumb's place back into a position. The owner supplies range and
 * view height and must do so before SetPos, which clamps against them. Layout computes m_thumb,
 * which painting, hit tests and DragTo read. A change of position only fires the scroll event; the
 * thumb follows at the next Layout, which the listener has to bring about.
 */
#include "scroll/XVScrollBar.h"

#include <algorithm>

#include "controls/XButton.h"
#include "draw/XDraw.h"
#include "frame/DrawableAccess.h"
#include "window/XWindow.h"

namespace {

void HoldDrawable(CXDraw** slot, CXDraw* drawable) {
    // The new reference is taken before the old one is dropped, so setting the same drawable again
    // cannot destroy it. Null empties the slot.
    DrawableAddRef(drawable);
    CXDraw* old = *slot;
    *slot = drawable;
    DrawableRelease(old);
}

POINT CursorPos() {
    POINT pt = {0, 0};
    GetCursorPos(&pt);
    return pt;
}

}  // namespace

CXVScrollBar::CXVScrollBar() {
    m_buttonObserver.Bind(this, &CXVScrollBar::OnButtonEvent);
    // The minimum height doubles as the shortest thumb length in Layout.
    SetMinSize(0, 20);
    m_topButton = new CXButton;
    m_topButton->AddRef();
    m_bottomButton = new CXButton;
    m_bottomButton->AddRef();
}

CXVScrollBar::~CXVScrollBar() {
    for (int i = 0; i < 3; ++i) {
        HoldDrawable(&m_bodies[i], nullptr);
        HoldDrawable(&m_grips[i], nullptr);
    }
    for (CXButton* button : {m_topButton, m_bottomButton}) {
        button->RemoveEventObserver(CXButton::kClickEvent, &m_buttonObserver);
        button->Release();
    }
}

HRESULT CXVScrollBar::SetParent(CXElement* parent) {
    CXFrame::SetParent(parent);
    if (m_buttonsAttached) return S_OK;
    m_buttonsAttached = true;
    AppendFrame(m_bottomButton);
    AppendFrame(m_topButton);
    m_bottomButton->AddEventObserver(CXButton::kClickEvent, &m_buttonObserver);
    m_topButton->AddEventObserver(CXButton::kClickEvent, &m_buttonObserver);
    return S_OK;
}

HRESULT CXVScrollBar::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    static const char* const kBodies[3] = {"VDrawNormal", "VDrawOn", "VDrawDown"};
    for (int i = 0; i < 3; ++i) {
        if (const XAttrValue* v = attributes->Find(kBodies[i])) {
            CXDraw* drawable = QueryDrawable(v->Object());
            SetThumbBody(i, drawable);
            DrawableRelease(drawable);
        }
    }
    // This one grip serves all three states when the others are unset, as Paint falls back to it.
    if (const XAttrValue* v = attributes->Find("VThum")) {
        CXDraw* drawable = QueryDrawable(v->Object());
        SetThumbGrip(kNormal, drawable);
        DrawableRelease(drawable);
    }
    return CXFrame::SetAttribute(attributes);
}

void CXVScrollBar::SetThumbBody(int state, CXDraw* drawable) {
    if (!ValidState(state)) return;
    HoldDrawable(&m_bodies[state], drawable);
    Invalidate();
}

void CXVScrollBar::SetThumbGrip(int state, CXDraw* drawable) {
    if (!ValidState(state)) return;
    HoldDrawable(&m_grips[state], drawable);
    Invalidate();
}

CXDraw* CXVScrollBar::GetThumbBody(int state) const {
    return ValidState(state) ? m_bodies[state] : nullptr;
}

CXDraw* CXVScrollBar::GetThumbGrip(int state) const {
    return ValidState(state) ? m_grips[state] : nullptr;
}

void CXVScrollBar::SetTopButtonSize(int width, int height) {
    m_topSize = {width, height};
}

void CXVScrollBar::SetBottomButtonSize(int width, int height) {
    m_bottomSize = {width, height};
}

SIZE CXVScrollBar::GetDesiredSize() {
    SIZE size = {14, 0};
    if (CXDraw* background = GetBackground()) {
        int w = 0, h = 0;
        background->GetSize(&w, &h);
        size = {w, h};
    }
    return size;
}

int CXVScrollBar::GetViewHeight() {
    return m_viewHeight > 0 ? m_viewHeight : GetHeight();
}

int CXVScrollBar::GetMaxPos() {
    return std::max(0, m_range - GetViewHeight());
}

HRESULT CXVScrollBar::SetPos(int position) {
    position = std::max(0, std::min(position, GetMaxPos()));
    // The scroll frame calls this during layout, so an unchanged position must stay silent.
    if (position != m_pos) {
        m_pos = position;
        FireEvent(kScrollEvent, 0);
    }
    return S_OK;
}

HRESULT CXVScrollBar::ScrollBy(int steps) {
    if (GetViewHeight() >= m_range) return S_OK;
    // Computed in 64 bits so that a large step count cannot overflow before the clamp. At 690 with
    // a step of 30 and a maximum of 700, one step down wants 720 and gets 700.
    const long long wanted = static_cast<long long>(m_pos) + static_cast<long long>(steps) * m_step;
    m_pos = static_cast<int>(std::max(0LL, std::min(wanted, static_cast<long long>(GetMaxPos()))));
    FireEvent(kScrollEvent, 0);
    return S_OK;
}

bool CXVScrollBar::HasButtons() const {
    return m_topSize.cx && m_topSize.cy && m_bottomSize.cx && m_bottomSize.cy;
}

void CXVScrollBar::GetTrack(int* first, int* after) {
    const bool buttons = HasButtons();
    *first = buttons ? m_topSize.cy : 0;
    *after = buttons ? GetHeight() - m_bottomSize.cy : GetHeight();
}

HRESULT CXVScrollBar::Layout() {
    // Without a range there is nothing to divide by below; m_thumb keeps its last value.
    if (m_range == 0) return E_FAIL;
    const int W = GetWidth();
    const bool buttons = HasButtons();
    int f = 0, a = 0;
    GetTrack(&f, &a);
    m_topButton->SetVisible(buttons);
    m_bottomButton->SetVisible(buttons);
    if (buttons) {
        m_topButton->SetRect(0, 0, W, f);
        m_bottomButton->SetRect(0, a, W, a + m_bottomSize.cy);
    }
    const int L = a - f;
    // The thumb's share of the track equals the track's share of the range. A bar 300 high with
    // two buttons of 16 has a track from 16 to 284, so L is 268; a range of 1000 gives a thumb of
    // 268 * 268 / 1000 = 71, and position 350 puts its top at 16 + 93 = 109.
    if (m_range <= L) {
        m_thumb = {0, f, W, a};
    } else {
        // A minimum length longer than the track would cover the buttons.
        int T = static_cast<int>(static_cast<long long>(L) * L / m_range);
        T = std::max(T, static_cast<int>(GetMinSize().cy));
        T = std::min(T, std::max(L, 0));
        if (m_pos == 0) {
            m_thumb = {0, f, W, f + T};
        } else if (m_pos < GetMaxPos()) {
            const int top = f + static_cast<int>(static_cast<long long>(m_pos) * L / m_range);
            // A thumb raised to the minimum length can pass the track's end and is cut there.
            m_thumb = {0, top, W, std::min(top + T, a)};
        } else {
            // At the last position the thumb is set against the track's end. The formula above
            // would leave a gap: in the example with a view of 300, position 700 gives 203 to 274
            // instead of 213 to 284.
            m_thumb = {0, a - T, W, a};
        }
    }
    return CXFrame::Layout();
}

HRESULT CXVScrollBar::Paint(HDC hdc, int l, int t, int r, int b) {
    CXFrame::Paint(hdc, l, t, r, b);
    if (m_suppressDraw) return S_OK;
    const int state = ValidState(m_state) ? m_state : kNormal;
    RECT thumb = m_thumb;
    OffsetRect(&thumb, l, t);
    if (CXDraw* body = m_bodies[state])
        body->Draw(hdc, thumb.left, thumb.top, thumb.right, thumb.bottom);
    // A state without its own grip shows the normal one; a missing body has no such fallback.
    CXDraw* grip = m_grips[state] ? m_grips[state] : m_grips[kNormal];
    if (grip) {
        int gw = 0, gh = 0;
        grip->GetSize(&gw, &gh);
        const int x = thumb.left + (thumb.right - thumb.left - gw) / 2;
        const int y = thumb.top + (thumb.bottom - thumb.top - gh) / 2;
        grip->Draw(hdc, x, y, x + gw, y + gh);
    }
    return S_OK;
}

RECT CXVScrollBar::ThumbScreenRect() {
    const RECT bar = GetScreenRect();
    RECT thumb = m_thumb;
    OffsetRect(&thumb, bar.left, bar.top);
    return thumb;
}

bool CXVScrollBar::CursorOnThumb() {
    const RECT thumb = ThumbScreenRect();
    return PtInRect(&thumb, CursorPos()) != 0;
}

void CXVScrollBar::SetState(int state) {
    if (state == m_state) return;
    m_state = state;
    Invalidate();
}

void CXVScrollBar::DragTo(int cursorY) {
    int f = 0, a = 0;
    GetTrack(&f, &a);
    const int L = a - f;
    const int T = m_thumb.bottom - m_thumb.top;
    // The inverse of Layout. With a track of 268, a thumb of 71 and a range of 1000, y runs from 0
    // to 197, and y = 93 gives 93 * 1000 / 268 = 347. Both ends are mapped directly, so rounding
    // cannot keep a drag from reaching 0 or the maximum.
    const int largest = std::max(0, L - T);
    // The thumb's top within the track, which lies between the buttons.
    int y = m_grabOffset + cursorY - GetScreenRect().top - f;
    y = std::max(0, std::min(y, largest));
    int position = 0;
    if (y == 0)
        position = 0;
    else if (y == largest)
        position = GetMaxPos();
    else if (L > 0)
        position = static_cast<int>(static_cast<long long>(y) * m_range / L);
    // The division can overshoot: in that example y = 190 gives 708, where a view of 300 allows
    // 700.
    m_pos = std::max(0, std::min(position, GetMaxPos()));
    FireEvent(kScrollEvent, 0);
}

int CXVScrollBar::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                            BOOL* handled) {
    if (sender != this) return CXFrame::OnMessage(sender, msg, wParam, lParam, handled);
    switch (msg) {
        case WM_MOUSEMOVE:
            if (m_dragging)
                DragTo(CursorPos().y);
            else
                SetState(CursorOnThumb() ? kOn : kNormal);
            break;
        case WM_LBUTTONDOWN:
            if (CursorOnThumb()) {
                m_dragging = true;
                // Zero or negative: how far the cursor sits below the thumb's top. DragTo adds it
                // so that the thumb does not jump to the cursor.
                m_grabOffset = ThumbScreenRect().top - CursorPos().y;
            }
            // A press on the track sets this state too, but without m_dragging the next mouse move
            // ends it.
            SetState(kDown);
            break;
        case WM_LBUTTONUP:
            m_dragging = false;
            SetState(CursorOnThumb() ? kOn : kNormal);
            break;
        case WM_CAPTURECHANGED:
            m_dragging = false;
            break;
        case XWM_CLICK: {
            const POINT pt = CursorPos();
            const RECT bar = GetScreenRect();
            const RECT thumb = ThumbScreenRect();
            // The thumb is left out so that a click ending a drag on it does not scroll.
            if (PtInRect(&bar, pt) && !PtInRect(&thumb, pt)) {
                if (pt.y >= thumb.bottom)
                    ScrollBy(1);
                else if (pt.y < thumb.top)
                    ScrollBy(-1);
            }
            break;
        }
        case XWM_MOUSEENTER:
            if (CursorOnThumb()) SetState(kOn);
            break;
        case XWM_MOUSELEAVE:
            SetState(kNormal);
            break;
        default:
            return CXFrame::OnMessage(sender, msg, wParam, lParam, handled);
    }
    if (handled) *handled = TRUE;
    return 0;
}

int CXVScrollBar::OnButtonEvent(int id, CXFrame* sender, int) {
    if (id != CXButton::kClickEvent) return 0;
    if (sender == m_topButton)
        ScrollBy(-1);
    else if (sender == m_bottomButton)
        ScrollBy(1);
    return 0;
}
