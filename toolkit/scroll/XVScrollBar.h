// CXVScrollBar: a vertical scroll bar with a three-state thumb (body and
// grip per state), a track (the frame background), optional top and bottom
// buttons and a position in pixels over a range (the content height). It
// fires 1200 when its position changes.
#pragma once
#include "frame/XFrame.h"

class CXButton;
class CXDraw;

class CXVScrollBar : public CXFrame {
public:
    // {F71335CA-8078-44EA-AA19-076D708E5BC5}
    static constexpr GUID ClassId = {
        0xF71335CA, 0x8078, 0x44EA, {0xAA, 0x19, 0x07, 0x6D, 0x70, 0x8E, 0x5B, 0xC5}};
    static const int kScrollEvent = 1200;
    enum State { kNormal = 0, kOn = 1, kDown = 2 };

    CXVScrollBar();
    ~CXVScrollBar() override;

    QL_ELEMENT_QUERY(CXVScrollBar, CXFrame)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    // Attaches to the parent, then (once) the bottom and the top button.
    HRESULT SetParent(CXElement* parent) override;
    HRESULT Layout() override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;
    // The track background's size; 14 x 0 without one.
    SIZE GetDesiredSize() override;

    // Clamped to 0..GetMaxPos(); 1200 when it changed.
    HRESULT SetPos(int position);
    // n steps down (negative: up), clamped; nothing while the whole range is
    // in view, else 1200 even when the position stayed.
    HRESULT ScrollBy(int steps);
    int GetPos() const { return m_pos; }
    void SetRange(int range) { m_range = range; }
    int GetRange() const { return m_range; }
    void SetStep(int step) { m_step = step; }
    int GetStep() const { return m_step; }
    // The height of the view the range is seen through (the scroll frame's
    // content area, which margins can make shorter than the bar); 0 means
    // the bar's own height. The position stops where the range's end meets
    // the view's bottom.
    void SetViewHeight(int height) { m_viewHeight = height; }
    int GetViewHeight();
    int GetMaxPos();

    void SetThumbBody(int state, CXDraw* drawable);
    void SetThumbGrip(int state, CXDraw* drawable);
    CXDraw* GetThumbBody(int state) const;  // no added reference
    CXDraw* GetThumbGrip(int state) const;  // no added reference
    void SetTopButtonSize(int width, int height);
    void SetBottomButtonSize(int width, int height);
    CXButton* GetTopButton() const { return m_topButton; }        // no added reference
    CXButton* GetBottomButton() const { return m_bottomButton; }  // no added reference
    RECT GetThumbRect() const { return m_thumb; }
    int GetState() const { return m_state; }
    bool IsDragging() const { return m_dragging; }

private:
    static bool ValidState(int state) { return state >= kNormal && state <= kDown; }
    int OnButtonEvent(int id, CXFrame* sender, int param);
    bool HasButtons() const;
    // Start and end of the track in bar coordinates (between the buttons).
    void GetTrack(int* first, int* after);
    RECT ThumbScreenRect();
    bool CursorOnThumb();
    void SetState(int state);
    void DragTo(int cursorY);

    CXDraw* m_bodies[3] = {};
    CXDraw* m_grips[3] = {};
    int m_state = kNormal;
    RECT m_thumb = {0, 0, 0, 0};
    int m_range = 0;
    int m_pos = 0;
    int m_step = 30;
    bool m_dragging = false;
    int m_grabOffset = 0;
    SIZE m_topSize = {0, 0};
    SIZE m_bottomSize = {0, 0};
    int m_viewHeight = 0;
    CXButton* m_topButton = nullptr;
    CXButton* m_bottomButton = nullptr;
    bool m_buttonsAttached = false;
    TXEventObserverObj<CXVScrollBar> m_buttonObserver;
};
