#include "wndmgr/InnerWnd.h"

#include "TextUtil.h"
#include "wndmgr/WndMgr.h"

CInnerWnd::CInnerWnd(IWndMgr* manager, const wchar_t* name)
    : m_manager(manager), m_wndName(ToLowerText(name)) {
    if (m_manager) m_manager->RegisterWnd(this, m_wndName.c_str());
}

CInnerWnd::~CInnerWnd() {
    // Destroyed while the object is still a layered window, so WM_DESTROY
    // runs the layered window's own handler.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

IInnerWnd* CInnerWnd::FindWnd(const wchar_t* name) {
    if (!name || !m_manager) return nullptr;
    return m_manager->FindWnd(ToLowerText(name).c_str());
}

BOOL CInnerWnd::Show() {
    return ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                          SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
}

int CInnerWnd::Hide() {
    ::ShowWindow(m_hWnd, SW_HIDE);
    return 1;
}
