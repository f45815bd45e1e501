#include "controls/XButton.h"

#include "draw/XDraw.h"
#include "frame/DrawableAccess.h"
#include "text/XText.h"
#include "window/XWindow.h"

RECT PlaceDockedBox(int dockType, int W, int H, const RECT& m, int w, int h) {
    const int centreX = m.left + (W - m.right - w - m.left) / 2;
    const int centreY = m.top + (H - m.bottom - h - m.top) / 2;
    const int leftX = m.left, rightX = W - m.right - w;
    const int topY = m.top, bottomY = H - m.bottom - h;
    int x = centreX, y = centreY;
    switch (dockType) {
        case 0:
            x = leftX;
            break;
        case 1:
            y = topY;
            break;
        case 2:
            x = rightX;
            break;
        case 3:
            y = bottomY;
            break;
        case 6:
            x = leftX;
            y = topY;
            break;
        case 7:
            x = rightX;
            y = topY;
            break;
        case 8:
            x = leftX;
            y = bottomY;
            break;
        case 9:
            x = rightX;
            y = bottomY;
            break;
        default:
            break;  // -1, 4, 5 and anything unknown: centred
    }
    return RECT{x, y, x + w, y + h};
}

CXButton::CXButton() {
    m_text = new CXText;
    m_text->AddRef();
    m_text->SetFormat(kTextFormat);
}

CXButton::~CXButton() {
    for (int i = 0; i < 4; ++i) {
        Replace(&m_bkg[i], nullptr);
        Replace(&m_bkg2[i], nullptr);
        Replace(&m_icon[i], nullptr);
        Replace(&m_icon2[i], nullptr);
    }
    if (m_text) m_text->Release();
}

void CXButton::Replace(CXDraw** slot, CXDraw* drawable) {
    DrawableAddRef(drawable);
    CXDraw* old = *slot;
    *slot = drawable;
    DrawableRelease(old);
}

namespace {

// A drawable key present without a drawable object clears the slot.
void SetDrawableSlot(CXDraw** slot, const XAttrValue& value) {
    CXDraw* drawable = QueryDrawable(value.Object());
    DrawableAddRef(drawable);
    CXDraw* old = *slot;
    *slot = drawable;
    DrawableRelease(old);
    DrawableRelease(drawable);  // the query's reference
}

// "TextAlign" 0..8 to a dock type; -2 for values that change nothing.
int DockTypeOfTextAlign(int align) {
    static const int kDock[] = {-1, 0, 1, 2, 3, 6, 7, 8, 9};
    if (align < 0 || align > 8) return -2;
    return kDock[align];
}

}  // namespace

