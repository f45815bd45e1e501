/*
 * Forwards a frame's requests to its host window; without a host they do nothing and the handle is
 * null.
 */
#include "frame/FrameHost.h"

#include "frame/XFrame.h"
#include "window/XWindow.h"

HWND FrameHostHwnd(CXWindow* host) { return host ? host->m_hWnd : nullptr; }

void FrameHostInvalidate(CXWindow* host, const RECT& rect) {
    if (host) host->Invalidate(rect.left, rect.top, rect.right, rect.bottom);
}

void FrameHostQueueLayout(CXWindow* host, CXFrame* frame) {
    if (host) host->AddPendingLayout(frame);
}
