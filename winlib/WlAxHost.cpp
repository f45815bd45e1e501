/*
 * Registers the window class that hosts a web browser control and manages that control's life. The
 * window procedure makes a CAxHost on WM_CREATE and stores it as a window property, where later
 * messages and AxGetHost find it. OnCreate joins the thread's message loop as a filter and, given
 * an address, creates the control, ties it to a CAxSite, activates it and navigates. The site
 * reports back by setting the activity flags that painting and focus handling read. AxWinInit has
 * to succeed before the class can be used, and the thread's loop must be registered before the
 * window is created for keys to be filtered.
 */
#include "WlAxHost.h"

#include <exdisp.h>
#include <mshtmhst.h>

#include <string>

#include "WlAppModule.h"
#include "WlAxSite.h"
#include "WlComBstr.h"

namespace wl {

HINSTANCE LayerModule();

const wchar_t kAxHostClassName[] = L"AtlAxWin90";

namespace {

const wchar_t kHostProp[] = L"WlAxHost";

HRESULT CreateInProcess(REFCLSID clsid, IUnknown** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(out));
}

AxControlCreator g_creator = &CreateInProcess;

LRESULT CALLBACK AxWindowProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Messages that arrive before WM_CREATE, such as WM_NCCREATE, find no property, so host is
    // null and they take the default path.
    CAxHost* host = AxGetHost(hWnd);
    switch (msg) {
        case WM_CREATE: {
            if (host) break;
            host = new CAxHost(hWnd);
            if (!::SetPropW(hWnd, kHostProp, host)) {
                delete host;
                // Returning -1 from WM_CREATE makes window creation fail; a host that cannot be
                // found again would never be deleted.
                return -1;
            }
            // The window exists without a control when none can be made,
            // as the class library's host does.
            return host->OnCreate(reinterpret_cast<const CREATESTRUCTW*>(lp));
        }
        case WM_DESTROY:
            // The control is released here, while the window and its children still exist; the
            // host object itself stays until WM_NCDESTROY.
            if (host) host->OnDestroy();
            break;
        case WM_NCDESTROY:
            if (host) {
                ::RemovePropW(hWnd, kHostProp);
                // WM_NCDESTROY is the last message of a window. The property goes first, so that
                // AxGetHost cannot return a deleted host.
                delete host;
            }
            break;
        case WM_SIZE:
            if (host) host->OnSize();
            break;
        case WM_SETFOCUS:
            if (host) host->OnSetFocus();
            return 0;
        case WM_ERASEBKGND:
            // An active control paints its whole window itself.
            if (host && host->IsInPlaceActive()) return 1;
            break;
        case WM_PAINT:
            // The empty BeginPaint and EndPaint pair validates the update region; without it
            // Windows would keep sending WM_PAINT.
            if (host && host->IsInPlaceActive()) {
                PAINTSTRUCT ps;
                ::BeginPaint(hWnd, &ps);
                ::EndPaint(hWnd, &ps);
                return 0;
            }
            break;
        default:
            break;
    }
    return ::DefWindowProcW(hWnd, msg, wp, lp);
}

}  // namespace

BOOL AxWinInit() {
    static ATOM atom = 0;
    if (atom) return TRUE;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = &AxWindowProc;
    wc.hInstance = LayerModule();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A system colour used as a class brush is given as its index plus one: COLOR_WINDOW is 5, so
    // the value stored is 6.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kAxHostClassName;
    atom = ::RegisterClassExW(&wc);
    // Registration fails when the class exists already, and then the existing class counts as
    // success. If there is none, atom stays 0 and the next call tries again.
    if (!atom) {
        WNDCLASSEXW existing = {};
        existing.cbSize = sizeof(existing);
        atom = static_cast<ATOM>(::GetClassInfoExW(wc.hInstance, kAxHostClassName, &existing));
    }
    return atom != 0;
}

AxControlCreator SetAxControlCreator(AxControlCreator creator) {
    AxControlCreator old = g_creator;
    g_creator = creator ? creator : &CreateInProcess;
    return old;
}

CAxHost* AxGetHost(HWND hWnd) {
    return hWnd ? static_cast<CAxHost*>(::GetPropW(hWnd, kHostProp)) : nullptr;
}

// The flags can be changed until the document asks for them through the site's GetHostInfo.
CAxHost::CAxHost(HWND hWnd) : m_hWnd(hWnd), m_docHostFlags(DOCHOSTUIFLAG_NO3DBORDER) {}

CAxHost::~CAxHost() {
    ReleaseControl();
}

RECT CAxHost::ClientRect() const {
    RECT rc = {0, 0, 0, 0};
    if (m_hWnd) ::GetClientRect(m_hWnd, &rc);
    return rc;
}

HRESULT CAxHost::QueryControl(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!m_control) return E_FAIL;
    return m_control->QueryInterface(iid, out);
}

LRESULT CAxHost::OnCreate(const CREATESTRUCTW* create) {
    if (CMessageLoop* loop = GetAppModule().GetMessageLoop()) {
        // The loop is remembered only when it accepted the filter, so ReleaseControl removes just
        // what was added.
        if (loop->AddMessageFilter(this)) m_filterLoop = loop;
    }
    const wchar_t* text = create ? create->lpszName : nullptr;
    // An empty window text leaves a host without a control. The result is ignored, so a failed
    // control does not stop the window from being created.
    if (text && *text) CreateControl(text);
    return 0;
}

