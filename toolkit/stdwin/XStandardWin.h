// CXStandardWin and CXDialog: ordinary (not layered) windows that build
// their own caption in code when their window is made: a bar on top that
// drags the window, with a hidden icon place, a bold title and a close
// button, above an empty client panel. The caption replaces the root
// frame, so frames a description gave the window are not shown. Closing
// (the close button, WM_CLOSE, Alt+F4) ends a modal run with result 2.
#pragma once
#include "window/XWindow.h"

class CXButton;
class CXDockPanel;
class CXStatic;

class CXStandardWin : public CXWindow {
public:
    // {E3FFBD12-7019-488B-A4FB-782008453308}
    static constexpr GUID ClassId = {
        0xE3FFBD12, 0x7019, 0x488B, {0xA4, 0xFB, 0x78, 0x20, 0x08, 0x45, 0x33, 0x08}};
    static const int kCaptionHeight = 31;

    CXStandardWin();
    ~CXStandardWin() override;

    QL_ELEMENT_QUERY(CXStandardWin, CXWindow)
    // Paints the system's face colour under the caption and the window
    // colour under the client panel: the window has no skin images.
    HRESULT OnPaintBackground(HDC memDC) override;
    // Destroys the window; a modal run ends with result 2.
    virtual void Close();

    int OnCloseClick(int id, CXFrame* sender, int param);

    // The parts of the caption, null before the window is made; no added
    // reference.
    CXDockPanel* GetCaptionBar() const { return m_captionBar; }
    CXButton* GetCloseButton() const { return m_closeButton; }
    CXDockPanel* GetClientPanel() const { return m_clientPanel; }
    CXFrame* GetIconFrame() const { return m_iconFrame; }
    CXStatic* GetTitle() const { return m_title; }

    BEGIN_MSG_MAP(CXStandardWin)
    MESSAGE_HANDLER(WM_CREATE, OnCreateStandard)
    MESSAGE_HANDLER(WM_CLOSE, OnCloseMsg)
    CHAIN_MSG_MAP(CXWindow)
    END_MSG_MAP()

private:
    void BuildCaption();
    void ReleaseParts();
    LRESULT OnCreateStandard(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCloseMsg(UINT, WPARAM, LPARAM, BOOL&);

    CXButton* m_closeButton = nullptr;
    CXDockPanel* m_clientPanel = nullptr;
    CXFrame* m_iconFrame = nullptr;
    CXStatic* m_title = nullptr;
    CXDockPanel* m_captionBar = nullptr;
    TXEventObserverObj<CXStandardWin> m_closeObserver;
};

class CXDialog : public CXStandardWin {
public:
    // {6ED9EAD9-1B75-4948-A4C0-B0B9D3A518B0}
    static constexpr GUID ClassId = {
        0x6ED9EAD9, 0x1B75, 0x4948, {0xA4, 0xC0, 0xB0, 0xB9, 0xD3, 0xA5, 0x18, 0xB0}};

    QL_ELEMENT_QUERY(CXDialog, CXStandardWin)
};
