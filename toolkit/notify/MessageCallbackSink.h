// CMessageCallbackSink<T>: a hidden message-only window owned by an object
// that is not a window; the messages it receives call member functions of
// the owner (timers, posted messages, hotkeys).
//
// Self-contained (only <windows.h> and standard headers): other modules
// include it by path. Window classes are registered with the instance of the
// module that contains this code, so two modules never share a class.
//
// All sinks of a module share one window class, registered with the
// module's first live sink and unregistered with its last, so a long session
// holds at most one class per module and a library that released its sinks
// leaves none behind. The class procedure is DefWindowProcW and each window
// is bound to the sink procedure once created: a class or window that has to
// outlive its sink (see DestroySinkWindow) never points into this module.
#pragma once
#include <windows.h>

#include <cwchar>
#include <map>

extern "C" IMAGE_DOS_HEADER __ImageBase;

// The part common to every owner type: one window procedure for all sinks
// of a module, so every sink window reaches its own Dispatch.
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
        wchar_t className[kClassNameSize];
        if (!AcquireModuleClass(className)) return false;
        HWND hwnd = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ModuleInstance(), nullptr);
        if (!hwnd) {
            ReleaseModuleClass();
            return false;
        }
        m_hWnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(&CMessageCallbackSinkBase::WindowProc));
        ShowWindow(hwnd, SW_HIDE);
        return true;
    }

    void DestroySinkWindow() {
        if (!m_hWnd) return;
        HWND hwnd = m_hWnd;
        m_hWnd = nullptr;
        // No message reaches a sink that is being destroyed.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
            DestroyWindow(hwnd);
        } else {
            // Only the window's own thread can destroy it, and this module
            // may be unloaded before that thread takes its next message: the
            // window keeps no code of the module and closes itself there.
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
            PostMessageW(hwnd, WM_CLOSE, 0, 0);
        }
        ReleaseModuleClass();
    }

private:
    enum { kClassNameSize = 64 };

    // Per module: every module that includes this header has its own copy.
    // Constant-initialised, so any thread may be the first to use it.
    struct ModuleClass {
        LONG lock;
        LONG liveSinks;
        wchar_t name[kClassNameSize];
    };
    static ModuleClass& TheModuleClass() {
        static ModuleClass moduleClass = {0, 0, {0}};
        return moduleClass;
    }

    // Sinks are created and destroyed on any thread; the section is short.
    class ClassLock {
    public:
        explicit ClassLock(LONG* lock) : m_lock(lock) {
            while (InterlockedCompareExchange(m_lock, 1, 0) != 0) Sleep(0);
        }
        ~ClassLock() { InterlockedExchange(m_lock, 0); }
        ClassLock(const ClassLock&) = delete;
        ClassLock& operator=(const ClassLock&) = delete;

    private:
        LONG* m_lock;
    };

    // Counts one more sink of the module's class, registering the class for
    // the first; copies its name.
    static bool AcquireModuleClass(wchar_t* className) {
        ModuleClass& c = TheModuleClass();
        ClassLock lock(&c.lock);
        if (!c.name[0])
            swprintf(c.name, kClassNameSize, L"ZenpaxCorvellMsgDelegateWnd%d",
                     static_cast<int>(GetTickCount()));
        if (c.liveSinks == 0) {
            WNDCLASSEXW wc = {};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = &DefWindowProcW;
            wc.hInstance = ModuleInstance();
            wc.lpszClassName = c.name;
            // A class that could not be unregistered (a window closing on
            // another thread still had it) is used again.
            if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
                return false;
        }
        ++c.liveSinks;
        wcscpy(className, c.name);
        return true;
    }

    static void ReleaseModuleClass() {
        ModuleClass& c = TheModuleClass();
        ClassLock lock(&c.lock);
        if (c.liveSinks > 0 && --c.liveSinks == 0) UnregisterClassW(c.name, ModuleInstance());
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
