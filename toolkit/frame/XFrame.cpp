/*
 * Keeps the frame tree and the state that follows from a frame's place in it. Each list entry
 * holds one reference, while parent and host links are plain pointers that removal clears.
 * Visibility and enabled state are pushed down, each frame combining its own flag with its
 * parent's. Setters store rectangles relative to the parent; a layout pass, running from parent to
 * child, turns them into host-window coordinates for repaint requests and screen positions.
 * Changes to the child list ask for that pass through RequestRelayout.
 */
#include "frame/XFrame.h"

#include <algorithm>

#include "frame/DrawableAccess.h"
#include "frame/FrameHost.h"

namespace {

// A removed subtree must not keep reaching the window it left, which may be
// destroyed later: every frame in it drops its cached host.
void ForgetHostWindow(CXFrame* frame) {
    frame->SetHostWindow(nullptr);
    for (int i = 0; i < frame->GetFrameCount(); ++i) ForgetHostWindow(frame->GetFrame(i));
}

}  // namespace

CXFrame::CXFrame() {}

CXFrame::~CXFrame() {
    // Being in a destructor, this runs CXFrame's own Detach even when a derived class overrides
    // it.
    Detach();
    DrawableRelease(m_background);
    DrawableRelease(m_background2);
    m_background = m_background2 = nullptr;
    m_messageObservers.clear();
}

int CXFrame::FireEvent(int id, int param) {
    return DeliverEvent(id, [&](IEventObserver* o) { return o->OnFrameEvent(id, this, param); });
}

HRESULT CXFrame::AddChild(CXElement* child) {
    CXFrame* frame = dynamic_cast<CXFrame*>(child);
    // An element that is not a frame is ignored, and so is a refused append: the caller gets S_OK
    // either way.
    if (frame) AppendFrame(frame);
    return S_OK;
}

HRESULT CXFrame::RemoveChild(CXElement* child) {
    CXFrame* frame = dynamic_cast<CXFrame*>(child);
    if (frame) RemoveFrame(frame);
    return S_OK;
}

// Searches depth first, this frame before its children, and stops at the first match. The result
// carries a reference the caller must release; on a miss *out is left untouched.
HRESULT CXFrame::FindByName(const std::wstring& name, CXElement** out) {
    if (!out) return E_FAIL;
    if (m_name == name) {
        *out = this;
        AddRef();
        return S_OK;
    }
    for (CXFrame* child : m_children) {
        if (child->FindByName(name, out) == S_OK) return S_OK;
    }
    return E_FAIL;
}

HRESULT CXFrame::FindFrameByName(const std::wstring& name, CXFrame** out) {
    if (!out) return E_FAIL;
    CXElement* found = nullptr;
    if (FindByName(name, &found) != S_OK || !found) return E_FAIL;
    CXFrame* frame = dynamic_cast<CXFrame*>(found);
    if (!frame) {
        // The reference from FindByName is given back here; on success it passes to the caller
        // instead.
        found->Release();
        return E_FAIL;
    }
    *out = frame;
    return S_OK;
}

int CXFrame::IndexOfFrame(CXFrame* child) const {
    std::vector<CXFrame*>::const_iterator it =
        std::find(m_children.begin(), m_children.end(), child);
    return it == m_children.end() ? -1 : static_cast<int>(it - m_children.begin());
}

HRESULT CXFrame::AppendFrame(CXFrame* child) {
    if (!child || child == this || IndexOfFrame(child) >= 0) return E_FAIL;
    child->AddRef();
    m_children.push_back(child);
    // The parent is set before the states are pushed, so the child already has its new parent and
    // host when OnVisibleChanged runs.
    child->SetParentFrame(this);
    child->SetParentVisible(IsVisible());
    child->SetParentEnabled(IsEnabled());
    RequestRelayout();
    return S_OK;
}

HRESULT CXFrame::InsertFrame(CXFrame* child, int index) {
    if (!child || child == this || IndexOfFrame(child) >= 0) return E_FAIL;
    const int count = static_cast<int>(m_children.size());
    // Out-of-range positions are clamped: with three children, -1 becomes 0 and 9 becomes 3, which
    // appends.
    index = std::max(0, std::min(index, count));
    child->AddRef();
    m_children.insert(m_children.begin() + index, child);
    child->SetParentFrame(this);
    child->SetParentVisible(IsVisible());
    RequestRelayout();
    return S_OK;
}

