// Shared pieces of the web tests: the stand-in browser handed to the
// ActiveX host's creator, a parent window that records the browser's
// reports (3035) and a message pump that runs the loop's filters.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "StandInLoader.h"
#include "WlAppModule.h"
#include "WlAxHost.h"
#include "WlComBstr.h"
#include "WlComPtr.h"

namespace webtest {

inline std::wstring RecordOf(IWebStandIn* standIn) {
    if (!standIn) return std::wstring();
    wl::CComBSTR lines;
    standIn->GetRecord(&lines);
    return lines.m_str ? std::wstring(lines.m_str) : std::wstring();
}

inline bool Has(const std::wstring& record, const std::wstring& line) {
    return record.find(line + L"\n") != std::wstring::npos;
}

inline int Count(const std::wstring& record, const std::wstring& line) {
    int n = 0;
    for (size_t at = record.find(line + L"\n"); at != std::wstring::npos;
         at = record.find(line + L"\n", at + 1))
        if (at == 0 || record[at - 1] == L'\n') ++n;
    return n;
}

// Dispatches the waiting messages (through the loop's filters); how many.
inline int PumpCount(wl::CMessageLoop* loop = nullptr) {
    if (!loop) loop = wl::GetAppModule().GetMessageLoop();
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ++count;
        if (loop && loop->PreTranslateMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return count;
}

inline void Pump(wl::CMessageLoop* loop = nullptr) {
    PumpCount(loop);
}

// A hidden pop-up that keeps the wParam of every 3035 it gets.
class ReportWindow {
public:
    ReportWindow() {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QlWebTestReports";
        RegisterClassExW(&wc);
        m_hWnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_CLIPCHILDREN, 50, 50, 400,
                                 300, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ReportWindow() {
        if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    }
    HWND hwnd() const { return m_hWnd; }
    std::vector<int> reports;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<ReportWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (self && msg == 3035) {
            self->reports.push_back(static_cast<int>(wp));
            return 0;
        }
        return DefWindowProcW(hWnd, msg, wp, lp);
    }
    HWND m_hWnd = nullptr;
};

// COM, the stand-in as the creator's control, and a registered loop.
class StandInScope {
public:
    StandInScope() {
        CoInitialize(nullptr);
        wl::SetAxControlCreator(&webstandin::CreateStandIn);
        wl::GetAppModule().AddMessageLoop(&loop);
    }
    ~StandInScope() {
        Pump(&loop);
        wl::GetAppModule().RemoveMessageLoop();
        wl::SetAxControlCreator(nullptr);
        CoUninitialize();
    }
    wl::CMessageLoop loop;
};

// The stand-in hosted in a window of the host class, or null.
inline wl::CComPtr<IWebStandIn> StandInOf(HWND hostWindow) {
    wl::CComPtr<IWebStandIn> standIn;
    if (wl::CAxHost* host = wl::AxGetHost(hostWindow)) host->QueryControl(&standIn);
    return standIn;
}

}  // namespace webtest
