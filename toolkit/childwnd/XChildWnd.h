// CXChildWnd: a frame that owns a real child window (an edit or hotkey
// field, a browser) and keeps it at the frame's rectangle inside the host
// window, less four gaps. The window is made by the first layout and lives
// until the frame is detached.
#pragma once
#include "frame/XFrame.h"

class CXChildWnd : public CXFrame {
public:
    // {41A1C04D-456E-441E-98C8-1F93260E7184}
    static constexpr GUID ClassId = {
        0x41A1C04D, 0x456E, 0x441E, {0x98, 0xC8, 0x1F, 0x93, 0x26, 0x0E, 0x71, 0x84}};

    ~CXChildWnd() override;
    QL_ELEMENT_QUERY(CXChildWnd, CXFrame)

    // "Gaps" ("%d,%d,%d,%d") through SetGaps, then the frame's keys.
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT Layout() override;
    HRESULT Detach() override;
    void SetVisible(BOOL visible) override;
    void SetParentVisible(BOOL visible) override;
    void SetEnabled(BOOL enabled) override;
    void SetParentEnabled(BOOL enabled) override;

    virtual void SetGaps(int left, int top, int right, int bottom);
    // Makes the window; the base makes none.
    virtual HWND CreateChildWindow();

    // The window while it exists, else null.
    HWND GetChildHwnd() const;
    RECT GetGaps() const { return m_gaps; }

protected:
    // Makes the window when there is none yet; true when one exists.
    bool EnsureChildWindow();
    void ShowByVisibility();
    void DestroyChildWindow();

    RECT m_gaps = {0, 0, 0, 0};
    HWND m_childWnd = nullptr;
};
