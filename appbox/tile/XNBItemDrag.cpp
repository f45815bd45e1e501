// A tile under another, dragged tile: a short rest decides between asking
// for the dragged tile's place (3603) and showing the merge highlight, whose
// drop asks to merge the two (3604).
#include "draw/ZenpaImage.h"
#include "frame/DrawableAccess.h"
#include "tile/XNBItem.h"

namespace {
const wchar_t kHighlightStrip[] = L"\\AppBox\\Item_Hover.png";

int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}

bool Contains(const RECT& rc, POINT pt) {
    return ::PtInRect(&rc, pt) != 0;
}
}  // namespace

bool CXNBItem::DraggedCentreIn(const RECT& area) {
    // Rects are relative to the page, so the two tiles can only be compared while they share a
    // parent.
    if (!m_dragged || m_dragged->GetParentFrame() != GetParentFrame()) return false;
    return Contains(area, GetDragCentre(m_dragged));
}

void CXNBItem::RememberDragged(CXNBItem* dragged) {
    if (dragged == m_dragged) return;
    // The reference keeps the dragged tile valid until the hover timer fires, even if it has left
    // the page by then.
    if (dragged) dragged->AddRef();
    CXNBItem* old = m_dragged;
    m_dragged = dragged;
    if (old) old->Release();
}

HRESULT CXNBItem::DragOver(CXNBItem* dragged) {
    if (!dragged || dragged == this) return E_FAIL;
    SelfHold hold(this);
    // A folder never merges, nor does a tile of a folder window or one that
    // is loading: they only make room.
    if (dragged->IsFolder() || m_inFolderWindow || !IsEnabled()) {
        FireEvent(kReorderEvent, AsParam(dragged));
        return S_OK;
    }
    // Leaving the icon area ends the merge offer and clears the wait, so the code below starts a
    // new rest and the tile can still turn to a reorder.
    if (m_mergeHighlight && !Contains(GetIconArea(), GetDragCentre(dragged))) {
        HideMergeHighlight();
        m_hoverWait = 0;
    }
    // This runs on each drag move. Without the test every move would restart the timer, and the
    // 300 ms would count from the last move instead of the first.
    if (m_hoverWait) return S_OK;
    RememberDragged(dragged);
    m_hoverWait = 1;
    StartTimer(kHoverTimer, kHoverMs);
    return S_OK;
}

void CXNBItem::CheckHover() {
    if (m_hoverWait && m_dragged && !IsBoxSliding() &&
        m_dragged->GetParentFrame() == GetParentFrame()) {
        // The icon area lies inside the tile's rect and must be tested first. On an 80 x 80 tile
        // at (0, 0) a centre at (40, 40) shows the highlight, while (10, 40) asks for a reorder.
        if (DraggedCentreIn(GetIconArea())) {
            ShowMergeHighlight();
            return;
        }
        if (DraggedCentreIn(GetRect())) {
            HideMergeHighlight();
            // m_hoverWait stays set here and after the highlight, so further moves do not ask
            // again until DragDrop, or leaving the icon area, clears it.
            FireEvent(kReorderEvent, AsParam(m_dragged));
            return;
        }
    }
    // The dragged tile is gone, on another page or the box is sliding: forget it, so the next
    // DragOver starts afresh.
    m_hoverWait = 0;
    RememberDragged(nullptr);
}

HRESULT CXNBItem::DragDrop() {
    SelfHold hold(this);
    // For a tile the drag has merely left, the centre lies outside the rect, so no event is fired
    // and only the reset below runs.
    if (m_dragged && DraggedCentreIn(GetRect())) {
        // The listener may take both tiles away: the dragged one is held
        // here until the event returns.
        CXNBItem* dragged = m_dragged;
        dragged->AddRef();
        // The highlight decides the event, so it must be read before HideMergeHighlight clears it.
        FireEvent(m_mergeHighlight ? kMergeEvent : kReorderEvent, AsParam(dragged));
        dragged->Release();
    }
    RememberDragged(nullptr);
    m_hoverWait = 0;
    HideMergeHighlight();
    StopTimer(kHoverTimer);
    return S_OK;
}

void CXNBItem::SetHighlightStrip(const std::wstring& path, int frameCount) {
    // Dropping the cut frames makes the next ShowMergeHighlight cut new ones from the new path and
    // count.
    ReleaseHighlightFrames();
    m_stripPath = path;
    m_frameCount = frameCount;
}

void CXNBItem::ResetHighlightStrip() {
    SetHighlightStrip(kHighlightStrip, 1);
}

void CXNBItem::ReleaseHighlightFrames() {
    std::vector<CXDraw*> old;
    old.swap(m_frames);
    for (CXDraw* d : old) DrawableRelease(d);
    m_frameIndex = 0;
}

void CXNBItem::ShowMergeHighlight() {
    // Frames are cut on first use and kept, so later highlights load nothing.
    if (m_frames.empty() && !m_stripPath.empty() && m_frameCount >= 1) {
        CZenpaImage strip;
        strip.SetPackageName(m_packageName.c_str());
        strip.LoadFile(m_stripPath.c_str());
        int w = 0, h = 0;
        strip.GetSize(&w, &h);
        for (int a = 0; a < m_frameCount; ++a) {
            CZenpaImage* frame = new CZenpaImage;
            frame->AddRef();
            frame->SetPackageName(m_packageName.c_str());
            frame->LoadFile(m_stripPath.c_str());
            // Multiplying before dividing leaves no gaps: a width of 100 in 3 frames is cut at 0,
            // 33, 66 and 100, so the last frame takes the odd pixel.
            frame->SetCutRect(a * w / m_frameCount, 0, (a + 1) * w / m_frameCount, h);
            frame->SetDrawType(CZenpaImage::kCentre);
            m_frames.push_back(frame);
        }
    }
    m_frameIndex = 0;
    NextHoverFrame();
    m_mergeHighlight = 1;
    StartTimer(kHighlightTimer, kHighlightMs);
}

void CXNBItem::NextHoverFrame() {
    if (m_frameCount <= 0 || m_frames.empty()) return;
    if (m_frameIndex >= static_cast<int>(m_frames.size())) m_frameIndex = 0;
    CXDraw* frame = m_frames[m_frameIndex];
    // With a single frame the new and the current image are the same drawable, so it is referenced
    // before it is released.
    DrawableAddRef(frame);
    DrawableRelease(m_highlightImage);
    m_highlightImage = frame;
    Invalidate();
    ++m_frameIndex;
}

void CXNBItem::HideMergeHighlight() {
    // The current image is kept; Paint leaves it out while this flag is 0.
    m_mergeHighlight = 0;
    Invalidate();
    StopTimer(kHighlightTimer);
}
