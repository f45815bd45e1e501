/*
 * Builds one tile grid and one dot bar, hands them the images and sizes of an attribute map, and
 * forwards tile calls to the grid. Both children report to one observer: a dot click turns the
 * grid's page, while a grid event refreshes the dots, is fired again from this frame, or stops
 * here. The children exist from the constructor on, but they get their parent and the observer in
 * SetParent, so none of their events comes through before that call.
 */
#include "box/XAppBox.h"

#include "box/XNBBox.h"
#include "dots/XNBNavBar.h"
#include "draw/XDraw.h"
#include "frame/DrawableAccess.h"
#include "tile/XNBItem.h"

namespace {
// SetParent adds the observer for these ids and the destructor removes it from the same list, so a
// new entry is covered at both ends. An id without a case of its own in OnChildEvent is fired on
// unchanged.
const int kGridEvents[] = {CSlideContent::kRightUpEvent,
                           CXNBItem::kClickEvent,
                           CXNBItem::kRightClickEvent,
                           CXNBItem::kLongPressEvent,
                           3803,
                           CSlideContent::kPageSetEvent,
                           CXNBBox::kItemAddedEvent,
                           CXNBBox::kItemRemovedEvent,
                           CXNBBox::kItemInsertedEvent,
                           CXNBBox::kBadgeClickEvent,
                           CDragContainer::kDropEvent,
                           CSlideContent::kSlideStartEvent,
                           CSlideContent::kSlideEndEvent};

// The slot takes a reference of its own, so the caller still has to release the one it holds.
// Passing nullptr empties the slot.
void Replace(CXDraw** slot, CXDraw* drawable) {
    if (drawable == *slot) return;
    DrawableAddRef(drawable);
    // The slot is rewritten before the old drawable is released, so it never points at one that is
    // already gone.
    CXDraw* old = *slot;
    *slot = drawable;
    DrawableRelease(old);
}

// The drawable a "Properties" key holds, with a reference; null without.
CXDraw* DrawableOf(const XAttributeMap& attributes, const char* key) {
    const XAttrValue* value = attributes.Find(key);
    return value ? QueryDrawable(value->Object()) : nullptr;
}
}  // namespace

CXAppBox::CXAppBox() : m_childObserver(this, &CXAppBox::OnChildEvent) {
    m_grid = new CXNBBox;
    m_grid->AddRef();
    m_navBar = new CXNBNavBar;
    m_navBar->AddRef();
}

CXAppBox::~CXAppBox() {
    // The observer is a member of this object. The grid and the bar may outlive it if someone else
    // holds a reference, so they must forget the observer first.
    for (int id : kGridEvents) m_grid->RemoveEventObserver(id, &m_childObserver);
    m_navBar->RemoveEventObserver(CXNBNavBar::kDotClickEvent, &m_childObserver);
    // Tiles hold the grid: emptying it lets it go.
    m_grid->RemoveAllItems();
    m_grid->Release();
    m_navBar->Release();
    for (CXDraw*& image : m_badge) Replace(&image, nullptr);
    Replace(&m_progressBkg, nullptr);
    Replace(&m_progressFore, nullptr);
}

HRESULT CXAppBox::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    // For this key and the next, a value that holds no drawable leaves the bar's image as it was.
    if (CXDraw* image = DrawableOf(a, "NavNormal")) {
        m_navBar->SetNormalImage(image);
        DrawableRelease(image);
    }
    if (CXDraw* image = DrawableOf(a, "NavOn")) {
        m_navBar->SetHoverImage(image);
        DrawableRelease(image);
    }
    // From here on the key's presence decides: a key that is there but holds no drawable passes
    // nullptr on, which empties the badge and progress slots.
    if (a.Find("NavSelected")) {
        CXDraw* image = DrawableOf(a, "NavSelected");
        m_navBar->SetSelectedImage(image);
        DrawableRelease(image);
    }
    static const char* const kBadgeKeys[3] = {"BtnNormal", "BtnOn", "BtnDown"};
    // The key order sets the slot that GetBadgeImage reads: "BtnOn" lands in m_badge[1], the hover
    // image.
    for (int i = 0; i < 3; ++i) {
        if (!a.Find(kBadgeKeys[i])) continue;
        CXDraw* image = DrawableOf(a, kBadgeKeys[i]);
        Replace(&m_badge[i], image);
        DrawableRelease(image);
    }
    if (a.Find("ProgBkg")) {
        CXDraw* image = DrawableOf(a, "ProgBkg");
        Replace(&m_progressBkg, image);
        DrawableRelease(image);
    }
    if (a.Find("ProgFore")) {
        CXDraw* image = DrawableOf(a, "ProgFore");
        Replace(&m_progressFore, image);
        DrawableRelease(image);
    }
    RECT gaps;
    if (a.GetRect("Gaps", &gaps)) m_grid->SetGaps(gaps.left, gaps.top, gaps.right, gaps.bottom);
    int x = 0, y = 0;
    if (a.GetPair("ItemSize", &x, &y)) m_grid->SetItemSize(x, y);
    if (a.GetPair("ItemGaps", &x, &y)) m_grid->SetItemGaps(x, y);
    return CXFrame::SetAttribute(attributes);
}

