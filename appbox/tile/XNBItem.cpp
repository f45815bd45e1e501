/*
 * Builds a tile's parts, changes what they show and tears them down. CreateParts makes the hover
 * image, the badge and the progress bar; SetBadgeImages, SetProgressImages and ShowBadge fail
 * until it has run. The tile holds counted references to its parts, and the destructor gives them
 * back. Changes to the title, icon or mini icons ask for a repaint, while new badge or progress
 * images ask for a layout because they change the part's size. Timers go through the sink window
 * that the constructor creates.
 */
#include "tile/XNBItem.h"

#include "childwnd/XLayerEdit.h"
#include "controls/XButton.h"
#include "controls/XProgressCtrl.h"
#include "draw/ZenpaImage.h"
#include "frame/DrawableAccess.h"
#include "pager/SlideContent.h"
#include "text/XText.h"
#include "tile/TileTimers.h"

namespace {
const wchar_t kHoverImage[] = L"\\AppBox\\Item_Hover.png";
// DT_CENTER | DT_EDITCONTROL | DT_END_ELLIPSIS
const UINT kTitleFormat = 0xA001;

void ReleaseDrawables(std::vector<CXDraw*>* list) {
    std::vector<CXDraw*> old;
    // The list is emptied before the first release, so code reached from a release finds no
    // pointer that is already given back.
    old.swap(*list);
    for (CXDraw* d : old) DrawableRelease(d);
}
}  // namespace

CXNBItem::CXNBItem() : m_sink(this), m_badgeObserver(this, &CXNBItem::OnBadgeEvent) {
    // The handler is registered before the window is created, so a timer message finds it in
    // place.
    m_sink.m_handlers[WM_TIMER] = &CXNBItem::OnTimer;
    m_sink.Create();
}

CXNBItem::~CXNBItem() {
    // Handlers go first, so a message that reaches the sink during the teardown no longer calls
    // into the tile.
    m_sink.m_handlers.clear();
    // The page's editor outlives a tile that goes mid-rename, window and all.
    if (CXLayerEdit* editor = m_editor) {
        // Cleared before the removal, so code reached from RemoveFrame finds a tile without an
        // editor.
        m_editor = nullptr;
        RemoveFrame(editor);
        editor->Release();
    }
    // The sink is a member and is destroyed after this body, so its window handle can still be
    // used here.
    for (UINT id : {kLongPressTimer, kHoverTimer, kHighlightTimer}) StopTimer(id);
    if (m_badge) {
        // The observer is a member of this tile. Another holder can keep the badge alive after the
        // Release, so it must not be left with a pointer to the observer.
        m_badge->RemoveEventObserver(CXButton::kClickEvent, &m_badgeObserver);
        m_badge->Release();
    }
    if (m_progress) m_progress->Release();
    if (m_dragged) m_dragged->Release();
    SetOwnerBox(nullptr);
    DrawableRelease(m_icon);
    if (m_hoverImage) m_hoverImage->Release();
    DrawableRelease(m_highlightImage);
    if (m_title) m_title->Release();
    ReleaseHighlightFrames();
    ReleaseDrawables(&m_miniIcons);
}

