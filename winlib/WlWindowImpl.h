// Window class bound to a C++ object. The object is found from its window
// through a window property, so no executable thunk is needed; it is bound
// from the very first message of CreateWindowEx through a thread-local
// "object being created" pointer. Classes are registered once per name;
// a class may superclass a system control ("EDIT", "msctls_hotkey32").
#pragma once
#include "WlMessageMap.h"
#include "WlWindow.h"

namespace wl {

struct CWndClassInfo {
    const wchar_t* className = L"WlWindow";
    const wchar_t* superclassOf = nullptr;  // system class taken as the base, or null
    UINT style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    const wchar_t* cursor = IDC_ARROW;  // system cursor id
};

class CMessageMap {
public:
    virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                      LRESULT& lResult, DWORD dwMsgMapID = 0) = 0;

protected:
    ~CMessageMap() = default;
};

class CWindowImpl : public CWindow, public CMessageMap {
public:
    CWindowImpl() = default;
    CWindowImpl(const CWindowImpl&) = delete;
    CWindowImpl& operator=(const CWindowImpl&) = delete;
    // A window that still exists is unbound first (no message reaches the
    // half-destroyed object) and then destroyed.
    virtual ~CWindowImpl();

    // Registers the class (once per name) and creates the window; null rect
    // means CW_USEDEFAULT. Returns the handle, null on failure.
    HWND Create(HWND parent, const RECT* rect, const wchar_t* title, DWORD style, DWORD exStyle,
                UINT_PTR idOrMenu = 0, void* createParam = nullptr);

    BOOL ProcessWindowMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&, DWORD = 0) override {
        return FALSE;
    }
    // The class of the window; derived windows name theirs.
    virtual void GetWndClassInfo(CWndClassInfo& info) { (void)info; }
    virtual WNDPROC GetWindowProc() { return &WindowProc; }
    // Called after WM_NCDESTROY once the handle is cleared; may delete this.
    virtual void OnFinalMessage(HWND) {}

    // Default processing of a message (the superclassed control's procedure
    // or DefWindowProcW).
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // Default processing of the message being handled now.
    LRESULT DefWindowProc();
    const MSG* GetCurrentMessage() const;
    LRESULT ReflectNotifications(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled);

    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    // The object bound to a window of this layer, or null.
    static CWindowImpl* FromHandle(HWND hWnd);

private:
    struct Dispatch;
    LRESULT Route(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp);
    void Unbind();

    WNDPROC m_superProc = ::DefWindowProcW;
    Dispatch* m_dispatch = nullptr;  // innermost message being handled
};

// Registers a class of this layer once; gives the procedure that default
// processing calls. Exposed for tests.
ATOM RegisterWindowClass(const CWndClassInfo& info, WNDPROC* superProc);

}  // namespace wl
