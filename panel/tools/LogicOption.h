// CLogicOption: the panel's option logic. It keeps the panel's edit flag,
// which says whether the app box is in edit mode: "OnSetEdit" sets it to the
// int its parameter points to, "OnChangeEdit" flips it. "OnAddApp" (the app
// box's add tile) is answered with "OnAddCustomApp", which opens the app
// page's add-program dialog. "OnImport" opens the desktop-shortcut import
// window; "OnInstOk" (the installed program's id) brings up the
// install-complete notice three seconds after the last one, through timer 1
// of the logic's message sink. The option menu's rows open windows that the
// program does not have yet, so the option button shows no menu.
#pragma once
#include <windows.h>

#include <string>

#include "element/ObserverTemplates.h"
#include "notify/MessageCallbackSink.h"

class CLogicOption {
public:
    CLogicOption();
    ~CLogicOption();
    CLogicOption(const CLogicOption&) = delete;
    CLogicOption& operator=(const CLogicOption&) = delete;

    // The option menu "XNBOption" at the screen point; nothing yet.
    void ShowOptionMenu(HWND owner, int x, int y);

    int& EditFlag() { return m_editFlag; }
    int GetEditFlag() const { return m_editFlag; }

    int OnGeneralEvent(std::wstring name, int param);

    // The import window, modal over the owner; nothing while the file
    // dialog or a modal pop-up is open. An owner that is no window of this
    // process (the blank menu may give none) is replaced by the panel.
    void ShowImportIconWnd(HWND owner);
    // The install-complete notice for the program, when it may be shown.
    void ShowInstCompleteWnd(int id);
    // Timer 1 of the sink: the notice for the last "OnInstOk".
    void OnTimer(UINT_PTR id);
    enum : UINT_PTR { kInstOkTimer = 1 };
    static const UINT kInstOkDelayMs = 3000;
    HWND GetSinkHwnd() const { return m_sink.GetHwnd(); }
    int GetInstallId() const { return m_installId; }

private:
    int OnSinkTimer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void OnInstOk(int id);

    TGeneralObserverObj<CLogicOption> m_observer;
    CMessageCallbackSink<CLogicOption> m_sink;
    int m_installId = 0;
    int m_editFlag = 0;
};
