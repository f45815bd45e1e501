/*
 * Joins a button, an icon frame and a label into one check box and keeps six images, three for
 * each check state. SetParent must come before the images are set, because SetImage ignores them
 * until the button exists. Mouse messages change the button's look, and a release inside the box
 * goes through Toggle, which updates the state with SetCheck and then fires the event. SetCheck on
 * its own stays silent, so code and skin attributes can set the state without looking like a
 * click.
 */
#include "XAppCheckBox.h"

#include "controls/XButton.h"
#include "draw/XDraw.h"
#include "frame/DrawableAccess.h"
#include "statictext/XStatic.h"
#include "text/XText.h"
#include "window/XWindow.h"

namespace {

// The new drawable is referenced before the old one is released, so storing the one already held
// cannot drop its last reference. A null drawable empties the slot, as the destructor does.
void Hold(CXDraw** slot, CXDraw* drawable) {
    DrawableAddRef(drawable);
    CXDraw* old = *slot;
    *slot = drawable;
    DrawableRelease(old);
}

const char* const kImageKeys[CXAppCheckBox::kImageCount] = {
    "CheckNormal", "CheckOn", "CheckDown", "UnCheckNormal", "UnCheckOn", "UnCheckDown"};

}  // namespace

CXAppCheckBox::~CXAppCheckBox() {
    for (CXDraw*& image : m_images) Hold(&image, nullptr);
    if (m_button) m_button->Release();
    if (m_icon) m_icon->Release();
    if (m_label) m_label->Release();
}

HRESULT CXAppCheckBox::SetParent(CXElement* parent) {
    CXDockPanel::SetParent(parent);
    if (m_button) return S_OK;  // the parts are made once

    m_button = new CXButton;
    m_button->AddRef();
    AppendFrame(m_button);
    m_button->SetDockType(XDOCK_LEFT);
    m_button->SetRect(0, 0, 18, 18);
    m_button->SetMargin(0, 0, 0, 0);
    m_button->SetAutoHeight(TRUE);

    m_icon = new CXFrame;
    m_icon->AddRef();
    AppendFrame(m_icon);
    m_icon->SetDockType(XDOCK_LEFT);
    m_icon->SetRect(0, 0, 16, 16);
    m_icon->SetMargin(5, 2, 0, 0);
    m_icon->SetAutoHeight(TRUE);

    m_label = new CXStatic;
    m_label->AddRef();
    AppendFrame(m_label);
    m_label->SetDockType(XDOCK_LEFT);
    m_label->SetRect(0, 0, 160, 0);
    if (CXText* text = m_label->GetTextDrawable()) text->SetFormat(CXStatic::kTextFormat);
    m_label->SetMargin(5, 0, 0, 0);
    m_label->SetNormalColor(RGB(255, 255, 255));
    return S_OK;
}

CXDraw* CXAppCheckBox::GetImage(int image) const {
    return image >= 0 && image < kImageCount ? m_images[image] : nullptr;
}

void CXAppCheckBox::SetImage(int image, CXDraw* drawable) {
    if (!m_button || image < 0 || image >= kImageCount) return;
    Hold(&m_images[image], drawable);
    // Images 0 to 2 belong to the checked state and 3 to 5 to the unchecked one. The button gets
    // the image at once only if its group is showing: kUnCheckOn is 4, so it goes to button state
    // 4 % 3 = 1 while the box is clear, and otherwise waits in m_images for SetCheck.
    const bool checkedImage = image < kUnCheckNormal;
    if (checkedImage == (m_checked != 0))
        m_button->SetStateBackground(image % 3, drawable);  // normal, on, down
}

void CXAppCheckBox::SetCheck(int state) {
    // Non-zero values count as 1, so the comparison below also catches, say, 2 on a box already
    // ticked.
    state = state ? 1 : 0;
    if (state == m_checked) return;
    m_checked = state;
    if (m_button) {
        // The button has a single set of three backgrounds, so a change of check state replaces
        // all of them.
        CXDraw* const* triple = m_checked ? &m_images[kCheckNormal] : &m_images[kUnCheckNormal];
        for (int i = 0; i < 3; ++i) m_button->SetStateBackground(i, triple[i]);
    }
    if (CXWindow* host = GetHostWindow()) {
        const RECT rc = GetAbsRect();
        host->Invalidate(rc.left, rc.top, rc.right, rc.bottom);
    }
}

void CXAppCheckBox::Toggle() {
    if (!m_radio && m_checked) return;  // only "Radio" lets a click clear it
    // The state changes before the event fires, so an observer that calls GetCheck reads the new
    // value.
    SetCheck(m_checked ? 0 : 1);
    FireEvent(kCheckChangedEvent, 0);
}

void CXAppCheckBox::SetText(const std::wstring& text) {
    if (m_label) m_label->SetText(text);
}

void CXAppCheckBox::SetButtonState(int state) {
    if (m_button) m_button->SetState(state);
}

int CXAppCheckBox::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                             BOOL* handled) {
    switch (msg) {
        case XWM_MOUSEENTER:
            SetButtonState(CXButton::kOn);
            break;
        case XWM_MOUSELEAVE:
            SetButtonState(CXButton::kNormal);
            break;
        case WM_LBUTTONDOWN:
            SetButtonState(CXButton::kDown);
            if (handled) *handled = TRUE;
            return 0;
        case WM_LBUTTONUP: {
            POINT pt = {0, 0};
            ::GetCursorPos(&pt);
            // The button may have been pressed here and released elsewhere, so the cursor is
            // tested against the box again; a release outside restores the normal look and leaves
            // the check state alone.
            const RECT screen = GetScreenRect();
            if (::PtInRect(&screen, pt)) {
                SetButtonState(CXButton::kOn);
                Toggle();
            } else {
                SetButtonState(CXButton::kNormal);
            }
            if (handled) *handled = TRUE;
            return 0;
        }
        default:
            break;
    }
    return CXDockPanel::OnMessage(sender, msg, wParam, lParam, handled);
}

HRESULT CXAppCheckBox::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    for (int i = 0; i < kImageCount; ++i) {
        if (const XAttrValue* v = a.Find(kImageKeys[i])) {
            CXDraw* image = QueryDrawable(v->Object());
            // SetImage takes its own reference, so the one from QueryDrawable is given back right
            // after.
            SetImage(i, image);
            DrawableRelease(image);
        }
    }
    std::wstring text;
    // Text other than "true" clears the box, while a missing attribute leaves the state as it was.
    if (a.GetText("Check", &text)) SetCheck(text == L"true" ? 1 : 0);
    if (a.GetText("Radio", &text)) SetRadio(text == L"true");
    if (a.GetText("Text", &text)) SetText(text);
    return CXDockPanel::SetAttribute(attributes);
}
