/*
 * Paints a bar in layers: the frame, the fore image cut to the position, then an optional caption.
 * The image, the text drawable and the percentage static are each held by a counted reference that
 * HoldElement swaps. The caption string is kept apart from the drawable, so either may be set
 * first.
 */
#include "controls/XProgressCtrlEx.h"

#include "controls/XProgressCtrl.h"
#include "draw/ZenpaImage.h"
#include "statictext/XStatic.h"
#include "text/XText.h"

namespace {

// Adds the new reference before releasing the old, so handing in the element already held is
// harmless. A null element empties the slot, as the destructor does.
template <class T>
void HoldElement(T** slot, T* element) {
    if (element) element->AddRef();
    T* old = *slot;
    *slot = element;
    if (old) old->Release();
}

}  // namespace

CXProgressCtrlEx::~CXProgressCtrlEx() {
    HoldElement(&m_fore, static_cast<CZenpaImage*>(nullptr));
    HoldElement(&m_text, static_cast<CXText*>(nullptr));
    HoldElement(&m_percent, static_cast<CXStatic*>(nullptr));
}

HRESULT CXProgressCtrlEx::SetPos(float position, CXStatic* percent) {
    m_pos = ClampProgress(position);
    // Once given, a static stays held until another replaces it or the bar is destroyed, so later
    // calls may pass null.
    if (percent && percent != m_percent) HoldElement(&m_percent, percent);
    if (m_percent) m_percent->SetText(FormatProgressPercent(m_pos));
    RequestRelayout();
    return S_OK;
}

void CXProgressCtrlEx::SetForeImage(CZenpaImage* image) {
    HoldElement(&m_fore, image);
}

void CXProgressCtrlEx::SetTextDraw(CXText* text) {
    HoldElement(&m_text, text);
    // Without a caption the drawable keeps the text it came with.
    if (m_text && !m_caption.empty()) m_text->SetText(m_caption.c_str());
}

// The caption is stored even with no text drawable installed; SetTextDraw applies it later.
void CXProgressCtrlEx::SetText(const std::wstring& caption) {
    m_caption = caption;
    if (m_text) m_text->SetText(m_caption.c_str());
}

// Does nothing by default. Paint ignores the result and calls this even when no image is set or
// the filled width is 0.
HRESULT CXProgressCtrlEx::PrepareForeImage(int, int, int, int) {
    return S_OK;
}

HRESULT CXProgressCtrlEx::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    if (const XAttrValue* v = a.Find("ProgressImage")) {
        // An object that is no image leaves the bar as it was.
        if (CZenpaImage* image = QueryElement<CZenpaImage>(v->Object())) {
            // SetForeImage takes its own reference, so the queried one is given back.
            SetForeImage(image);
            image->Release();
        }
    }
    // Font and colour go straight to the installed drawable and are not stored, so one installed
    // later keeps its own.
    if (m_text) {
        if (const XAttrValue* v = a.Find("Font")) {
            CXFont* font = QueryElement<CXFont>(v->Object());
            if (font) {
                m_text->SetFont(font);
                font->Release();
            }
        }
        COLORREF color;
        if (a.GetColor("TextColor", &color)) m_text->SetColor(color);
    }
    return CXFrame::SetAttribute(attributes);
}

HRESULT CXProgressCtrlEx::Paint(HDC hdc, int left, int top, int right, int bottom) {
    CXFrame::Paint(hdc, left, top, right, bottom);
    const int filled = ProgressFilledWidth(right - left, m_pos);
    // The hook gets the whole bar's rectangle, not the filled part, and runs before m_fore is
    // read, so an image it swaps in is the one drawn.
    PrepareForeImage(left, top, right, bottom);
    if (m_fore && filled != 0) m_fore->Draw(hdc, left, top, left + filled, bottom);
    if (m_text && m_drawText) m_text->Draw(hdc, left, top, right, bottom);
    return S_OK;
}
