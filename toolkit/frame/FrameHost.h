// The calls a frame makes on the window that hosts its tree.
#pragma once
#include <windows.h>

class CXFrame;
class CXWindow;

HWND FrameHostHwnd(CXWindow* host);
// Repaints a rect of the host's client area.
void FrameHostInvalidate(CXWindow* host, const RECT& rect);
// Queues the frame for the host's next relayout pass.
void FrameHostQueueLayout(CXWindow* host, CXFrame* frame);
