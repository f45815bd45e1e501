/*
 * Builds the box from two child parts and drives them from mouse messages. SetParent must run
 * before images, text or text colour can be set, because those go straight to the parts or depend
 * on them. OnMessage switches the button's visual state, and a release inside the box reaches
 * Toggle, which changes m_checked. UpdateImages then copies the image set for that state into the
 * button.
 */
#include "controls/XCheckBox.h"

#include "controls/XButton.h"
#include "draw/XDraw.h"
#include "frame/DrawableAccess.h"
#include "statictext/XStatic.h"
#include "window/XWindow.h"

namespace {

// The new reference is taken before the old one is dropped, so storing the drawable already in the
// slot cannot free it. The destructor passes null to empty a slot.
void Hold(CXDraw** slot, CXDraw* drawable) {
    DrawableAddRef(drawable);
    CXDraw* old = *slot;
    *slot = drawable;
    DrawableRelease(old);
}

}  // namespace

CXCheckBox::CXCheckBox() : m_iconObserver(this, &CXCheckBox::OnIconClicked) {}

CXCheckBox::~CXCheckBox() {
    for (int i = 0; i < 3; ++i) {
        Hold(&m_checkImages[i], nullptr);
        Hold(&m_uncheckImages[i], nullptr);
        Hold(&m_unknownImages[i], nullptr);
    }
    // The observer is a member of this box while the button is reference counted and may live on
    // elsewhere, so it is unhooked before the box's reference goes.
    if (m_icon) {
        m_icon->RemoveEventObserver(CXButton::kClickEvent, &m_iconObserver);
        m_icon->Release();
    }
    if (m_label) m_label->Release();
}

// m_icon doubles as the sign that the parts exist, so attaching to another parent reuses them. The
// box holds its own reference on each part, given back in the destructor.
HRESULT CXCheckBox::SetParent(CXElement* parent) {
    CXDockPanel::SetParent(parent);
    if (m_icon) return S_OK;  // the parts are made once
    m_icon = new CXButton;
    m_icon->AddRef();
    AppendFrame(m_icon);
    m_icon->SetDockType(XDOCK_LEFT);
    // Uses the stored rectangle, so an IconRect attribute read before the button existed still
    // takes effect here.
    m_icon->SetRect(m_iconRect.left, m_iconRect.top, m_iconRect.right, m_iconRect.bottom);
    m_icon->SetAutoHeight(TRUE);
    m_icon->SetMargin(0, 0, 0, 0);
    m_icon->AddEventObserver(CXButton::kClickEvent, &m_iconObserver);
    m_label = new CXStatic;
    m_label->AddRef();
    AppendFrame(m_label);
    m_label->SetDockType(XDOCK_FILL);
    m_label->SetMargin(5, 0, 0, 0);
    return S_OK;
}

