/*
 * Builds one button out of two child buttons and turns their clicks into two events of its own.
 * The parts exist from construction, so attributes can style them before the button has a parent;
 * SetParent then docks them and starts observing their clicks. A single observer serves both
 * parts, and the sender tells which was clicked.
 */
#include "droplist/XArrowButton.h"

#include "controls/XButton.h"
#include "frame/DrawableAccess.h"
#include "text/XText.h"

namespace {

// A drawable key present without a drawable object clears the state.
void SetStateBackgroundFrom(CXButton* part, int state, const XAttrValue& value) {
    CXDraw* drawable = QueryDrawable(value.Object());
    part->SetStateBackground(state, drawable);
    DrawableRelease(drawable);  // the query's reference
}

}  // namespace

CXArrowButton::CXArrowButton() {
    m_left = new CXButton();
    // The button keeps its own reference to each part, so the pointers stay valid until the
    // destructor releases them, whether or not the parts are attached.
    m_left->AddRef();
    m_right = new CXButton();
    m_right->AddRef();
    m_right->SetRect(0, 0, m_rightWidth, 0);
    m_partObserver.Bind(this, &CXArrowButton::OnPartClicked);
}

CXArrowButton::~CXArrowButton() {
    // The parts may outlive the button; none may keep calling into it.
    m_left->RemoveEventObserver(CXButton::kClickEvent, &m_partObserver);
    m_right->RemoveEventObserver(CXButton::kClickEvent, &m_partObserver);
    m_left->Release();
    m_right->Release();
}

HRESULT CXArrowButton::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    static const char* const kLeft[3] = {"LeftBkgNormal", "LeftBkgOn", "LeftBkgDown"};
    static const char* const kRight[3] = {"RightBkgNormal", "RightBkgOn", "RightBkgDown"};
    // The position in the key table is the state number: 0 normal, 1 on, 2 down. An absent key
    // leaves that state's background alone.
    for (int state = 0; state < 3; ++state)
        if (const XAttrValue* v = a.Find(kLeft[state])) SetStateBackgroundFrom(m_left, state, *v);
    for (int state = 0; state < 3; ++state)
        if (const XAttrValue* v = a.Find(kRight[state])) SetStateBackgroundFrom(m_right, state, *v);
    std::wstring text;
    if (a.GetText("LeftText", &text)) m_left->SetText(text);
    COLORREF color;
    if (a.GetColor("LeftTextClr", &color)) m_left->SetTextColors(color);
    int width;
    if (a.GetInt("RightWidth", &width)) SetRightWidth(width);
    // The shadow keys act on the left part's text object and are skipped without one.
    CXText* label = m_left->GetTextFont();
    bool flag;
    if (a.GetBool("TextShadow", &flag) && label) label->SetShadow(flag);
    if (a.GetColor("ShadowClr", &color) && label) label->SetShadowColors(label->GetColor(), color);
    return CXFrame::SetAttribute(attributes);
}

void CXArrowButton::SetRightWidth(int width) {
    m_rightWidth = width;
    // Only the width matters here; the new layout is requested so that the left part can take up
    // the difference.
    m_right->SetRect(0, 0, width, 0);
    RequestRelayout();
}

HRESULT CXArrowButton::SetParent(CXElement* parent) {
    const HRESULT hr = CXDockPanel::SetParent(parent);
    // The right part is appended before the left one, which fills what remains.
    m_right->SetDockType(XDOCK_RIGHT);
    m_right->SetRect(0, 0, m_rightWidth, 0);
    AppendFrame(m_right);  // refused when the part is attached already
    m_left->SetDockType(XDOCK_FILL);
    AppendFrame(m_left);
    m_right->AddEventObserver(CXButton::kClickEvent, &m_partObserver);
    m_left->AddEventObserver(CXButton::kClickEvent, &m_partObserver);
    return hr;
}

int CXArrowButton::OnPartClicked(int id, CXFrame* sender, int) {
    if (id != CXButton::kClickEvent) return 0;
    // Compares the sender with the parts, so a click from elsewhere fires nothing.
    if (sender == m_left)
        FireEvent(kLeftClickEvent, 0);
    else if (sender == m_right)
        FireEvent(kRightClickEvent, 0);
    return 0;
}
