// The process-wide modal stack and table of disabled owners of
// CXWindow::DoModal (UI thread only).
#pragma once
#include <windows.h>

#include <map>
#include <vector>

class CXWindow;

struct ModalState {
    std::vector<CXWindow*> stack;     // innermost last
    std::map<HWND, int> ownerCounts;  // how many modal loops disable each owner
};

ModalState& GetModalState();
