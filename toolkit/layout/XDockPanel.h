// CXDockPanel: the general layout container. Visible children are placed in
// list order against the edges of the space still free, or at the panel's
// corners and centre, by their dock type, margins, margin type and
// automatic-size flags.
#pragma once
#include "frame/XFrame.h"

enum XDockType {
    XDOCK_LEFT = 0,
    XDOCK_TOP = 1,
    XDOCK_RIGHT = 2,
    XDOCK_BOTTOM = 3,
    XDOCK_FILL = 4,
    XDOCK_CENTER = 5,
    XDOCK_TOPLEFT = 6,
    XDOCK_TOPRIGHT = 7,
    XDOCK_BOTTOMLEFT = 8,
    XDOCK_BOTTOMRIGHT = 9,
    XDOCK_TOPSTRIP = 10,
};

class CXDockPanel : public CXFrame {
public:
    // {E1E3A3FA-0354-4214-B465-F05150D3E71C}
    static constexpr GUID ClassId = {
        0xE1E3A3FA, 0x0354, 0x4214, {0xB4, 0x65, 0xF0, 0x51, 0x50, 0xD3, 0xE7, 0x1C}};

    QL_ELEMENT_QUERY(CXDockPanel, CXFrame)
    HRESULT Layout() override;

protected:
    // Places the visible children; the free area starts as the whole panel.
    void DockChildren();
};

// A dock panel that fires 4101 for a click and 4102 for a right-button
// release on its own empty area (not on a child).
class CXDockPanelEx : public CXDockPanel {
public:
    // {E0A21C7F-85A7-4912-B7E8-60DCB5BE1541}
    static constexpr GUID ClassId = {
        0xE0A21C7F, 0x85A7, 0x4912, {0xB7, 0xE8, 0x60, 0xDC, 0xB5, 0xBE, 0x15, 0x41}};
    static const int kClickEvent = 4101;
    static const int kRightButtonUpEvent = 4102;

    QL_ELEMENT_QUERY(CXDockPanelEx, CXDockPanel)
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
};
