// CXScrollFrame: shows one content frame through a clip frame and scrolls
// it vertically with its own CXVScrollBar, shown only while the content is
// taller than the view (with "AutoHide" only while the cursor is over the
// frame). The wheel, the arrow keys, the bar's buttons, track clicks and
// thumb drags move the content. Events: 1200 (parameter: the frame) after
// every scroll, 800 for a right-button press and 801 for a click on the
// clip frame or the content.
#pragma once
#include "frame/XFrame.h"

class CXVScrollBar;

class CXScrollFrame : public CXFrame {
public:
    // {E1029378-7275-4329-BA45-37C48A67399E}
    static constexpr GUID ClassId = {
        0xE1029378, 0x7275, 0x4329, {0xBA, 0x45, 0x37, 0xC4, 0x8A, 0x67, 0x39, 0x9E}};
    static const int kRightPressEvent = 800;
    static const int kClickEvent = 801;
    static const int kScrollEvent = 1200;

    CXScrollFrame();
    ~CXScrollFrame() override;

    QL_ELEMENT_QUERY(CXScrollFrame, CXFrame)
    // The bar keys apply only once the frame is attached (the bar exists).
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    // Attaches to the parent; the first time, makes the clip frame and the bar.
    HRESULT SetParent(CXElement* parent) override;
    // The clip frame and the bar are appended normally; any other frame
    // becomes the content, so of several children the last one wins.
    HRESULT AppendFrame(CXFrame* child) override;
    HRESULT RemoveFrame(CXFrame* child) override;
    HRESULT Layout() override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    virtual CXVScrollBar* GetScrollBar();  // no added reference

    // E_FAIL without a clip frame or for the current content. A new content
    // starts at the top; null only removes the old one.
    HRESULT SetContent(CXFrame* frame);
    CXFrame* GetContent() const { return m_content; }  // no added reference
    CXFrame* GetClipFrame() const { return m_clip; }   // no added reference
    // Clamped so that the content's bottom stops at the view's bottom.
    HRESULT SetScrollPos(int position);

    bool IsAutoHide() const { return m_autoHide; }
    bool IsNeedFocus() const { return m_needFocus; }
    bool IsBarOverContent() const { return m_barOverContent; }
    bool IsNeedMouseOn() const { return m_needMouseOn; }
    bool IsSupportKey() const { return m_supportKey; }

private:
    int OnScrollBarEvent(int id, CXFrame* sender, int param);
    int OnContentMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);
    void ApplyBarAttributes(const XAttributeMap& a);
    bool CursorInside();

    CXVScrollBar* m_bar = nullptr;
    CXFrame* m_content = nullptr;
    CXFrame* m_clip = nullptr;
    TXEventObserverObj<CXScrollFrame> m_barObserver;
    TXMessageObserverObj<CXScrollFrame> m_messageObserver;
    bool m_autoHide = false;
    bool m_needFocus = false;
    bool m_barOverContent = false;
    bool m_needMouseOn = true;
    bool m_supportKey = true;
};