// The index counts positions after the child has been taken out: moving A to 2 in A, B, C gives B,
// C, A. A child that was not in the list is simply inserted.
HRESULT CXFrame::MoveFrame(CXFrame* child, int index) {
    if (!child) return S_OK;
    child->AddRef();  // the list may be its only holder
    const int at = IndexOfFrame(child);
    if (at >= 0) {
        m_children.erase(m_children.begin() + at);
        child->Release();
    }
    InsertFrame(child, index);
    child->Release();
    return S_OK;
}

HRESULT CXFrame::RemoveFrame(CXFrame* child) {
    if (!child) return E_FAIL;
    const int at = IndexOfFrame(child);
    if (at < 0) return E_FAIL;
    child->SetParentFrame(nullptr);
    // SetParentFrame(nullptr) leaves the cached host in place, so it has to be dropped separately,
    // for the whole subtree.
    ForgetHostWindow(child);
    child->SetParentVisible(FALSE);
    // Looked up again: the calls above may have changed the list.
    const int now = IndexOfFrame(child);
    if (now >= 0) {
        m_children.erase(m_children.begin() + now);
        // This may destroy the child, so it must not be touched afterwards.
        child->Release();
    }
    RequestRelayout();
    return S_OK;
}

HRESULT CXFrame::RemoveFrameAt(int index) {
    if (index >= 0 && index < static_cast<int>(m_children.size())) RemoveFrame(m_children[index]);
    return S_OK;
}

HRESULT CXFrame::RemoveAllFrames() {
    for (CXFrame* child : m_children) {
        child->SetParentFrame(nullptr);
        ForgetHostWindow(child);
    }
    RequestRelayout();
    std::vector<CXFrame*> removed;
    // The list is emptied before the releases, so a child's destructor that reaches back here
    // finds no half-released entries.
    removed.swap(m_children);
    for (CXFrame* child : removed) child->Release();
    return S_OK;
}

// Takes the whole subtree apart: each child detaches its own children before it is released, so
// even a child held elsewhere ends up without parent, host or children.
HRESULT CXFrame::Detach() {
    std::vector<CXFrame*> removed;
    removed.swap(m_children);
    for (CXFrame* child : removed) {
        child->Detach();
        child->Release();
    }
    m_parent = nullptr;
    SetHostWindow(nullptr);
    // A tip shown when the mouse entered has no mouse-left to hide it once
    // the frame leaves its window (a click that closed the window): it goes
    // with the frame's place, not with the process.
    DestroyToolTipWindow();
    return S_OK;
}

int CXFrame::GetFrameCount() {
    return static_cast<int>(m_children.size());
}

CXFrame* CXFrame::GetFrame(int index) {
    if (index < 0 || index >= static_cast<int>(m_children.size())) return nullptr;
    return m_children[index];
}

HRESULT CXFrame::Layout() {
    // This must come before the children, because each of them adds this frame's absolute position
    // to its own rectangle.
    UpdateAbsRect();
    // The loop walks a copy, so a child's Layout may change m_children without breaking the
    // iteration. The copy adds no references.
    const std::vector<CXFrame*> children = m_children;
    for (CXFrame* child : children) {
        if (child->IsVisible()) child->Layout();
    }
    m_layoutDirty = FALSE;
    return S_OK;
}

// Refreshes absolute rectangles from the stored ones without calling the virtual Layout, so
// containers in the subtree do not place their children again.
void CXFrame::LayoutSubtree() {
    UpdateAbsRect();
    for (CXFrame* child : m_children) {
        if (child->IsVisible()) child->LayoutSubtree();
    }
    m_layoutDirty = FALSE;
}

void CXFrame::RequestRelayout() {
    CXWindow* host = GetHostWindow();
    // While the flag is set, further requests only repaint; Layout and LayoutSubtree clear it, and
    // the next request can queue again.
    if (!m_layoutDirty) {
        if (host) FrameHostQueueLayout(host, this);
        m_layoutDirty = TRUE;
    }
    if (host) FrameHostInvalidate(host, m_absRect);
}

void CXFrame::Relayout() {
    // A parent sensitive to child size has to place its children again, so the call climbs until a
    // parent is not sensitive. Layout runs only on the frame where the climb ends, and the parents
    // climbed through are invalidated on the way back.
    if (m_parent && m_parent->IsSensitiveChildSize()) {
        m_parent->Relayout();
        m_parent->Invalidate();
        return;
    }
    Layout();
}

void CXFrame::SetRect(int left, int top, int right, int bottom) {
    m_rect.left = left;
    m_rect.top = top;
    m_rect.right = right;
    m_rect.bottom = bottom;
}

