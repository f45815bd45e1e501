/*
 * Walks a frame tree without recursion and paints each visible frame before its children. Every
 * step narrows the clip to the part of the parent that shows, and a frame that is hidden or fully
 * cut away takes its whole subtree with it. Single frames go straight to the target DC at full
 * alpha, or through an off-screen bitmap when they are translucent or disabled.
 */
#include "paint/PaintTree.h"

#include <vector>

#include "frame/XFrame.h"

namespace {

// Paints the frame through an off-screen copy of the target pixels, then
// blends it back with a constant alpha.
void PaintBlended(HDC hdc, CXFrame* frame, const RECT& target, BYTE alpha) {
    const int w = target.right - target.left, h = target.bottom - target.top;
    if (w <= 0 || h <= 0) return;
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bmp = mem ? Create32BitDIB(w, h) : nullptr;
    if (!mem || !bmp) {
        if (bmp) DeleteObject(bmp);
        if (mem) DeleteDC(mem);
        return;
    }
    HGDIOBJ old = SelectObject(mem, bmp);
    // Starting from the target's own pixels means that places the frame leaves unpainted blend
    // with themselves and stay as they were.
    BitBlt(mem, 0, 0, w, h, hdc, target.left, target.top, SRCCOPY);
    frame->Paint(mem, 0, 0, w, h);
    // With the format field 0, per-pixel alpha is ignored and only the constant counts: alpha 127
    // mixes about half frame and half background.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, 0};
    AlphaBlend(hdc, target.left, target.top, w, h, mem, 0, 0, w, h, blend);
    // The bitmap must leave the DC before it is deleted.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
}

void DrawBorderLine(HDC hdc, const RECT& target, COLORREF color) {
    HPEN pen = CreatePen(PS_DOT, 1, color);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, target.left, target.top, target.right, target.bottom);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
}

// The frame's target rect cut to `clip`; false when it should not paint.
bool PaintableRect(CXFrame* frame, int dx, int dy, const RECT& clip, RECT* target, RECT* cut) {
    if (!frame->IsVisible() || frame->IsSuppressDraw()) return false;
    *target = frame->GetAbsRect();
    OffsetRect(target, dx, dy);
    // IntersectRect returns 0 for an empty overlap, so zero-sized frames are skipped too.
    return IntersectRect(cut, target, &clip) != 0;
}

// One level of the walk: `next` is the index of the child to visit next, and `clip` is the visible
// part of `frame` that bounds its children.
struct Entry {
    CXFrame* frame;
    int next;
    RECT clip;
};

}  // namespace

HRESULT PaintElement(HDC hdc, CXFrame* frame, int left, int top, int right, int bottom,
                     const RECT* clip) {
    if (!frame) return E_FAIL;
    // Restoring this state at the end undoes the clip, so one frame's clip does not narrow the
    // next one's.
    const int saved = SaveDC(hdc);
    if (clip) IntersectClipRect(hdc, clip->left, clip->top, clip->right, clip->bottom);
    int alpha = frame->GetAlpha();
    // Full alpha 255 becomes 127 here, which sends a disabled frame down the blended path.
    if (!frame->IsEnabled()) alpha /= 2;
    const RECT target = {left, top, right, bottom};
    if (alpha == 255) {
        frame->Paint(hdc, left, top, right, bottom);
        if (frame->GetBorderColor() != 0) DrawBorderLine(hdc, target, frame->GetBorderColor());
    } else {
        PaintBlended(hdc, frame, target, static_cast<BYTE>(alpha));
    }
    RestoreDC(hdc, saved);
    return S_OK;
}

HRESULT PaintElementTree(HDC hdc, CXFrame* frame, int dx, int dy, const RECT* clip) {
    if (!frame) return E_FAIL;
    // Stands for no clip; the width is 0x7FFFFFFE, which still fits in an int.
    RECT all = {-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};
    RECT target, cut;
    if (!PaintableRect(frame, dx, dy, clip ? *clip : all, &target, &cut)) return S_OK;
    PaintElement(hdc, frame, target.left, target.top, target.right, target.bottom, &cut);
    std::vector<Entry> stack;
    stack.push_back(Entry{frame, 0, cut});
    while (!stack.empty()) {
        Entry& top = stack.back();
        if (top.next >= top.frame->GetFrameCount()) {
            stack.pop_back();
            continue;
        }
        // The index advances before the child is pushed, so the walk resumes with the next sibling
        // once the child's subtree is done.
        CXFrame* child = top.frame->GetFrame(top.next++);
        const RECT parentClip = top.clip;  // `top` may move when the stack grows
        if (!child || !PaintableRect(child, dx, dy, parentClip, &target, &cut)) continue;
        PaintElement(hdc, child, target.left, target.top, target.right, target.bottom, &cut);
        stack.push_back(Entry{child, 0, cut});
    }
    return S_OK;
}
