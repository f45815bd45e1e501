// CMessageCallbackSink<T>: a hidden message-only window owned by an object
// that is not a window; the messages it receives call member functions of
// the owner (timers, posted messages, hotkeys).
//
// Self-contained (only <windows.h> and standard headers): other modules
// include it by path. Window classes are registered with the instance of the
// module that contains this code, so two modules never share a class.
#pragma once
#include <windows.h>

#include <cwchar>
#include <map>

extern "C" IMAGE_DOS_HEADER __ImageBase;

// The part common to every owner type: one window procedure for all sinks
// of a module, so a sink created within the same tick as another (same class
// name) still reaches its own Dispatch.
class CMessageCallbackSinkBase {
public:
    virtual int Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual ~CMessageCallbackSinkBase() {}

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        CMessageCallbackSinkBase* sink =
            reinterpret_cast<CMessageCallbackSinkBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (sink && sink->Dispatch(hwnd, msg, wParam, lParam)) return 1;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    HWND m_hWnd = nullptr;

protected:
    static HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

    bool CreateSinkWindow() {
        if (m_hWnd) return true;
        wchar_t className[64];
        swprintf(className, 64, L"ZenpaxCorvellMsgDelegateWnd%d", static_cast<int>(GetTickCount()));
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &CMessageCallbackSinkBase::WindowProc;
        wc.hInstance = ModuleInstance();
        wc.lpszClassName = className;
        RegisterClassExW(&wc);  // an existing class of this module is reused
        HWND hwnd = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ModuleInstance(), nullptr);
        if (!hwnd) return false;
        m_hWnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(hwnd, SW_HIDE);
        return true;
    }

    void DestroySinkWindow() {
        if (!m_hWnd) return;
        // No message reaches a sink that is being destroyed.
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
};

template <class T>
class CMessageCallbackSink : public CMessageCallbackSinkBase {
public:
    typedef int (T::*Handler)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CMessageCallbackSink(T* owner = nullptr) : m_owner(owner) {}
    ~CMessageCallbackSink() override {
        m_handlers.clear();
        DestroySinkWindow();
    }
    CMessageCallbackSink(const CMessageCallbackSink&) = delete;
    CMessageCallbackSink& operator=(const CMessageCallbackSink&) = delete;

    // True when the sink window exists afterwards.
    bool Create() { return CreateSinkWindow(); }

    // Non-zero when the owner handled the message.
    int Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        typename std::map<UINT, Handler>::const_iterator it = m_handlers.find(msg);
        if (it == m_handlers.end() || !m_owner || !it->second) return 0;
        return (m_owner->*(it->second))(hwnd, msg, wParam, lParam);
    }

    HWND GetHwnd() const { return m_hWnd; }

    T* m_owner;
    std::map<UINT, Handler> m_handlers;
};