RECT CXFrame::GetRect() {
    return m_rect;
}

void CXFrame::MoveTo(int x, int y) {
    SetRect(x, y, x + (m_rect.right - m_rect.left), y + (m_rect.bottom - m_rect.top));
}

POINT CXFrame::GetPos() {
    POINT pt = {m_rect.left, m_rect.top};
    return pt;
}

void CXFrame::SetWidth(int width) {
    m_rect.right = m_rect.left + width;
}
int CXFrame::GetWidth() {
    return m_rect.right - m_rect.left;
}
void CXFrame::SetHeight(int height) {
    m_rect.bottom = m_rect.top + height;
}
int CXFrame::GetHeight() {
    return m_rect.bottom - m_rect.top;
}

void CXFrame::SetMargin(int left, int top, int right, int bottom) {
    m_margin.left = left;
    m_margin.top = top;
    m_margin.right = right;
    m_margin.bottom = bottom;
}

RECT CXFrame::GetMargin() {
    return m_margin;
}

void CXFrame::SetParentFrame(CXFrame* parent) {
    if (parent == m_parent) return;
    m_parent = parent;
    if (parent) m_hostWindow = parent->GetHostWindow();
}

CXFrame* CXFrame::GetParentFrame() {
    return m_parent;
}

void CXFrame::SetHostWindow(CXWindow* window) {
    m_hostWindow = window;
}

CXWindow* CXFrame::GetHostWindow() {
    // The host is looked up through the parents on first need and then cached, so a subtree built
    // before it has a window finds one later.
    if (!m_hostWindow && m_parent) m_hostWindow = m_parent->GetHostWindow();
    return m_hostWindow;
}

HWND CXFrame::GetHostHwnd() {
    CXWindow* host = GetHostWindow();
    return host ? FrameHostHwnd(host) : nullptr;
}

RECT CXFrame::GetAbsRect() {
    return m_absRect;
}

// Example: a parent at absolute (100, 50) and a child rectangle of (10, 20, 60, 40) give (110, 70,
// 160, 90). The parent's absolute rectangle must already be current.
void CXFrame::UpdateAbsRect() {
    m_absRect = m_rect;
    if (m_parent) {
        RECT parent = m_parent->GetAbsRect();
        OffsetRect(&m_absRect, parent.left, parent.top);
    }
}

RECT CXFrame::GetScreenRect() {
    RECT rc = m_absRect;
    HWND hwnd = GetHostHwnd();
    if (hwnd) {
        POINT pt = {rc.left, rc.top};
        ClientToScreen(hwnd, &pt);
        // Only the position shifts, the size stays. Without a host handle the result remains in
        // host-window coordinates.
        OffsetRect(&rc, pt.x - rc.left, pt.y - rc.top);
    }
    return rc;
}

// Stores a screen rectangle relative to the parent: with the parent at screen x 300, a left of 320
// is stored as 20. The absolute rectangle follows at the next layout.
void CXFrame::SetScreenRect(int left, int top, int right, int bottom) {
    if (!m_parent) return;
    RECT parent = m_parent->GetScreenRect();
    SetRect(left - parent.left, top - parent.top, right - parent.left, bottom - parent.top);
}

// The default answer is the current size, so an auto-sized frame whose class does not override
// this keeps the size it has.
SIZE CXFrame::GetDesiredSize() {
    SIZE size = {GetWidth(), GetHeight()};
    return size;
}

void CXFrame::SetBackground(CXDraw* drawable) {
    if (drawable == m_background) return;
    // The new drawable is referenced before the old one is released, so the member never points at
    // one this frame no longer holds.
    DrawableAddRef(drawable);
    CXDraw* old = m_background;
    m_background = drawable;
    DrawableRelease(old);
    Invalidate();
}

CXDraw* CXFrame::GetBackground() {
    return m_background;
}

void CXFrame::SetBackground2(CXDraw* drawable) {
    if (drawable == m_background2) return;
    DrawableAddRef(drawable);
    CXDraw* old = m_background2;
    m_background2 = drawable;
    DrawableRelease(old);
    Invalidate();
}

CXDraw* CXFrame::GetBackground2() {
    return m_background2;
}

HRESULT CXFrame::Paint(HDC hdc, int left, int top, int right, int bottom) {
    if (m_suppressDraw) return S_OK;
    if (m_background) DrawableDraw(m_background, hdc, left, top, right, bottom);
    // Drawn second, so it lies over the first background.
    if (m_background2) DrawableDraw(m_background2, hdc, left, top, right, bottom);
    return S_OK;
}

