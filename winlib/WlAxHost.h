// ActiveX host window: the window class "AtlAxWin90". Its WM_CREATE creates
// the web browser control, activates it in place at the window's size and
// navigates it to the address given as the window text; WM_DESTROY
// deactivates and releases it. The host answers the control's site
// interfaces (client site, in-place site and frame, document host) from the
// settings of CAxHost, and offers keys of the focused control to the
// control's TranslateAccelerator through a message filter of the thread's
// message loop.
#pragma once
#include <windows.h>
#include <ole2.h>

#include "WlComPtr.h"
#include "WlMessageLoop.h"

namespace wl {

extern const wchar_t kAxHostClassName[];  // "AtlAxWin90"

// Registers the host class once for the process (a global class, so other
// window classes may superclass it); TRUE when it is registered.
BOOL AxWinInit();

// Creates the control of a class id with one reference for the caller. One
// creator serves every host of the process; tests put a stand-in here.
typedef HRESULT (*AxControlCreator)(REFCLSID clsid, IUnknown** out);
// Null puts back the default (CoCreateInstance, in-process). Returns the
// creator that was set.
AxControlCreator SetAxControlCreator(AxControlCreator creator);

class CAxSite;

// The host of one "AtlAxWin90" window, from its WM_CREATE to WM_NCDESTROY.
class CAxHost final : public CMessageFilter {
public:
    explicit CAxHost(HWND hWnd);
    ~CAxHost();
    CAxHost(const CAxHost&) = delete;
    CAxHost& operator=(const CAxHost&) = delete;

    // Settings of the hosted document, in place of the ambient properties of
    // a class library's host: read by the document when it asks its host.
    void SetAllowContextMenu(bool allow) { m_allowContextMenu = allow; }
    bool GetAllowContextMenu() const { return m_allowContextMenu; }
    // DOCHOSTUIFLAG bits handed to the document.
    void SetDocHostFlags(DWORD flags) { m_docHostFlags = flags; }
    DWORD GetDocHostFlags() const { return m_docHostFlags; }
    // The object scripts reach as window.external; null for none.
    void SetExternalDispatch(IDispatch* external) { m_external = external; }
    IDispatch* GetExternalDispatch() const { return m_external; }

    // The hosted control (with a reference), or E_FAIL when there is none.
    HRESULT QueryControl(REFIID iid, void** out);
    template <class Q>
    HRESULT QueryControl(Q** out) {
        return QueryControl(__uuidof(Q), reinterpret_cast<void**>(out));
    }
    bool HasControl() const { return m_control != nullptr; }
    bool IsInPlaceActive() const { return m_inPlaceActive; }
    bool IsUIActive() const { return m_uiActive; }
    HWND GetHWnd() const { return m_hWnd; }

    // Keys for a window of the host go to the active control first; TRUE
    // when it took the message.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Window messages of the host class.
    LRESULT OnCreate(const CREATESTRUCTW* create);
    void OnDestroy();
    void OnSize();
    void OnSetFocus();

private:
    friend class CAxSite;
    HRESULT CreateControl(const wchar_t* address);
    void ReleaseControl();
    RECT ClientRect() const;

    HWND m_hWnd;
    CAxSite* m_site = nullptr;  // one reference
    CComPtr<IUnknown> m_control;
    CComPtr<IOleObject> m_oleObject;
    CComPtr<IOleInPlaceObject> m_inPlaceObject;
    CComPtr<IOleInPlaceActiveObject> m_activeObject;
    CComPtr<IDispatch> m_external;
    CMessageLoop* m_filterLoop = nullptr;
    DWORD m_docHostFlags;
    bool m_allowContextMenu = true;
    bool m_inPlaceActive = false;
    bool m_uiActive = false;
};

// The host of a window of the host class (or of a class superclassing it),
// or null.
CAxHost* AxGetHost(HWND hWnd);

}  // namespace wl