// With a null parent the frame joins nothing, yet the grid and the bar are still attached to it
// and observed.
HRESULT CXAppBox::SetParent(CXElement* parent) {
    if (parent) parent->AddChild(this);
    m_grid->SetParent(this);
    for (int id : kGridEvents) m_grid->AddEventObserver(id, &m_childObserver);
    m_navBar->SetParent(this);
    m_navBar->AddEventObserver(CXNBNavBar::kDotClickEvent, &m_childObserver);
    return S_OK;
}

// A tile gets the images held at this moment. SetAttribute does not go back to tiles already in
// the grid, so load the images before adding tiles.
void CXAppBox::GiveImages(CXNBItem* tile) {
    tile->SetBadgeImages(m_badge[0], m_badge[1], m_badge[2]);
    tile->SetProgressImages(m_progressBkg, m_progressFore);
}

HRESULT CXAppBox::AddItem(CXNBItem* tile) {
    if (!m_grid || !tile) return E_FAIL;
    GiveImages(tile);
    return m_grid->AddItem(tile);
}

// A null tile skips the images and is refused by the grid with E_FAIL. The grid clamps the index:
// -5 inserts at the front, and one past the end appends.
HRESULT CXAppBox::InsertItem(CXNBItem* tile, int index) {
    if (!m_grid) return E_FAIL;
    if (tile) GiveImages(tile);
    return m_grid->InsertItem(tile, index);
}

int CXAppBox::IndexOf(CXNBItem* tile) {
    return m_grid ? m_grid->IndexOf(tile) : -1;
}

int CXAppBox::SetPage(int index) {
    return m_grid ? m_grid->SetPage(index) : 0;
}

BOOL CXAppBox::IsEditMode() {
    return m_grid ? m_grid->IsEditMode() : FALSE;
}

HRESULT CXAppBox::SetGaps(int left, int top, int right, int bottom) {
    if (!m_grid) return E_FAIL;
    m_grid->SetGaps(left, top, right, bottom);
    return S_OK;
}

HRESULT CXAppBox::UpdateNavBar() {
    if (!m_grid || !m_navBar) return E_FAIL;
    return m_navBar->SetPages(m_grid->GetFrameCount(), m_grid->GetCurrentPage());
}

CXDraw* CXAppBox::GetBadgeImage(int state) const {
    return state >= 0 && state < 3 ? m_badge[state] : nullptr;
}

int CXAppBox::OnChildEvent(int id, CXFrame* sender, int param) {
    if (sender == m_navBar) {
        // Here param carries the address of an int with the page index, not the index itself; 0
        // means there is none to read.
        if (id == CXNBNavBar::kDotClickEvent && param)
            m_grid->GoToPage(*reinterpret_cast<int*>(static_cast<INT_PTR>(param)));
        return 0;
    }
    if (sender != m_grid) return 0;
    switch (id) {
        // A page change matters to the dots alone and is not fired on.
        case CSlideContent::kPageSetEvent:
        case CSlideContent::kSlideStartEvent:
            UpdateNavBar();
            return 0;
        // A tile more or less can change the page count: with 15 to a page, the 16th tile opens a
        // second one. The dots are updated first, so listeners find them current.
        case CXNBBox::kItemAddedEvent:
        case CXNBBox::kItemRemovedEvent:
        case CXNBBox::kItemInsertedEvent:
            UpdateNavBar();
            FireEvent(id, param);
            return 0;
        // These two end here. A listener that needs them has to observe the grid itself, through
        // GetGrid.
        case CSlideContent::kSlideEndEvent:
        case CXNBBox::kBadgeClickEvent:
            return 0;
        default:
            FireEvent(id, param);
            return 0;
    }
}
