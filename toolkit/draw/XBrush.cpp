/*
 * Fills a rectangle with a GDI brush that the object owns and deletes.
 */
#include "draw/XBrush.h"

CXBrush::~CXBrush() {
    if (m_brush) DeleteObject(m_brush);
}

HRESULT CXBrush::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    attributes->GetColor("Color", &m_color);
    return CXDraw::SetAttribute(attributes);
}

HRESULT CXBrush::Draw(HDC hdc, int left, int top, int right, int bottom) {
    if (!m_brush) m_brush = CreateSolidBrush(m_color);
    RECT rc = {left, top, right, bottom};
    // A null context or a failed brush paints nothing and still returns S_OK; the next draw tries
    // again to create a missing brush.
    if (hdc && m_brush) FillRect(hdc, &rc, m_brush);
    return S_OK;
}
