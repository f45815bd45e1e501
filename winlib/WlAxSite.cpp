/*
 * Answers the calls that a hosted control and its document make on their container, by reading or
 * changing the state of the CAxHost behind the site. Activation calls set the host's flags,
 * SetActiveObject supplies the object that receives keys, and GetWindowContext hands out the frame
 * and the rectangles. Requests for menus, toolbars, storage or a moniker get fixed answers. One
 * object serves all the interfaces under a single reference count. Detach clears the host pointer,
 * so each method that uses the host tests it first.
 */
#include "WlAxSite.h"

#include "WlAxHost.h"

namespace wl {

// Each interface is a different base with its own pointer, so the casts matter. IUnknown is always
// given through IOleClientSite, because COM compares that pointer to tell whether two interfaces
// belong to one object. IOleWindow is a base of both the in-place site and the frame, and the
// site's copy is chosen.
HRESULT STDMETHODCALLTYPE CAxSite::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
        *out = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
        *out = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame))
        *out = static_cast<IOleInPlaceFrame*>(this);
    else if (IsEqualIID(iid, IID_IDocHostUIHandler))
        *out = static_cast<IDocHostUIHandler*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE CAxSite::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG STDMETHODCALLTYPE CAxSite::Release() {
    // The count is kept in a local variable because the member is gone once the object has deleted
    // itself.
    const LONG left = InterlockedDecrement(&m_refs);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// IOleClientSite: the host keeps no storage and no moniker.
HRESULT STDMETHODCALLTYPE CAxSite::SaveObject() {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE CAxSite::GetMoniker(DWORD, DWORD, IMoniker** out) {
    // The out pointer is cleared even on failure, so the caller never sees an old value in it.
    if (out) *out = nullptr;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE CAxSite::GetContainer(IOleContainer** out) {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
}
HRESULT STDMETHODCALLTYPE CAxSite::ShowObject() {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::OnShowWindow(WINBOOL) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CAxSite::GetWindow(HWND* out) {
    if (!out) return E_POINTER;
    *out = m_host ? m_host->m_hWnd : nullptr;
    // After Detach there is no window, so the control gets a null handle and E_FAIL.
    return *out ? S_OK : E_FAIL;
}
HRESULT STDMETHODCALLTYPE CAxSite::ContextSensitiveHelp(WINBOOL) {
    return E_NOTIMPL;
}

// IOleInPlaceSite
HRESULT STDMETHODCALLTYPE CAxSite::CanInPlaceActivate() {
    // S_FALSE refuses activation once the host is gone.
    return m_host ? S_OK : S_FALSE;
}
HRESULT STDMETHODCALLTYPE CAxSite::OnInPlaceActivate() {
    if (!m_host) return E_UNEXPECTED;
    // From here on the host window leaves painting and background erasing to the control.
    m_host->m_inPlaceActive = true;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::OnUIActivate() {
    if (!m_host) return E_UNEXPECTED;
    // While this is set, OnSetFocus skips the UI activation verb and only places the focus.
    m_host->m_uiActive = true;
    return S_OK;
}

// The control calls this during activation to learn where it may draw. Both rectangles are the
// host's client area: a client area of 300 by 200 gives 0, 0, 300, 200 for position and clipping
// alike.
HRESULT STDMETHODCALLTYPE CAxSite::GetWindowContext(IOleInPlaceFrame** frame,
                                                    IOleInPlaceUIWindow** doc, LPRECT posRect,
                                                    LPRECT clipRect,
                                                    LPOLEINPLACEFRAMEINFO frameInfo) {
    // The outputs are cleared before the checks, so an early return leaves no stray pointers
    // behind.
    if (frame) *frame = nullptr;
    if (doc) *doc = nullptr;  // the frame is the document window too
    if (!frame || !posRect || !clipRect) return E_POINTER;
    if (!m_host) return E_UNEXPECTED;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The caller receives the frame with a reference of its own and has to release it.
    AddRef();
    *posRect = m_host->ClientRect();
    *clipRect = *posRect;
    if (frameInfo) {
        frameInfo->cb = sizeof(OLEINPLACEFRAMEINFO);
        frameInfo->fMDIApp = FALSE;
        // The frame window is the top-level window above the host; the host window stands in when
        // none is found.
        HWND top = ::GetAncestor(m_host->m_hWnd, GA_ROOT);
        frameInfo->hwndFrame = top ? top : m_host->m_hWnd;
        // With no accelerator table, the control has no container shortcuts to check keys against.
        frameInfo->haccel = nullptr;
        frameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAxSite::Scroll(SIZE) {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE CAxSite::OnUIDeactivate(WINBOOL) {
    // The host flag is cleared so that the next WM_SETFOCUS activates the control's user interface
    // again.
    if (m_host) m_host->m_uiActive = false;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::OnInPlaceDeactivate() {
    if (m_host) {
        m_host->m_inPlaceActive = false;
        // Without an active object PreTranslateMessage offers no more keys to the control.
        m_host->m_activeObject.Release();
    }
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::DiscardUndoState() {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::DeactivateAndUndo() {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::OnPosRectChange(LPCRECT rect) {
    if (!rect) return E_POINTER;
    // The control keeps the host's whole client area whatever it asks.
    if (m_host && m_host->m_inPlaceObject) {
        // The same full rectangle is set again, so the rectangle asked for has no effect; a
        // request for 100 by 50 in a 300 by 200 host still ends at 300 by 200.
        const RECT client = m_host->ClientRect();
        m_host->m_inPlaceObject->SetObjectRects(&client, &client);
    }
    return S_OK;
}

// IOleInPlaceUIWindow: no toolbars, so no border space.
HRESULT STDMETHODCALLTYPE CAxSite::GetBorder(LPRECT) {
    return INPLACE_E_NOTOOLSPACE;
}
HRESULT STDMETHODCALLTYPE CAxSite::RequestBorderSpace(LPCBORDERWIDTHS) {
    return INPLACE_E_NOTOOLSPACE;
}
HRESULT STDMETHODCALLTYPE CAxSite::SetBorderSpace(LPCBORDERWIDTHS widths) {
    // Null widths mean that the control wants no border space, which can be granted; a request
    // with widths is refused.
    return widths ? INPLACE_E_NOTOOLSPACE : S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) {
    // A null object clears the pointer, and with it the forwarding of keys. During activation this
    // call comes before CreateControl looks for an active object itself.
    if (m_host) m_host->m_activeObject = object;
    return S_OK;
}

// IOleInPlaceFrame: no menus, no status bar.
HRESULT STDMETHODCALLTYPE CAxSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::SetMenu(HMENU, HOLEMENU, HWND) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::RemoveMenus(HMENU) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::SetStatusText(LPCOLESTR) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::EnableModeless(WINBOOL) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::TranslateAccelerator(LPMSG, WORD) {
    // S_FALSE tells the control that the frame did not use the key.
    return S_FALSE;
}

// IDocHostUIHandler
HRESULT STDMETHODCALLTYPE CAxSite::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) {
    // S_OK: the host "showed" the menu, so the document shows none.
    return m_host && m_host->m_allowContextMenu ? S_FALSE : S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::GetHostInfo(DOCHOSTUIINFO* info) {
    if (!info) return E_POINTER;
    // The three fields up to dwDoubleClick take 4 + 2 * 4 = 12 bytes. A smaller structure is
    // rejected before anything is written, and fields beyond those three are left as they were.
    if (info->cbSize < sizeof(ULONG) + 2 * sizeof(DWORD)) return E_INVALIDARG;
    // A detached site reports no flags.
    info->dwFlags = m_host ? m_host->m_docHostFlags : 0;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                          IOleInPlaceFrame*, IOleInPlaceUIWindow*) {
    return S_OK;  // no menus or toolbars for the document
}
HRESULT STDMETHODCALLTYPE CAxSite::HideUI() {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::UpdateUI() {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::OnDocWindowActivate(WINBOOL) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::OnFrameWindowActivate(WINBOOL) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::TranslateAccelerator(LPMSG, const GUID*, DWORD) {
    return S_FALSE;  // the document's own handling
}
HRESULT STDMETHODCALLTYPE CAxSite::GetOptionKeyPath(LPOLESTR* key, DWORD) {
    if (key) *key = nullptr;
    // A null path with S_FALSE leaves the document with its default registry settings.
    return S_FALSE;
}
HRESULT STDMETHODCALLTYPE CAxSite::GetDropTarget(IDropTarget*, IDropTarget** out) {
    if (out) *out = nullptr;
    // The document keeps its own drop target.
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE CAxSite::GetExternal(IDispatch** out) {
    if (!out) return E_POINTER;
    *out = m_host ? m_host->m_external.p : nullptr;
    // S_FALSE with a null pointer tells the document that there is no window.external object.
    if (!*out) return S_FALSE;
    (*out)->AddRef();
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CAxSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* out) {
    if (out) *out = nullptr;
    // S_FALSE means the address was not changed, so navigation goes on with the original one.
    return S_FALSE;
}
HRESULT STDMETHODCALLTYPE CAxSite::FilterDataObject(IDataObject*, IDataObject** out) {
    if (out) *out = nullptr;
    // The data object is not replaced, so the document uses its own for the clipboard and for
    // dragging.
    return S_FALSE;
}

}  // namespace wl
