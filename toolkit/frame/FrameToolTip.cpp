/*
 * Shows and hides a frame's tooltip through one native tooltip window, created on first use and
 * remembered in m_toolTipWnd. The control finds its tool by parent and host window handles, so
 * showing and hiding both rebuild the same key with ToolOf. Showing relays a synthetic mouse move
 * and then sets the text; hiding blanks the text and destroys the window.
 */
#include "frame/XFrame.h"

#include <commctrl.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

TOOLINFOW ToolOf(HWND hostHwnd) {
    TOOLINFOW info = {};
    info.cbSize = TTTOOLINFOW_V2_SIZE;  // 48 bytes on 32-bit
    info.uFlags = TTF_IDISHWND;
    info.hwnd = hostHwnd ? GetParent(hostHwnd) : nullptr;
    info.uId = reinterpret_cast<UINT_PTR>(hostHwnd);
    // HideToolTip sends this empty text as it is to blank the tip; ShowToolTip replaces it before
    // its final update.
    info.lpszText = const_cast<wchar_t*>(L"");
    return info;
}

}  // namespace

void CXFrame::ShowToolTip(int x, int y) {
    InitCommonControls();
    if (m_toolTip.empty()) return;
    HWND host = GetHostHwnd();
    TOOLINFOW info = ToolOf(host);
    if (!m_toolTipWnd || !IsWindow(m_toolTipWnd)) {
        m_toolTipWnd = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"",
                                       TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, nullptr, nullptr,
                                       reinterpret_cast<HINSTANCE>(&__ImageBase), nullptr);
        if (!m_toolTipWnd) return;
        // Setting a maximum width also lets long text wrap onto several lines.
        SendMessageW(m_toolTipWnd, TTM_SETMAXTIPWIDTH, 0, 245);
        SendMessageW(m_toolTipWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        // Ten double-click times: a setting of 500 ms gives 5000 ms.
        const UINT delay = GetDoubleClickTime() * 10;
        SendMessageW(m_toolTipWnd, TTM_SETDELAYTIME, TTDT_AUTOPOP, delay & 0xFFFF);
        SendMessageW(m_toolTipWnd, TTM_SETDELAYTIME, TTDT_RESHOW, delay & 0xFFFF);
        SendMessageW(m_toolTipWnd, TTM_ACTIVATE, TRUE, 0);
    }
    MSG relay = {};
    relay.hwnd = host;
    relay.message = WM_MOUSEMOVE;
    relay.lParam = MAKELPARAM(x, y);
    SendMessageW(m_toolTipWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
    info.lpszText = const_cast<wchar_t*>(m_toolTip.c_str());
    SendMessageW(m_toolTipWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CXFrame::HideToolTip() {
    if (m_toolTip.empty() || !m_toolTipWnd || !IsWindow(m_toolTipWnd)) return;
    TOOLINFOW info = ToolOf(GetHostHwnd());
    SendMessageW(m_toolTipWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    DestroyToolTipWindow();
}

void CXFrame::DestroyToolTipWindow() {
    // The member is cleared first, so code reached from DestroyWindow finds no tip to destroy
    // again.
    HWND tip = m_toolTipWnd;
    m_toolTipWnd = nullptr;
    if (tip && IsWindow(tip)) DestroyWindow(tip);
}
