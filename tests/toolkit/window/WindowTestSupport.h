// Frames that record what reaches them, and a shown host window to drive
// with real mouse messages (the cursor is put in place first).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "frame/XFrame.h"
#include "window/XWindow.h"

struct Delivery {
    std::wstring to;
    UINT msg;
    std::wstring sender;
    bool operator==(const Delivery& o) const {
        return to == o.to && msg == o.msg && sender == o.sender;
    }
};

// Paints the frame's rect with a translucent black of the given alpha, the
// way a skin image with an alpha channel would.
inline void PaintAlpha(HDC hdc, int l, int t, int r, int b, BYTE alpha) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 1;
    bi.bmiHeader.biHeight = 1;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dot = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dot) return;
    static_cast<BYTE*>(bits)[3] = alpha;
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, dot);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(hdc, l, t, r - l, b - t, mem, 0, 0, 1, 1, blend);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dot);
}

class RecordingFrame : public CXFrame {
public:
    RecordingFrame(std::vector<Delivery>* log, const wchar_t* name, COLORREF color = 0)
        : m_log(log), m_color(color) {
        SetName(name);
    }
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wp, LPARAM lp, BOOL* handled) override {
        if (msg != WM_SETCURSOR && msg != WM_CAPTURECHANGED)
            m_log->push_back({GetName(), msg, sender ? sender->GetName() : L""});
        return CXFrame::OnMessage(sender, msg, wp, lp, handled);
    }
    HRESULT Paint(HDC hdc, int l, int t, int r, int b) override {
        if (paintAlpha) PaintAlpha(hdc, l, t, r, b, paintAlpha);
        if (m_color) {
            RECT rc = {l, t, r, b};
            HBRUSH brush = CreateSolidBrush(m_color);
            FillRect(hdc, &rc, brush);
            DeleteObject(brush);
        }
        return 0;
    }
    HRESULT Layout() override {
        ++layouts;
        return CXFrame::Layout();
    }
    int layouts = 0;
    BYTE paintAlpha = 0;  // paints a translucent layer first when set

private:
    std::vector<Delivery>* m_log;
    COLORREF m_color;
};

// Delivers every pending message of the thread.
inline void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// Puts the cursor at a client point of the window and sends the mouse
// message there, the way the system would.
inline void MouseAt(HWND hWnd, UINT msg, int x, int y, WPARAM keys = 0) {
    POINT pt = {x, y};
    ClientToScreen(hWnd, &pt);
    SetCursorPos(pt.x, pt.y);
    SendMessageW(hWnd, msg, keys, MAKELPARAM(x, y));
}

inline std::vector<Delivery> Only(const std::vector<Delivery>& log, const std::wstring& to) {
    std::vector<Delivery> out;
    for (const auto& d : log)
        if (d.to == to) out.push_back(d);
    return out;
}

inline std::vector<Delivery> Without(const std::vector<Delivery>& log, UINT msg) {
    std::vector<Delivery> out;
    for (const auto& d : log)
        if (d.msg != msg) out.push_back(d);
    return out;
}
