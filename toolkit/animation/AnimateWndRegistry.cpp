/*
 * Finds or creates the pop-up for a window handle and keeps one reference on it. A stale entry is
 * noticed only when its handle is asked for again, so GetCount may include pop-ups that are
 * already destroyed.
 */
#include "animation/AnimateWndRegistry.h"

#include "animation/AnimateWnd.h"

AnimateWndRegistry& GetAnimateWndRegistry() {
    static AnimateWndRegistry* registry = new AnimateWndRegistry;
    return *registry;
}

CAnimateWnd* AnimateWndRegistry::GetAnimateWnd(HWND hwnd) {
    std::map<HWND, CAnimateWnd*>::iterator found = m_windows.find(hwnd);
    if (found != m_windows.end()) {
        CAnimateWnd* known = found->second;
        if (IsWindow(hwnd) && known->m_hWnd && IsWindow(known->m_hWnd)) return known;
        // Destroyed with its owner (the handle may name a new window by now).
        m_windows.erase(found);
        known->Release();
    }
    if (!hwnd || !IsWindow(hwnd)) return nullptr;
    CAnimateWnd* created = new CAnimateWnd;
    created->AddRef();
    RECT rc = {0, 0, 0, 0};
    if (!created->Create(hwnd, &rc, L"", WS_POPUP, CAnimateWnd::kExStyle)) {
        // Not in the map yet, so the reference taken above is given back here.
        created->Release();
        return nullptr;
    }
    m_windows[hwnd] = created;
    return created;
}
