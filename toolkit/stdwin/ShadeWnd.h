// CShadeWnd: a layered window that can paint a shadow image around its
// content. With a shadow drawable, each rendering clears the ring outside
// the shadow insets, so that only the shadow shows there, and blends the
// shadow over the whole window; without one it renders as CLayerdWindow.
// Its root frame follows the client rectangle at every WM_SIZE.
#pragma once
#include "WlComPtr.h"
#include "draw/XDraw.h"
#include "window/LayerdWindow.h"

class CShadeWnd : public CLayerdWindow {
public:
    // {51E2F4A9-D211-47E2-AAE8-D47FE17841D2}
    static constexpr GUID ClassId = {
        0x51E2F4A9, 0xD211, 0x47E2, {0xAA, 0xE8, 0xD4, 0x7F, 0xE1, 0x78, 0x41, 0xD2}};

    QL_ELEMENT_QUERY(CShadeWnd, CLayerdWindow)
    // E_FAIL without window or root frame, or when a DC or bitmap cannot
    // be made.
    HRESULT UpdateLayered() override;

    // The shadow image and how far it reaches in from each edge; a null
    // drawable turns the shadow off. No skin key sets them.
    void SetShadow(CXDraw* drawable, int left, int top, int right, int bottom);
    CXDraw* GetShadow() const { return m_shadow; }  // no added reference
    RECT GetShadowInsets() const { return m_insets; }

    BEGIN_MSG_MAP(CShadeWnd)
    MESSAGE_HANDLER(WM_SIZE, OnSizeShade)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    HRESULT RenderWithShadow();
    LRESULT OnSizeShade(UINT, WPARAM, LPARAM, BOOL&);

    RECT m_insets = {0, 0, 0, 0};
    wl::CComPtr<CXDraw> m_shadow;
};
