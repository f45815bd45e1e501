/*
 * Opens a message-only window when an environment variable supplies its title, and passes a fixed
 * range of posted messages to the sink. OpenIfRequested registers the class, creates the window
 * and binds it to this object; Proc gets the object back from the window's user data, and the
 * destructor undoes that binding before it closes the window. The opening thread must pump
 * messages for anything posted to arrive.
 */
#include "ControlChannel.h"

#include "Log.h"
#include "ovc/OVCRegistry.h"

namespace {

// Longest channel name taken from the environment.
const DWORD kMaxName = 128;

bool RegisterOnce(HINSTANCE instance) {
    WNDCLASSEXW wc = {};
    // Registering the same class twice fails, so an existing registration counts as success.
    if (GetClassInfoExW(instance, duzavu_control::kWindowClass, &wc)) return true;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = duzavu_control::kWindowClass;
    return RegisterClassExW(&wc) != 0;
}

bool IsControlMessage(UINT msg) {
    return msg >= duzavu_control::kProgress && msg <= duzavu_control::kRemoved;
}

}  // namespace

ControlChannel::~ControlChannel() {
    if (!m_hwnd) return;
    // Unbinding comes first, so a message still queued meets DefWindowProcW and not a destroyed
    // object.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    // DestroyWindow fails on another thread's window; there WM_CLOSE is posted, and DefWindowProcW
    // answers it by destroying the window.
    if (GetCurrentThreadId() == m_threadId) {
        DestroyWindow(m_hwnd);
    } else {
        PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
    }
}

bool ControlChannel::OpenIfRequested() {
    if (m_hwnd) return true;
    wchar_t name[kMaxName] = L"";
    DWORD n = GetEnvironmentVariableW(duzavu_control::kEnvironmentVariable, name, kMaxName);
    // A value that does not fit returns the size it needs: 127 characters pass, 128 are refused.
    if (n == 0 || n >= kMaxName) return false;
    HINSTANCE instance = ovc::LibraryModule();
    if (!instance) instance = GetModuleHandleW(nullptr);
    if (!RegisterOnce(instance)) return false;
    m_hwnd = CreateWindowExW(0, duzavu_control::kWindowClass, name, 0, 0, 0, 0, 0, HWND_MESSAGE,
                             nullptr, instance, nullptr);
    if (!m_hwnd) return false;
    m_threadId = GetCurrentThreadId();
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlChannel::Proc));
    LogLine(L"control channel \"%ls\" is open", name);
    return true;
}

LRESULT CALLBACK ControlChannel::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsControlMessage(msg)) {
        auto* self = reinterpret_cast<ControlChannel*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && self->m_sink) self->m_sink->OnControl(msg, wParam, lParam);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
