// CLiveInstallDlg ("ZQLiveInstallDlg"): a modal topmost dialog with a title,
// a text and a progress bar, laid out by "\LiveInstall\LiveInstallWnd.xml"
// when its window is made. Its creator gives the texts before making the
// window (they are empty otherwise); how the bar would be fed is left to
// whoever opens it, and nothing in the program does. A close by any way
// ends a modal run with 2. WM_COPYDATA is answered 0 and does nothing,
// whoever sends it. While it shows, the program counts a modal window as
// open.
#pragma once
#include <string>

#include "window/LayerdWindow.h"

class CXFrame;
class CXProgressCtrl;
class CXStatic;

struct LiveInstallTexts {
    std::wstring title;
    std::wstring content;
};

class CLiveInstallDlg : public CLayerdWindow {
public:
    // {3BCF5F35-8DA4-4BBE-AC94-9F8A713AB5BD}
    static constexpr GUID ClassId = {
        0x3BCF5F35, 0x8DA4, 0x4BBE, {0xAC, 0x94, 0x9F, 0x8A, 0x71, 0x3A, 0xB5, 0xBD}};

    CLiveInstallDlg();
    ~CLiveInstallDlg() override;

    QL_ELEMENT_QUERY(CLiveInstallDlg, CLayerdWindow)
    const wchar_t* GetWndClassName() override { return L"ZQLiveInstallDlg"; }

    // Read when the window is made.
    void SetTexts(const LiveInstallTexts& texts) { m_texts = texts; }
    const LiveInstallTexts& GetTexts() const { return m_texts; }
    int OnElementEvent(int id, CXFrame* sender, int param);

    // The parts, bound when the window is made (no added reference).
    CXStatic* GetTitle() const { return m_title; }
    CXStatic* GetContent() const { return m_content; }
    CXFrame* GetBtnClose() const { return m_btnClose; }
    CXProgressCtrl* GetProgCtrl() const { return m_progCtrl; }

    BEGIN_MSG_MAP(CLiveInstallDlg)
    MESSAGE_HANDLER(WM_CREATE, OnCreateMsg)
    MESSAGE_HANDLER(WM_COPYDATA, OnCopyData)
    MESSAGE_HANDLER(WM_CLOSE, OnClosing)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnClosing)
    MESSAGE_HANDLER(WM_DESTROY, OnClosing)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    LRESULT OnCreateMsg(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCopyData(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnClosing(UINT, WPARAM, LPARAM, BOOL&);
    void OnCreate();
    void ReleaseParts();

    CXStatic* m_title = nullptr;
    CXStatic* m_content = nullptr;
    CXFrame* m_btnClose = nullptr;
    CXProgressCtrl* m_progCtrl = nullptr;
    LiveInstallTexts m_texts;
    TXEventObserverObj<CLiveInstallDlg> m_observer;
};