int CXNBItem::CreateParts() {
    // Each part is made only when absent, so a second call keeps the existing ones with their
    // images and visibility.
    if (!m_hoverImage) {
        m_hoverImage = new CZenpaImage;
        m_hoverImage->AddRef();
        m_hoverImage->SetPackageName(m_packageName.c_str());
        m_hoverImage->LoadFile(kHoverImage);
    }
    // Not guarded like the parts: every call puts the default strip back, so a custom strip has to
    // be set after CreateParts.
    ResetHighlightStrip();
    if (!m_badge) {
        m_badge = new CXButton;
        m_badge->AddRef();
        m_badge->SetPackageName(m_packageName.c_str());
        m_badge->SetDockType(7);  // top right
        m_badge->SetMargin(0, m_badgeTop, m_badgeRight, 0);
        m_badge->SetAutoWidth(TRUE);
        m_badge->SetAutoHeight(TRUE);
        m_badge->SetVisible(FALSE);
        m_badge->SetParent(this);
        m_badge->AddEventObserver(CXButton::kClickEvent, &m_badgeObserver);
    }
    if (!m_progress) {
        m_progress = new CXProgressCtrl;
        m_progress->AddRef();
        m_progress->SetPackageName(m_packageName.c_str());
        m_progress->SetDockType(6);  // fixed at its margin
        m_progress->SetMargin(m_progressLeft, m_progressTop, 0, 0);
        m_progress->SetAutoWidth(TRUE);
        m_progress->SetAutoHeight(TRUE);
        m_progress->SetVisible(FALSE);
        m_progress->SetParent(this);
    }
    SetEnableDrag(TRUE);
    SetCursorType(1);
    return 1;
}

void CXNBItem::SetTitle(const std::wstring& title) {
    // The text object is made with the first title; until then GetTitle gives an empty string and
    // Paint draws no title.
    if (!m_title) {
        m_title = new CXText;
        m_title->AddRef();
        m_title->SetFormat(kTitleFormat);
        m_title->SetColor(RGB(255, 255, 255));
        m_title->SetSupportAlpha(true);
        m_title->SetShadow(true);
    }
    m_title->SetText(title.c_str());
    SetToolTip(title);
    Invalidate();
}

std::wstring CXNBItem::GetTitle() const {
    return m_title ? m_title->Text() : std::wstring();
}

void CXNBItem::SetIcon(CXDraw* icon) {
    if (icon == m_icon) return;
    // The new icon is referenced before the old one is released, and the member is switched in
    // between, so m_icon never points to a released drawable.
    DrawableAddRef(icon);
    CXDraw* old = m_icon;
    m_icon = icon;
    DrawableRelease(old);
    Invalidate();
}

HRESULT CXNBItem::SetBadgeImages(CXDraw* normal, CXDraw* hover, CXDraw* pressed) {
    if (!m_badge) return E_FAIL;
    int w = 0, h = 0;
    // The normal image alone decides the badge's size. Without it the size is 0 x 0, whatever the
    // other two images measure.
    if (normal) normal->GetSize(&w, &h);
    m_badge->SetRect(0, 0, w, h);
    m_badge->SetStateBackground(CXButton::kNormal, normal);
    m_badge->SetStateBackground(CXButton::kOn, hover);
    m_badge->SetStateBackground(CXButton::kDown, pressed);
    RequestRelayout();
    return S_OK;
}

HRESULT CXNBItem::SetProgressImages(CXDraw* background, CXDraw* fore) {
    if (!m_progress) return E_FAIL;
    int w = 0, h = 0;
    // The background decides the bar's size, as the normal image does for the badge.
    if (background) background->GetSize(&w, &h);
    m_progress->SetRect(0, 0, w, h);
    m_progress->SetBackground(background);
    // The bar takes its fore image through its skin key only.
    XAttributeMap attributes;
    attributes["ProgressImage"].SetObject(fore);
    m_progress->SetAttribute(&attributes);
    RequestRelayout();
    return S_OK;
}

HRESULT CXNBItem::ShowBadge(BOOL show) {
    if (!m_badge || m_addTile) return E_FAIL;
    // For such a folder the badge is hidden and E_FAIL returned even when the caller asked to hide
    // it.
    if (IsNonEmptyFolder()) {
        m_badge->SetVisible(FALSE);
        return E_FAIL;
    }
    m_badge->SetVisible(show);
    RequestRelayout();
    return S_OK;
}

bool CXNBItem::IsBadgeVisible() {
    return m_badge && m_badge->IsOwnVisible();
}

bool CXNBItem::IsOnBadge() {
    if (!m_badge) return false;
    // The cursor position is in screen coordinates, hence the badge's screen rect rather than its
    // rect in the tile.
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    const RECT rc = m_badge->GetScreenRect();
    return ::PtInRect(&rc, pt) != 0;
}