HRESULT CXButton::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    // Slots are normal, on, down, pushed.
    static const char* const kBkg[4] = {"BkgNormal", "BkgOn", "BkgDown", "BkgPushed"};
    static const char* const kBkg2[4] = {"BkgNormal2", "BkgOn2", "BkgDown2", "BkgPushed2"};
    static const int kBkgOrder[4] = {0, 1, 3, 2};  // applied: normal, on, pushed, down
    for (int i : kBkgOrder)
        if (const XAttrValue* v = a.Find(kBkg[i])) SetDrawableSlot(&m_bkg[i], *v);
    for (int i : kBkgOrder)
        if (const XAttrValue* v = a.Find(kBkg2[i])) SetDrawableSlot(&m_bkg2[i], *v);
    if (const XAttrValue* v = a.Find("Icon")) {
        CXDraw* icon = QueryDrawable(v->Object());
        SetIcon(icon);
        DrawableRelease(icon);
    }
    static const char* const kIco[3] = {"IcoNormal", "IcoOn", "IcoDown"};
    static const char* const kIco2[3] = {"IcoNormal2", "IcoOn2", "IcoDown2"};
    for (int i = 0; i < 3; ++i)
        if (const XAttrValue* v = a.Find(kIco[i])) SetDrawableSlot(&m_icon[i], *v);
    if (const XAttrValue* v = a.Find("Icon2"))
        for (int i = 0; i < 4; ++i) SetDrawableSlot(&m_icon2[i], *v);
    for (int i = 0; i < 3; ++i)
        if (const XAttrValue* v = a.Find(kIco2[i])) SetDrawableSlot(&m_icon2[i], *v);

    std::wstring text;
    if (a.GetText("Text", &text)) SetText(text);
    static const char* const kText[4] = {"TextNormal", "TextOn", "TextDown", "TextPushed"};
    for (int i = 0; i < 4; ++i) {
        if (a.GetText(kText[i], &text)) {
            m_texts[i] = text;
            RequestRelayout();
        }
    }
    a.GetText("Text2", &m_text2);
    if (const XAttrValue* v = a.Find("TextFont")) {
        CXText* font = QueryElement<CXText>(v->Object());
        SetTextFont(font);
        if (font) font->Release();
    }
    COLORREF color;
    if (a.GetColor("TextColor", &color))
        for (COLORREF& c : m_textColor) c = color;
    static const char* const kColor[4] = {"TextColorNormal", "TextColorOn", "TextColorDown",
                                          "TextColorPushed"};
    for (int i = 0; i < 4; ++i) a.GetColor(kColor[i], &m_textColor[i]);
    a.GetColor("TextColor2", &m_textColor2);
    int x, y;
    if (a.GetPair("TextOffset", &x, &y)) {
        m_textMargin.left = x;
        m_textMargin.top = y;
    }
    RECT rc;
    if (a.GetRect("IconRect", &rc)) {
        m_iconMargin = RECT{rc.left, rc.top, 0, 0};
        m_iconDock = 6;
    }
    bool flag;
    if (a.GetBool("HandleCursor", &flag)) SetCursorType(flag ? 1 : 0);
    if (m_text) {
        if (a.GetBool("TextSurportAlpha", &flag)) m_text->SetSupportAlpha(flag);
        if (a.GetBool("TextFixAlpha", &flag)) m_text->SetFixAlpha(flag);
        if (a.GetBool("TextShadow", &flag)) m_text->SetShadow(flag);
    }
    CXFont* font = m_text ? m_text->GetFont() : nullptr;
    int value;
    if (a.GetBool("Bold", &flag) && font) font->SetBold(flag);
    if (a.GetInt("TextSize", &value) && font) font->SetHeight(value);
    if (a.GetInt("TextAlign", &value)) {
        const int dock = DockTypeOfTextAlign(value);
        if (dock != -2) m_textDock = dock;
    }
    if (a.GetRect("TextMargin", &rc)) m_textMargin = rc;
    if (a.GetRect("IconMargin", &rc)) m_iconMargin = rc;
    a.GetInt("TextDockType", &m_textDock);
    a.GetInt("IconDockType", &m_iconDock);
    return CXFrame::SetAttribute(attributes);
}

HRESULT CXButton::SetState(int state) {
    if (state != m_state) {
        m_state = state;
        RequestRelayout();
    }
    return S_OK;
}

HRESULT CXButton::SetText(const std::wstring& text) {
    for (std::wstring& t : m_texts) t = text;
    RequestRelayout();
    return S_OK;
}

HRESULT CXButton::SetIcon(CXDraw* image) {
    for (CXDraw*& icon : m_icon) Replace(&icon, image);
    Invalidate();
    return S_OK;
}

void CXButton::SetTextFont(CXText* text) {
    if (!text || text == m_text) return;
    text->AddRef();
    if (m_text) m_text->Release();
    m_text = text;
}

void CXButton::SetEnabled(BOOL enabled) {
    CXFrame::SetEnabled(enabled);
    SetState(kNormal);
}

void CXButton::SetIconPlacement(int dockType, const RECT& margins) {
    m_iconDock = dockType;
    m_iconMargin = margins;
    RequestRelayout();
}

std::wstring CXButton::GetStateText(int state) const {
    return ValidState(state) ? m_texts[state] : std::wstring();
}

COLORREF CXButton::GetTextColor(int state) const {
    return ValidState(state) ? m_textColor[state] : 0;
}

void CXButton::SetStateTextColor(int state, COLORREF color) {
    if (!ValidState(state)) return;
    m_textColor[state] = color;
    Invalidate();
}

void CXButton::SetTextColors(COLORREF color) {
    for (COLORREF& c : m_textColor) c = color;
    Invalidate();
}

