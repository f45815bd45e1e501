// The frame operations the window host uses, in one place.
#pragma once
#include <windows.h>

#include "frame/XFrame.h"
#include "paint/PaintTree.h"

namespace xwnd {

inline RECT Rect(CXFrame* f) {
    return f->GetRect();
}
inline RECT AbsRect(CXFrame* f) {
    return f->GetAbsRect();
}
inline RECT ScreenRect(CXFrame* f) {
    return f->GetScreenRect();
}
inline bool Visible(CXFrame* f) {
    return f->IsVisible() != 0;
}
inline bool Enabled(CXFrame* f) {
    return f->IsEnabled() != 0;
}
inline bool DragEnabled(CXFrame* f) {
    return f->IsDragEnabled() != 0;
}
inline int NcHitValue(CXFrame* f) {
    return f->GetNCHittest();
}
inline bool LayoutDirty(CXFrame* f) {
    return f->IsLayoutDirty() != 0;
}
inline bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}
// Whether the root's first background is a 24-bit skin image.
bool HasOpaqueImageBackground(CXFrame* root);

}  // namespace xwnd