HRESULT CXCheckBox::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    // The images go into the box's slots only once it has its icon.
    if (m_icon) {
        static const char* const kCheck[3] = {"CheckNormal", "CheckOn", "CheckDown"};
        static const char* const kUncheck[3] = {"UnCheckNormal", "UnCheckOn", "UnCheckDown"};
        static const char* const kUnknown[3] = {"UnKnownNormal", "UnKnownOn", "UnKnownDown"};
        bool changed = false;
        for (int i = 0; i < 3; ++i) {
            if (const XAttrValue* v = a.Find(kCheck[i])) {
                CXDraw* image = QueryDrawable(v->Object());
                // Hold takes its own reference, so the queried one is released right after. An
                // object that is no drawable gives null here and empties the slot.
                Hold(&m_checkImages[i], image);
                DrawableRelease(image);
                // Only a new image of the set now showing has to reach the button at once. With
                // m_checked 0, a new CheckOn image is just stored and is copied when the box is
                // next checked.
                changed = changed || m_checked;
            }
        }
        for (int i = 0; i < 3; ++i) {
            if (const XAttrValue* v = a.Find(kUncheck[i])) {
                CXDraw* image = QueryDrawable(v->Object());
                Hold(&m_uncheckImages[i], image);
                DrawableRelease(image);
                changed = changed || !m_checked;
            }
        }
        for (int i = 0; i < 3; ++i) {
            if (const XAttrValue* v = a.Find(kUnknown[i])) {
                CXDraw* image = QueryDrawable(v->Object());
                Hold(&m_unknownImages[i], image);
                DrawableRelease(image);
            }
        }
        if (changed) UpdateImages();
    }
    bool flag;
    if (a.GetBool("Check", &flag)) SetCheck(flag ? 1 : 0);
    if (a.GetBool("Radio", &flag)) m_radio = flag;
    std::wstring text;
    if (a.GetText("Text", &text)) SetText(text);
    COLORREF color;
    // Text and TextColor are not remembered by the box; they take effect only once the label
    // exists.
    if (a.GetColor("TextColor", &color) && m_label) m_label->SetTextColor(color);
    RECT rc;
    if (a.GetRect("IconRect", &rc)) {
        m_iconRect = rc;
        if (m_icon) m_icon->SetRect(rc.left, rc.top, rc.right, rc.bottom);
    }
    return CXFrame::SetAttribute(attributes);
}

// Setting the current state again neither repaints nor posts an event. The radio flag is not
// consulted, so SetCheck(0) can clear a radio box, which Toggle does not do.
void CXCheckBox::SetCheck(int state) {
    if (state == m_checked) return;
    m_checked = state;
    UpdateImages();
    PostAsyncEvent(kStateChangedEvent);
}

void CXCheckBox::Toggle() {
    if (m_radio) {
        // A radio box can be switched on here but not off, so a click on one already set ends
        // without an event.
        if (m_checked) return;
        m_checked = 1;
    } else {
        m_checked = m_checked ? 0 : 1;
    }
    UpdateImages();
    PostAsyncEvent(kStateChangedEvent);
}

void CXCheckBox::UpdateImages() {
    if (m_icon) {
        // Any nonzero state shows the checked images. The index 0 to 2 matches the button's
        // kNormal, kOn and kDown; its kPushed background is left alone.
        CXDraw* const* images = m_checked ? m_checkImages : m_uncheckImages;
        for (int state = 0; state < 3; ++state) m_icon->SetStateBackground(state, images[state]);
    }
    Invalidate();
}

void CXCheckBox::SetText(const std::wstring& text) {
    if (m_label) m_label->SetText(text);
}

int CXCheckBox::OnIconClicked(int, CXFrame*, int) {
    return 0;  // the box toggles on the button's release instead
}

// Reads the cursor's current position instead of the message's coordinates, and compares it with
// the box's rectangle in screen coordinates. PtInRect counts the left and top edges as inside, the
// right and bottom ones as outside.
bool CXCheckBox::CursorInside() {
    POINT pt = {0, 0};
    GetCursorPos(&pt);
    const RECT screen = GetScreenRect();
    return PtInRect(&screen, pt) != FALSE;
}

void CXCheckBox::SetIconState(int state) {
    if (m_icon) m_icon->SetState(state);
}

int CXCheckBox::OnMessage(CXFrame*, UINT msg, WPARAM, LPARAM, BOOL*) {
    switch (msg) {
        case WM_LBUTTONDOWN:
            SetIconState(CXButton::kDown);
            break;
        case WM_LBUTTONUP:
            // Dragging off the box before letting go cancels the click: the icon returns to normal
            // and the state stays.
            if (CursorInside()) {
                SetIconState(CXButton::kOn);
                Toggle();
            } else {
                SetIconState(CXButton::kNormal);
            }
            break;
        case XWM_MOUSEENTER:
        case XWM_MOUSELEAVE:
            // The position decides, not the message, so a leave that arrives while the cursor is
            // still over the box keeps the icon in its on state.
            SetIconState(CursorInside() ? CXButton::kOn : CXButton::kNormal);
            break;
        default:
            break;
    }
    return 0;
}