void CXFrame::SetSuppressDraw(BOOL suppress) {
    m_suppressDraw = suppress;
    // The flag is copied to the present children only; a frame added later keeps its own value.
    for (CXFrame* child : m_children) child->SetSuppressDraw(suppress);
}

void CXFrame::InvalidateRect(const RECT& rect) {
    CXWindow* host = GetHostWindow();
    if (host) FrameHostInvalidate(host, rect);
}

void CXFrame::Invalidate() {
    InvalidateRect(m_absRect);
}

void CXFrame::SetVisible(BOOL visible) {
    // Non-zero values are folded to TRUE, so the comparison below does not take 1 and 2 for
    // different states.
    visible = visible ? TRUE : FALSE;
    if (visible == m_visible) return;
    m_visible = visible;
    const BOOL effective = m_visible && m_parentVisible;
    for (CXFrame* child : m_children) child->SetParentVisible(effective);
    // The parent is asked, not this frame, because showing or hiding one child can shift its
    // siblings.
    if (m_parent) m_parent->RequestRelayout();
    OnVisibleChanged();
}

BOOL CXFrame::IsVisible() {
    return m_visible && m_parentVisible;
}

void CXFrame::SetParentVisible(BOOL visible) {
    visible = visible ? TRUE : FALSE;
    // Stops the walk where nothing changes. Below a frame that is hidden itself the effective
    // value stays FALSE, so its descendants return here.
    if (visible == m_parentVisible) return;
    m_parentVisible = visible;
    const BOOL effective = m_visible && m_parentVisible;
    for (CXFrame* child : m_children) child->SetParentVisible(effective);
    OnVisibleChanged();
}

void CXFrame::OnVisibleChanged() {}

void CXFrame::SetEnabled(BOOL enabled) {
    m_enabled = enabled ? TRUE : FALSE;
    const BOOL effective = m_enabled && m_parentEnabled;
    for (CXFrame* child : m_children) child->SetParentEnabled(effective);
    Invalidate();
}

BOOL CXFrame::IsEnabled() {
    return m_enabled && m_parentEnabled;
}

void CXFrame::SetParentEnabled(BOOL enabled) {
    m_parentEnabled = enabled ? TRUE : FALSE;
    const BOOL effective = m_enabled && m_parentEnabled;
    for (CXFrame* child : m_children) child->SetParentEnabled(effective);
}

void CXFrame::SetEnableDrag(BOOL enable) {
    m_dragEnabled = enable ? TRUE : FALSE;
}
BOOL CXFrame::IsDragEnabled() {
    return m_dragEnabled;
}
void CXFrame::SetAlpha(int alpha) {
    // Only the low byte is kept, so values wrap rather than clamp: 300 becomes 44 and -1 becomes
    // 255.
    m_alpha = static_cast<BYTE>(alpha & 0xFF);
}

void CXFrame::OnHostMoved() {
    const std::vector<CXFrame*> children = m_children;
    for (CXFrame* child : children) child->OnHostMoved();
}

void CXFrame::OnHostShow(BOOL show) {
    // A child may be removed by another's reaction: hold them for the pass.
    const std::vector<CXFrame*> children = m_children;
    for (CXFrame* child : children) child->AddRef();
    for (CXFrame* child : children) child->OnHostShow(show);
    for (CXFrame* child : children) child->Release();
}

// Gives 1 or 0 and never a negative value, so a 0 does not mean that the frames are equal.
int CXFrame::CompareFrames(CXFrame* a, CXFrame* b) {
    return a && a->IsAfter(b) ? 1 : 0;
}
bool CXFrame::IsAfter(CXFrame* other) {
    // The order is that of the objects' memory addresses and says nothing about their place in the
    // tree.
    return reinterpret_cast<UINT_PTR>(this) > reinterpret_cast<UINT_PTR>(other);
}

int CXFrame::OnPageCommand(std::wstring, int) {
    return 0;
}

void CXFrame::SetBorderWidths(int left, int top, int right, int bottom) {
    m_border.left = left;
    m_border.top = top;
    m_border.right = right;
    m_border.bottom = bottom;
}

void CXFrame::SetMinSize(int width, int height) {
    m_minSize.cx = width;
    m_minSize.cy = height;
}

bool CXFrame::HasResizeBorder() const {
    return m_border.left || m_border.top || m_border.right || m_border.bottom;
}