CXDraw* CXButton::GetStateBackground(int state) const {
    return ValidState(state) ? m_bkg[state] : nullptr;
}

void CXButton::SetStateBackground(int state, CXDraw* drawable) {
    if (!ValidState(state)) return;
    Replace(&m_bkg[state], drawable);
    Invalidate();
}

CXDraw* CXButton::GetStateIcon(int state) const {
    return ValidState(state) ? m_icon[state] : nullptr;
}

HRESULT CXButton::Layout() {
    CXFrame::Layout();
    const int W = GetWidth(), H = GetHeight();
    if (m_text) {
        // A state outside the four is laid out and drawn as normal.
        m_text->SetText(m_texts[ValidState(m_state) ? m_state : kNormal].c_str());
        int w = 0, h = 0;
        m_text->MeasureText(&w, &h);
        m_textRect = PlaceDockedBox(m_textDock, W, H, m_textMargin, w, h);
    }
    if (m_icon[kNormal]) {
        int w = 0, h = 0;
        m_icon[kNormal]->GetSize(&w, &h);
        m_iconRect = PlaceDockedBox(m_iconDock, W, H, m_iconMargin, w, h);
    }
    return S_OK;
}

int CXButton::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    const int self = static_cast<int>(reinterpret_cast<INT_PTR>(this));
    switch (msg) {
        case XWM_CLICK:
        case XWM_RCLICK:
            if (handled) *handled = TRUE;
            FireEvent(msg == XWM_CLICK ? kClickEvent : kRightClickEvent, self);
            return 0;
        case WM_LBUTTONDOWN:
            if (handled) *handled = TRUE;
            if (m_state != kPushed) SetState(kDown);
            return 0;
        case WM_LBUTTONUP:
            if (handled) *handled = TRUE;
            if (m_state != kPushed) {
                POINT pt = {0, 0};
                GetCursorPos(&pt);
                const RECT screen = GetScreenRect();
                SetState(PtInRect(&screen, pt) ? kOn : kNormal);
            }
            return 0;
        case XWM_MOUSEENTER:
            if (m_state != kPushed) SetState(kOn);
            FireEvent(kEnterEvent, self);
            break;
        case XWM_MOUSELEAVE:
            if (m_state != kPushed) SetState(kNormal);
            FireEvent(kLeaveEvent, self);
            break;
        default:
            break;
    }
    if (handled) *handled = FALSE;
    return CXFrame::OnMessage(sender, msg, wParam, lParam, handled);
}

HRESULT CXButton::Paint(HDC hdc, int l, int t, int r, int b) {
    // A state set from outside the four is drawn as normal.
    const int state = ValidState(m_state) ? m_state : kNormal;
    CXDraw* bkg = m_bkg[state];
    CXDraw* icon = m_icon[state];
    if (state == kPushed) {
        if (!bkg) bkg = m_bkg[kDown];
        if (!icon) icon = m_icon[kDown];
    }
    if (bkg) bkg->Draw(hdc, l, t, r, b);
    if (m_drawIcon && icon)
        icon->Draw(hdc, l + m_iconRect.left, t + m_iconRect.top, l + m_iconRect.right,
                   t + m_iconRect.bottom);
    if (m_drawText && m_text) {
        m_text->SetText(m_texts[state].c_str());
        m_text->SetColor(m_textColor[state]);
        m_text->Draw(hdc, l + m_textRect.left, t + m_textRect.top, l + m_textRect.right,
                     t + m_textRect.bottom);
    }
    return S_OK;
}

HRESULT CXTabItem::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    bool flag;
    if (attributes->GetBool("Select", &flag)) SetSelected(flag);
    return CXButton::SetAttribute(attributes);
}

HRESULT CXTabItem::Paint(HDC hdc, int left, int top, int right, int bottom) {
    return CXButton::Paint(hdc, left, top, right, bottom);
}

void CXTabItem::SetSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    if (selected) {
        SetState(kPushed);
    } else {
        POINT pt = {0, 0};
        GetCursorPos(&pt);
        const RECT screen = GetScreenRect();
        SetState(PtInRect(&screen, pt) ? kOn : kNormal);
    }
    Invalidate();
}