void CXNBItem::ClearMiniIcons() {
    ReleaseDrawables(&m_miniIcons);
    Invalidate();
}

HRESULT CXNBItem::AddMiniIcon(CXDraw* icon) {
    // Only a tile already marked as a folder takes mini icons, so SetFolder must come first. There
    // is no upper limit here: a fifth icon is stored and counted, but Paint draws the first four.
    if (!m_folder || !icon) return E_FAIL;
    DrawableAddRef(icon);
    m_miniIcons.push_back(icon);
    Invalidate();
    return S_OK;
}

void CXNBItem::SetEnabled(BOOL enabled) {
    m_enabled = enabled ? TRUE : FALSE;
    // A tile enabled under a disabled parent still passes FALSE on to its children.
    const BOOL effective = m_enabled && m_parentEnabled;
    // The badge and the bar stay usable on a disabled (loading) tile.
    for (CXFrame* child : m_children)
        if (child != m_badge && child != m_progress) child->SetParentEnabled(effective);
    Invalidate();
    // Asks for the resulting state, so a tile that can no longer be used also gives up a drag in
    // progress.
    if (!IsEnabled()) AbandonDrag();
}

void CXNBItem::SetHover(int hover) {
    m_hover = hover ? 1 : 0;
    Invalidate();
}

void CXNBItem::UpdateHoverState() {
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    const RECT rc = GetScreenRect();
    const int hover = ::PtInRect(&rc, pt) ? 1 : 0;
    // SetHover repaints each time it is called, so it is skipped when nothing changed.
    if (hover != m_hover) SetHover(hover);
}

void CXNBItem::SyncHoverToDrag() {
    SetHover(IsDragging());
}

POINT CXNBItem::GetDragCentre(CXFrame* tile) {
    if (!tile) return POINT{0, 0};
    const RECT rc = tile->GetRect();
    return POINT{rc.left + (rc.right - rc.left) / 2, rc.top + (rc.bottom - rc.top) / 2};
}

RECT CXNBItem::GetIconArea() {
    const RECT rc = GetRect();
    // A tile of 80 x 100 at (0, 0) gives dx 20 and dy 25, so the area is (20, 25) to (60, 75).
    // CheckHover takes a centre inside it as a merge and one in the border around it as a reorder.
    const int dx = (rc.right - rc.left) / 4, dy = (rc.bottom - rc.top) / 4;
    return RECT{rc.left + dx, rc.top + dy, rc.right - dx, rc.bottom - dy};
}

void CXNBItem::SetOwnerBox(CSlideContent* box) {
    if (box == m_ownerBox) return;
    // Referenced before the old box is released; the test above has already dealt with setting the
    // same box again.
    if (box) box->AddRef();
    CSlideContent* old = m_ownerBox;
    m_ownerBox = box;
    if (old) old->Release();
}

bool CXNBItem::IsBoxSliding() {
    return m_ownerBox && m_ownerBox->IsSliding();
}

void CXNBItem::SetParentFrame(CXFrame* parent) {
    // Calling the base of CDragItem directly skips what CDragItem does on a change of parent.
    // SetHostWindow tests the same flag, so it must stay set across both calls of a move.
    if (m_keepDragOnMove)
        CQuickPaintFrame::SetParentFrame(parent);
    else
        CDragItem::SetParentFrame(parent);
}

void CXNBItem::SetHostWindow(CXWindow* window) {
    if (m_keepDragOnMove)
        CQuickPaintFrame::SetHostWindow(window);
    else
        CDragItem::SetHostWindow(window);
}

void CXNBItem::StartTimer(UINT id, UINT elapse) {
    // Starting an id that is still running replaces that timer and begins its time anew.
    TileSetTimer(m_sink.GetHwnd(), id, elapse);
}

void CXNBItem::StopTimer(UINT id) {
    TileKillTimer(m_sink.GetHwnd(), id);
}
