// Fixtures of the scroll frame tests: a content frame of a chosen desired
// height (painted in stripes so that pixels show where it was scrolled to)
// and a scroll frame attached to a root.
#pragma once
#include <windows.h>

#include "frame/XFrame.h"
#include "scroll/XScrollFrame.h"
#include "scroll/XVScrollBar.h"

// Measures `height` tall at any width; paints row y in StripeColor(y).
class TallContent : public CXFrame {
public:
    explicit TallContent(int height) : m_height(height) {}
    SIZE GetDesiredSize() override { return SIZE{GetWidth(), m_height}; }
    HRESULT Paint(HDC hdc, int l, int t, int r, int b) override {
        for (int y = t; y < b; ++y) {
            RECT row = {l, y, r, y + 1};
            HBRUSH brush = CreateSolidBrush(StripeColor(y - t));
            FillRect(hdc, &row, brush);
            DeleteObject(brush);
        }
        return S_OK;
    }
    static COLORREF StripeColor(int y) { return RGB(y & 0xFF, (y >> 8) & 0xFF, 77); }
    void SetDesiredHeight(int height) { m_height = height; }

private:
    int m_height;
};

// A scroll frame of w x h at (0, 0) inside a root, attached and shown, with
// a content of the given desired height (none for 0).
struct ScrollFixture {
    ScrollFixture(int w, int h, int contentHeight) {
        root = new CXFrame;
        root->AddRef();
        root->SetRect(0, 0, w + 100, h + 100);
        root->SetParentVisible(TRUE);
        frame = new CXScrollFrame;
        frame->SetParent(root);
        frame->SetRect(0, 0, w, h);
        bar = frame->GetScrollBar();
        if (contentHeight > 0) {
            content = new TallContent(contentHeight);
            frame->AppendFrame(content);
        }
    }
    ~ScrollFixture() {
        root->Detach();
        root->Release();
    }
    void Layout() { frame->Layout(); }
    int ContentTop() { return content->GetRect().top; }

    CXFrame* root = nullptr;
    CXScrollFrame* frame = nullptr;
    CXVScrollBar* bar = nullptr;
    TallContent* content = nullptr;
};
