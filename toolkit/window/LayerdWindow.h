// CLayerdWindow: a CXWindow drawn with per-pixel alpha through
// UpdateLayeredWindow. Invalidations are coalesced into one posted repaint
// message (3035); each rendering repairs the alpha that GDI destroyed.
#pragma once
#include "window/XWindow.h"

enum : UINT { XWM_LAYERED_REPAINT = 3035 };

class CLayerdWindow : public CXWindow {
public:
    // {53379EE0-D0C8-4179-B271-B577995A2C3A}
    static constexpr GUID ClassId = {
        0x53379EE0, 0xD0C8, 0x4179, {0xB2, 0x71, 0xB5, 0x77, 0x99, 0x5A, 0x2C, 0x3A}};

    QL_ELEMENT_QUERY(CLayerdWindow, CXWindow)
    HRESULT Invalidate(int left, int top, int right, int bottom) override;
    void SetAlpha(BYTE alpha) override;
    // Renders now; E_FAIL when the window is missing, hidden or has no root,
    // or when a DC or bitmap cannot be made.
    virtual HRESULT UpdateLayered();
    virtual HRESULT PaintBackgroundMask(HDC memDC);
    virtual bool HasOpaqueBackground();

    void DisableLayeredMode();
    bool IsLayeredMode() const { return m_layeredMode != 0; }
    void SetMinAlpha(int alpha) { m_minAlpha = alpha; }
    int GetMinAlpha() const { return m_minAlpha; }
    bool IsRepaintPending() const { return m_repaintPending != 0; }
    // The same rendering for a window that is not shown yet.
    static HRESULT RepaintLayered(CLayerdWindow* window);
    // The rendering of UpdateLayered (tree and alpha repair, without the
    // window's constant alpha) copied into a DC at (0, 0): WM_PRINTCLIENT's
    // answer, since a window drawn only by UpdateLayeredWindow has nothing
    // else to print.
    HRESULT PrintLayered(HDC hdc);

    BEGIN_MSG_MAP(CLayerdWindow)
    MESSAGE_HANDLER(WM_CREATE, OnCreateLayered)
    MESSAGE_HANDLER(WM_SIZE, OnSizeLayered)
    MESSAGE_HANDLER(XWM_LAYERED_REPAINT, OnRepaintNow)
    MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClientLayered)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroyLayered)
    CHAIN_MSG_MAP(CXWindow)
    END_MSG_MAP()

protected:
    struct RenderTargets;
    HRESULT Render(bool requireVisible);
    // Paints the tree and the background mask into new DIBs of the window's
    // size and repairs the tree's alpha; gives the window rect.
    HRESULT RenderImage(RenderTargets& targets, RECT* windowRect);
    LRESULT OnCreateLayered(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSizeLayered(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRepaintNow(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPrintClientLayered(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroyLayered(UINT, WPARAM, LPARAM, BOOL&);

    int m_repaintPending = 0;
    int m_minAlpha = 0;
    int m_layeredMode = 1;
};

// The call that puts a rendering on the screen; tests count it.
typedef BOOL(WINAPI* UpdateLayeredWindowFn)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                            BLENDFUNCTION*, DWORD);
void SetUpdateLayeredWindowFn(UpdateLayeredWindowFn fn);  // null: the system's
// The function set above, else the system's; every layered rendering calls it.
UpdateLayeredWindowFn GetUpdateLayeredWindowFn();
// The call that posts the repaint request (3035); tests make it fail.
typedef BOOL(WINAPI* PostRepaintFn)(HWND, UINT, WPARAM, LPARAM);
void SetLayeredPostMessageFn(PostRepaintFn fn);  // null: the system's