// The control is kept in the members once it proves to be an OLE object. A failure before that
// leaves the host empty, while a failed activation leaves the control in place and is only
// reported in the result.
HRESULT CAxHost::CreateControl(const wchar_t* address) {
    CComPtr<IUnknown> control;
    HRESULT hr = g_creator(CLSID_WebBrowser, &control);
    // A creator that reports success but delivers no object is turned into E_FAIL.
    if (FAILED(hr) || !control) return FAILED(hr) ? hr : E_FAIL;
    CComPtr<IOleObject> ole;
    hr = control.QueryInterface(&ole);
    if (FAILED(hr) || !ole) return E_NOINTERFACE;

    // The site and the members are set before any activation, because the control calls back into
    // the site during DoVerb and those calls reach this host.
    m_site = new CAxSite(this);
    m_control = control;
    m_oleObject = ole;

    DWORD status = 0;
    ole->GetMiscStatus(DVASPECT_CONTENT, &status);
    IOleClientSite* site = static_cast<IOleClientSite*>(m_site);
    // Some controls need their site before they are initialised and say so in this status bit; the
    // others get it after InitNew. If GetMiscStatus fails, status stays 0 and the later point is
    // used.
    if (status & OLEMISC_SETCLIENTSITEFIRST) ole->SetClientSite(site);
    CComPtr<IPersistStreamInit> persist;
    if (SUCCEEDED(control.QueryInterface(&persist)) && persist) persist->InitNew();
    if (!(status & OLEMISC_SETCLIENTSITEFIRST)) ole->SetClientSite(site);

    RECT rc = ClientRect();
    hr = ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, m_hWnd, &rc);
    control.QueryInterface(&m_inPlaceObject);
    if (m_inPlaceObject) m_inPlaceObject->SetObjectRects(&rc, &rc);
    // SetActiveObject may have filled this pointer during activation; the query is the fallback
    // for a control that did not call it.
    if (!m_activeObject) control.QueryInterface(&m_activeObject);

    CComPtr<IWebBrowser2> browser;
    if (SUCCEEDED(control.QueryInterface(&browser)) && browser) {
        CComBSTR url(address);
        VARIANT empty;
        ::VariantInit(&empty);
        browser->Navigate(url, &empty, &empty, &empty, &empty);
    }
    return hr;
}

// Undoes CreateControl and the filter registration. It runs on WM_DESTROY and again from the
// destructor, where the pointers are already null and little is left to do.
void CAxHost::ReleaseControl() {
    if (m_filterLoop) {
        m_filterLoop->RemoveMessageFilter(this);
        m_filterLoop = nullptr;
    }
    // Deactivating and closing can call the site, so it stays attached to the host until the
    // control has been let go.
    if (m_inPlaceObject) m_inPlaceObject->InPlaceDeactivate();
    if (m_oleObject) {
        m_oleObject->Close(OLECLOSE_NOSAVE);
        m_oleObject->SetClientSite(nullptr);
    }
    m_activeObject.Release();
    m_inPlaceObject.Release();
    m_oleObject.Release();
    m_control.Release();
    m_external.Release();
    if (m_site) {
        // The control may still hold references to the site, so the site is told to forget the
        // host before the host's own reference is dropped.
        m_site->Detach();
        m_site->Release();
        m_site = nullptr;
    }
    m_inPlaceActive = false;
    m_uiActive = false;
}

void CAxHost::OnDestroy() {
    ReleaseControl();
}

void CAxHost::OnSize() {
    // WM_SIZE also arrives while no control is active in the window; CreateControl passes the
    // current size itself later.
    if (!m_inPlaceObject) return;
    const RECT rc = ClientRect();
    m_inPlaceObject->SetObjectRects(&rc, &rc);
}

void CAxHost::OnSetFocus() {
    // The control takes the focus by becoming UI-active.
    if (!m_oleObject || !m_site) return;
    if (!m_uiActive) {
        RECT rc = ClientRect();
        m_oleObject->DoVerb(OLEIVERB_UIACTIVATE, nullptr, static_cast<IOleClientSite*>(m_site), 0,
                            m_hWnd, &rc);
    }
    HWND focus = ::GetFocus();
    // Activation may already have moved the focus to a window inside the control, and moving it
    // again would take it from there. Otherwise the first child window gets it.
    if (focus != m_hWnd && ::IsChild(m_hWnd, focus)) return;
    if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) ::SetFocus(child);
}

BOOL CAxHost::PreTranslateMessage(MSG* msg) {
    if (!msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    if (!m_activeObject || !m_hWnd) return FALSE;
    // The filter sees the messages of the whole thread, so keys for windows outside this host are
    // left alone.
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
    // The call may destroy this host (a key that closes the page).
    CComPtr<IOleInPlaceActiveObject> active = m_activeObject;
    // Only S_OK means the control used the key. S_FALSE or an error gives FALSE, and the loop
    // carries on with the message.
    return active->TranslateAccelerator(msg) == S_OK;
}

}  // namespace wl
