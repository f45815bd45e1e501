// Helpers for the control tests: an event recorder and a drawable that
// records where it was drawn. Pixels are read through fixtures/Canvas.h.
#pragma once
#include <windows.h>

#include <vector>

#include "draw/XDraw.h"
#include "frame/XFrame.h"
#include "fixtures/Canvas.h"

struct FiredEvent {
    int id;
    CXElement* sender;
    int param;
    int pointee;  // for events whose parameter points to an int
};

class EventLog : public IEventObserver {
public:
    int OnFrameEvent(int id, CXFrame* sender, int param) override {
        return Record(id, static_cast<CXElement*>(sender), param);
    }
    int OnElementEvent(int id, CXElement* sender, int param) override {
        return Record(id, sender, param);
    }
    void Watch(CXElement* e, std::initializer_list<int> ids) {
        for (int id : ids) e->AddEventObserver(id, this);
    }
    std::vector<int> Ids() const {
        std::vector<int> out;
        for (const auto& e : events) out.push_back(e.id);
        return out;
    }
    std::vector<FiredEvent> events;
    std::vector<int> pointerEvents;  // ids whose int parameter is dereferenced

private:
    int Record(int id, CXElement* sender, int param) {
        int pointee = 0;
        for (int p : pointerEvents)
            if (p == id && param) pointee = *reinterpret_cast<int*>(static_cast<INT_PTR>(param));
        events.push_back({id, sender, param, pointee});
        return 0;
    }
};

// A drawable with a natural size that fills with a colour and records the
// rectangles it was drawn into.
class SizedFill : public CXDraw {
public:
    SizedFill(int w, int h, COLORREF color) : m_w(w), m_h(h), m_color(color) {}
    HRESULT Draw(HDC hdc, int l, int t, int r, int b) override {
        draws.push_back(RECT{l, t, r, b});
        RECT rc = {l, t, r, b};
        HBRUSH brush = CreateSolidBrush(m_color);
        FillRect(hdc, &rc, brush);
        DeleteObject(brush);
        return S_OK;
    }
    void GetSize(int* w, int* h) override {
        if (w) *w = m_w;
        if (h) *h = m_h;
    }
    std::vector<RECT> draws;

private:
    int m_w, m_h;
    COLORREF m_color;
};

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
