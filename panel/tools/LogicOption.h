// CLogicOption: the panel's option logic. It answers the panel-wide
// commands that other parts of the program ask for by general notification
// (the settings window, the desktop-shortcut import window, the add-program
// dialog, the sliding message windows, the loading pop-up), runs the option
// menu "XNBOption", brings up the install-complete notice three seconds after
// the last "OnInstOk" (timer 1 of its message sink) and keeps the panel's edit
// flag, which says whether the app box is in edit mode: "OnSetEdit" sets it to
// the int its parameter points to, "OnChangeEdit" flips it.
#pragma once
#include <windows.h>

#include <string>

#include "element/ObserverTemplates.h"
#include "tools/LogicOptionLoading.h"
#include "notify/MessageCallbackSink.h"

class CLogicOption {
public:
    // The option menu's command ids.
    enum Command {
        kAddProgram = 10012,
        kMsgCenter = 10013,
        kImportIcons = 10014,
        kSettings = 10021,
        kFeedback = 10022,
        kExit = 10023,
    };

    CLogicOption();
    ~CLogicOption();
    CLogicOption(const CLogicOption&) = delete;
    CLogicOption& operator=(const CLogicOption&) = delete;

    // The option menu at the screen point, owned by the window; the chosen
    // row's command runs once the menu has closed.
    void ShowOptionMenu(HWND owner, int x, int y);
    // The command of a menu row; 0 and unknown ids do nothing.
    void RunOptionCommand(int id, HWND owner);

    // The settings window, modal over the owner; nothing while the
    // add-program dialog or a modal pop-up of the program is open.
    void ShowSettingWnd(HWND owner);
    // The sliding message windows beside the parent: shown, or slid back
    // when they are out. Nothing for a skin that names no class for them.
    void ToggleMsgCenterWnd(HWND parent);
    void ToggleMsgAddWnd(HWND parent);
    // The feedback forum in the user's browser.
    void OpenFeedbackPage();

    // "OnLoading": the loading pop-up over the panel, at most once
    // (LogicOptionLoading.cpp).
    void ShowLoadingWnd();
    CXWindow* GetLoadingWnd() const { return m_loadingWnd.Get(); }  // no added reference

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
    // One notification the logic subscribes to, in subscription order.
    struct NotificationRow {
        const wchar_t* name;
        void (CLogicOption::*handler)(int param);
    };
    static const NotificationRow kNotifications[];
    // One row of the option menu and its command.
    struct MenuCommandRow {
        int id;
        void (CLogicOption::*action)(HWND owner);
    };
    static const MenuCommandRow kMenuCommands[];

    void OnSetting(int param);
    void OnImport(int param);
    void OnAddApp(int param);
    void OnLoading(int param);
    void OnMsgCenter(int param);
    void OnMsgAdd(int param);
    void OnMsgShow(int param);
    void OnInstOk(int id);
    void OnChangeEdit(int param);
    void OnSetEdit(int param);

    void AddProgram(HWND owner);
    void Feedback(HWND owner);
    void Exit(HWND owner);

    int OnSinkTimer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    TGeneralObserverObj<CLogicOption> m_observer;
    LoadingWndSlot m_loadingWnd;
    CMessageCallbackSink<CLogicOption> m_sink;
    int m_installId = 0;
    int m_editFlag = 0;
};
