/*
 * Applies a parsed attribute map to a frame. An attribute that is present goes to its setter or
 * straight into its field, and an absent one leaves the current value, so a map may describe just
 * a few properties. Drawables arrive as objects and are asked for their interface first. The base
 * class takes its own attributes last.
 */
#include "frame/DrawableAccess.h"
#include "frame/XFrame.h"

namespace {

// The object of a drawable attribute asked for its drawable interface; a
// text-only value, or an object that is no drawable, gives null.
CXDraw* DrawableOf(const XAttrValue& value) {
    // The result carries a reference that the caller must release.
    return QueryDrawable(value.Object());
}

}  // namespace

HRESULT CXFrame::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    // Presence alone decides here: a Background that is no drawable passes null to SetBackground
    // instead of being skipped.
    if (const XAttrValue* v = a.Find("Background")) {
        CXDraw* drawable = DrawableOf(*v);
        SetBackground(drawable);
        // Gives back the reference added by the query; null is accepted.
        DrawableRelease(drawable);
    }
    if (const XAttrValue* v = a.Find("Background2")) {
        CXDraw* drawable = DrawableOf(*v);
        SetBackground2(drawable);
        DrawableRelease(drawable);
    }
    // This and the later locals stay uninitialised and are read only after a getter reports
    // success.
    RECT rc;
    if (a.GetRect("Rect", &rc)) SetRect(rc.left, rc.top, rc.right, rc.bottom);
    // For Margin and Border the four fields are amounts per side, not coordinates.
    if (a.GetRect("Margin", &rc)) SetMargin(rc.left, rc.top, rc.right, rc.bottom);
    if (a.GetRect("Border", &rc)) SetBorderWidths(rc.left, rc.top, rc.right, rc.bottom);
    bool flag;
    if (a.GetBool("Visible", &flag)) SetVisible(flag);
    if (a.GetBool("EnableDrag", &flag)) SetEnableDrag(flag);
    if (a.GetBool("AutoHeight", &flag)) m_autoHeight = flag;
    if (a.GetBool("AutoWidth", &flag)) m_autoWidth = flag;
    if (a.GetBool("SensitiveChildSize", &flag)) m_sensitiveChildSize = flag;
    int value;
    if (a.GetInt("NCHittest", &value)) m_ncHitValue = value;
    if (a.GetInt("MarginType", &value)) m_marginType = value;
    if (a.GetInt("DockType", &value)) m_dockType = value;
    if (a.GetInt("CursorType", &value)) m_cursorType = value;
    int width, height;
    if (a.GetPair("MinSize", &width, &height)) SetMinSize(width, height);
    std::wstring text;
    if (a.GetText("ToolTip", &text)) SetToolTip(text);
    if (a.GetInt("Alpha", &value)) SetAlpha(value);
    if (a.GetBool("Enable", &flag)) SetEnabled(flag);
    COLORREF color;
    if (a.GetColor("BorderClr", &color)) m_borderColor = color;
    if (a.GetInt("Data", &value)) m_data = value;
    return CXElement::SetAttribute(attributes);
}
