/*
 * Ties native windows to C++ objects and delivers their messages to them. Create parks the object
 * in a thread-local pointer, and WindowProc takes it from there on the first message and stores it
 * as a window property, where FromHandle finds it later. Route then pushes a Dispatch frame,
 * offers the message to ProcessWindowMessage and falls back to the class's base procedure. The
 * frames form a chain headed by m_dispatch, through which the destructor and WM_NCDESTROY reach
 * handlers still running further out.
 */
#include "WlWindowImpl.h"

namespace wl {

HINSTANCE LayerModule();
WNDPROC SuperProcOfClass(HWND hWnd);

namespace {

const wchar_t kBindingProp[] = L"WlWindowObject";

// The object whose CreateWindowEx is running on this thread; the first
// message of the new window binds it.
thread_local CWindowImpl* t_creating = nullptr;

}  // namespace

// One message being handled. The destructor of the object marks every frame
// on its stack dead, so a handler that deletes its own window object (a final
// Release) leaves the dispatcher nothing to touch afterwards.
struct CWindowImpl::Dispatch {
    MSG msg;
    bool alive;
    bool destroyed;  // WM_NCDESTROY seen
    Dispatch* outer;
};

CWindowImpl::~CWindowImpl() {
    for (Dispatch* d = m_dispatch; d; d = d->outer) d->alive = false;
    if (m_hWnd) {
        HWND hWnd = m_hWnd;
        Unbind();
        if (::IsWindow(hWnd)) ::DestroyWindow(hWnd);
    }
    // Without this, the next unbound window message on the thread could attach a window to the
    // dead object.
    if (t_creating == this) t_creating = nullptr;
}

void CWindowImpl::Unbind() {
    if (m_hWnd) ::RemovePropW(m_hWnd, kBindingProp);
    m_hWnd = nullptr;
}

CWindowImpl* CWindowImpl::FromHandle(HWND hWnd) {
    return static_cast<CWindowImpl*>(::GetPropW(hWnd, kBindingProp));
}

HWND CWindowImpl::Create(HWND parent, const RECT* rect, const wchar_t* title, DWORD style,
                         DWORD exStyle, UINT_PTR idOrMenu, void* createParam) {
    // One object holds one window at a time, so a second call fails while the first handle is
    // still set.
    if (m_hWnd) return nullptr;
    CWndClassInfo info;
    GetWndClassInfo(info);
    WNDPROC super = nullptr;
    if (!RegisterWindowClass(info, &super)) return nullptr;
    m_superProc = super;

    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, w = CW_USEDEFAULT, h = CW_USEDEFAULT;
    if (rect) {
        x = rect->left;
        y = rect->top;
        // Callers pass edges, CreateWindowEx wants a size: {10, 20, 210, 120} becomes 200 by 100
        // at (10, 20).
        w = rect->right - rect->left;
        h = rect->bottom - rect->top;
    }
    CWindowImpl* outer = t_creating;
    t_creating = this;
    HWND hWnd = ::CreateWindowExW(exStyle, info.className, title, style, x, y, w, h, parent,
                                  reinterpret_cast<HMENU>(idOrMenu), LayerModule(), createParam);
    // Still equal to this only if creation ended before a first message arrived; the previous
    // value is then put back.
    if (t_creating == this) t_creating = outer;
    return hWnd;
}

LRESULT CALLBACK CWindowImpl::WindowProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
    CWindowImpl* self = FromHandle(hWnd);
    if (!self && t_creating) {
        self = t_creating;
        // Cleared at once, so that child windows created while this one handles its creation
        // messages do not bind to the same object.
        t_creating = nullptr;
        self->m_hWnd = hWnd;
        if (!::SetPropW(hWnd, kBindingProp, self)) {
            self->m_hWnd = nullptr;
            self = nullptr;
        }
    }
    // Reached by windows without an object, for example during the DestroyWindow call in the
    // destructor, which unbinds first. The base procedure then comes from the class registry.
    if (!self) return ::CallWindowProcW(SuperProcOfClass(hWnd), hWnd, msg, wp, lp);
    return self->Route(hWnd, msg, wp, lp);
}

LRESULT CWindowImpl::Route(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
    Dispatch d{{hWnd, msg, wp, lp, 0, {0, 0}}, true, false, m_dispatch};
    m_dispatch = &d;
    LRESULT result = 0;
    BOOL handled = ProcessWindowMessage(hWnd, msg, wp, lp, result, 0);
    // The handler deleted the object: d is on the stack and still readable, but members,
    // m_dispatch included, are gone.
    if (!d.alive) return result;
    if (!handled) result = DefWindowProc(msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // WM_NCDESTROY often arrives nested. If a WM_CLOSE handler calls DestroyWindow, the
        // WM_CLOSE frame is marked too, and OnFinalMessage runs when that frame ends.
        for (Dispatch* o = &d; o; o = o->outer) o->destroyed = true;
        Unbind();
    }
    m_dispatch = d.outer;
    // The final message comes once the outermost message of the window ends.
    if (d.destroyed && !d.outer) OnFinalMessage(hWnd);
    return result;
}

LRESULT CWindowImpl::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    // After Unbind an outer handler may still ask for default processing, so the handle is taken
    // from its frame.
    HWND hWnd = m_hWnd ? m_hWnd : (m_dispatch ? m_dispatch->msg.hwnd : nullptr);
    return ::CallWindowProcW(m_superProc, hWnd, msg, wp, lp);
}

LRESULT CWindowImpl::DefWindowProc() {
    if (!m_dispatch) return 0;
    const MSG& m = m_dispatch->msg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

const MSG* CWindowImpl::GetCurrentMessage() const {
    return m_dispatch ? &m_dispatch->msg : nullptr;
}

LRESULT CWindowImpl::ReflectNotifications(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    HWND child = nullptr;
    switch (msg) {
        case WM_COMMAND:
            // Menus and accelerators send WM_COMMAND with a zero lParam, leaving no child to
            // reflect to.
            if (lp) child = reinterpret_cast<HWND>(lp);
            break;
        case WM_NOTIFY:
            child = reinterpret_cast<NMHDR*>(lp)->hwndFrom;
            break;
        case WM_PARENTNOTIFY:
            switch (LOWORD(wp)) {
                case WM_CREATE:
                case WM_DESTROY:
                    child = reinterpret_cast<HWND>(lp);
                    break;
                default:
                    child = ::GetDlgItem(m_hWnd, HIWORD(wp));
                    break;
            }
            break;
        case WM_DRAWITEM:
            if (wp) child = reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem;
            break;
        case WM_MEASUREITEM:
            // MEASUREITEMSTRUCT carries no window handle, so the control is looked up by its id.
            if (wp) child = ::GetDlgItem(m_hWnd, reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->CtlID);
            break;
        case WM_COMPAREITEM:
            if (wp) child = reinterpret_cast<COMPAREITEMSTRUCT*>(lp)->hwndItem;
            break;
        case WM_DELETEITEM:
            if (wp) child = reinterpret_cast<DELETEITEMSTRUCT*>(lp)->hwndItem;
            break;
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            child = reinterpret_cast<HWND>(lp);
            break;
        default:
            break;
    }
    if (!child || child == m_hWnd) {
        handled = FALSE;
        return 1;
    }
    // The offset lets the child tell a reflected message from one of its own; handled stays as the
    // caller set it.
    return ::SendMessageW(child, OCM__BASE + msg, wp, lp);
}

}  // namespace wl
