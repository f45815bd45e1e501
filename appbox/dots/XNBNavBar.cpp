/*
 * Builds a row of page-dot buttons and keeps it centred near the bottom of its parent. SetPages
 * rebuilds the row from the held images, while the image setters restyle the dots that already
 * exist. Clicks on the dots come back through one shared observer, which turns the sender into its
 * index and fires that to the bar's own listeners. The normal image has to be set before SetPages,
 * because it gives the dot size and no dots are built without it.
 */
#include "dots/XNBNavBar.h"

#include "controls/XButton.h"
#include "draw/XDraw.h"
#include "frame/DrawableAccess.h"

CXNBNavBar::CXNBNavBar() : m_dotObserver(this, &CXNBNavBar::OnDotClicked) {}

CXNBNavBar::~CXNBNavBar() {
    RemoveDots();
    Replace(&m_normal, nullptr);
    Replace(&m_hover, nullptr);
    Replace(&m_selected, nullptr);
}

// Takes its own reference to the new image before letting go of the old one, and the slot never
// points at a released image. The destructor passes null to empty a slot.
void CXNBNavBar::Replace(CXDraw** slot, CXDraw* image) {
    if (image == *slot) return;
    DrawableAddRef(image);
    CXDraw* old = *slot;
    *slot = image;
    DrawableRelease(old);
}

HRESULT CXNBNavBar::SetParent(CXElement* parent) {
    if (parent) parent->AddChild(this);
    SetAutoHeight(TRUE);
    SetAutoWidth(TRUE);
    return S_OK;
}

HRESULT CXNBNavBar::Detach() {
    // The observer is a member of the bar, so a dot that something else still holds must not keep
    // its address.
    for (CXFrame* dot : m_children) dot->RemoveEventObserver(CXButton::kClickEvent, &m_dotObserver);
    return CXDockPanel::Detach();
}

void CXNBNavBar::RemoveDots() {
    for (CXFrame* dot : m_children) dot->RemoveEventObserver(CXButton::kClickEvent, &m_dotObserver);
    RemoveAllFrames();
}

HRESULT CXNBNavBar::SetPages(int count, int current) {
    if (count == m_pageCount && current == m_currentPage) return 0;
    m_pageCount = count;
    m_currentPage = current;
    RemoveDots();
    if (!m_normal) return E_FAIL;
    m_normal->GetSize(&m_dotWidth, &m_dotHeight);
    for (int i = 0; i < count; ++i) {
        CXButton* dot = new CXButton;
        dot->AddRef();
        dot->SetPackageName(m_packageName.c_str());
        dot->SetParent(this);
        dot->SetDockType(XDOCK_LEFT);
        dot->SetCursorType(1);
        dot->SetAutoHeight(TRUE);
        dot->SetAutoWidth(TRUE);
        dot->SetRect(0, 0, m_dotWidth, m_dotHeight);
        dot->SetStateBackground(CXButton::kNormal, m_normal);
        dot->SetStateBackground(CXButton::kOn, m_hover);
        dot->SetStateBackground(CXButton::kDown, m_hover);
        dot->SetStateBackground(CXButton::kPushed, m_selected);
        // With count 3 and current 1, dots 0 and 2 start normal and dot 1 starts pushed; a current
        // outside the range leaves no dot pushed.
        dot->SetState(i == current ? CXButton::kPushed : CXButton::kNormal);
        dot->AddEventObserver(CXButton::kClickEvent, &m_dotObserver);
        dot->Release();  // the bar holds it
    }
    RequestRelayout();
    return 0;
}

HRESULT CXNBNavBar::SetNormalImage(CXDraw* image) {
    if (!image) return E_FAIL;
    Replace(&m_normal, image);
    int w = 0, h = 0;
    image->GetSize(&w, &h);
    for (CXFrame* child : m_children) {
        if (CXButton* dot = dynamic_cast<CXButton*>(child)) {
            dot->SetRect(0, 0, w, h);
            dot->SetStateBackground(CXButton::kNormal, image);
        }
    }
    RequestRelayout();
    return 0;
}

HRESULT CXNBNavBar::SetHoverImage(CXDraw* image) {
    if (!image) return E_FAIL;
    Replace(&m_hover, image);
    int w = 0, h = 0;
    image->GetSize(&w, &h);
    for (CXFrame* child : m_children) {
        if (CXButton* dot = dynamic_cast<CXButton*>(child)) {
            dot->SetRect(0, 0, w, h);
            dot->SetStateBackground(CXButton::kOn, image);
            dot->SetStateBackground(CXButton::kDown, image);
        }
    }
    RequestRelayout();
    return 0;
}

HRESULT CXNBNavBar::SetSelectedImage(CXDraw* image) {
    Replace(&m_selected, image);
    for (CXFrame* child : m_children)
        if (CXButton* dot = dynamic_cast<CXButton*>(child))
            dot->SetStateBackground(CXButton::kPushed, image);
    Invalidate();
    return 0;
}

HRESULT CXNBNavBar::Layout() {
    if (CXFrame* parent = GetParentFrame()) {
        int n = 0;
        for (CXFrame* child : m_children)
            if (child->IsOwnVisible()) ++n;
        const RECT pr = parent->GetRect();
        const int pw = pr.right - pr.left, ph = pr.bottom - pr.top;
        // A parent of 300 by 200 with four visible dots of 12 by 12 and a gap of 10 gives x = (300
        // - 48) / 2 = 126, so the bar spans 126 to 174 across and 178 to 190 down.
        const int x = (pw - n * m_dotWidth) / 2;
        SetRect(x, ph - m_bottomGap - m_dotHeight, x + n * m_dotWidth, ph - m_bottomGap);
    }
    return CXDockPanel::Layout();
}

int CXNBNavBar::OnDotClicked(int id, CXFrame* sender, int) {
    if (id != CXButton::kClickEvent) return 0;
    int index = IndexOfFrame(sender);
    if (index < 0) return 0;
    // The parameter is the address of a local, so a listener has to read the index during the call
    // and not keep the pointer.
    FireEvent(kDotClickEvent, static_cast<int>(reinterpret_cast<INT_PTR>(&index)));
    return 0;
}
