#include "ReportWindow.h"

#include "ovc/OVCRegistry.h"

namespace {

const wchar_t kClassName[] = L"DUZavuReportWindow";
// Report codes are offsets from this message.
const UINT kReportBase = WM_APP + 0x200;
const UINT kReportLast = kReportBase + 0xFF;

bool RegisterOnce(HINSTANCE instance) {
    WNDCLASSEXW wc = {};
    if (GetClassInfoExW(instance, kClassName, &wc)) return true;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

ReportWindow::~ReportWindow() {
    if (!m_hwnd) return;
    // The window may belong to another thread: unbind it first so a late
    // message finds no sink, then close it on its own thread if need be.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    if (GetCurrentThreadId() == m_threadId) {
        DestroyWindow(m_hwnd);
    } else {
        PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
    }
}

bool ReportWindow::Ensure() {
    if (m_hwnd) return true;
    HINSTANCE instance = ovc::LibraryModule();
    if (!instance) instance = GetModuleHandleW(nullptr);
    if (!RegisterOnce(instance)) return false;
    m_hwnd = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                             nullptr);
    if (!m_hwnd) return false;
    m_threadId = GetCurrentThreadId();
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReportWindow::Proc));
    return true;
}

bool ReportWindow::Post(UINT code, WPARAM wParam, LPARAM lParam) {
    if (!m_hwnd || code > kReportLast - kReportBase) return false;
    return PostMessageW(m_hwnd, kReportBase + code, wParam, lParam) != 0;
}

LRESULT CALLBACK ReportWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= kReportBase && msg <= kReportLast) {
        auto* self = reinterpret_cast<ReportWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // The sink may release its owner; nothing here touches self afterwards.
        if (self && self->m_sink) self->m_sink->Deliver(msg - kReportBase, wParam, lParam);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
