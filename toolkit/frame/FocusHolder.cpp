#include "frame/XFrame.h"

namespace {
// The process-wide focused frame, held with a reference.
CXFrame*& FocusedFrame() {
    static CXFrame* focused = nullptr;
    return focused;
}
}  // namespace

int CXFrame::SetFocusElement(int) {
    CXFrame*& focused = FocusedFrame();
    if (focused == this) return 0;
    AddRef();
    CXFrame* previous = focused;
    focused = this;
    if (previous) previous->Release();
    return 0;
}

bool CXFrame::IsFocusElement() {
    return FocusedFrame() == this;
}
