// CLogicOption: the panel's option logic. It answers the panel-wide
// commands that other parts of the program ask for by general notification
// (the settings window, the add-program dialog, the sliding message
// windows, the loading pop-up), runs the option menu "XNBOption" and keeps the panel's edit
// flag, which says whether the app box is in edit mode: "OnSetEdit" sets it
// to the int its parameter points to, "OnChangeEdit" flips it.
#pragma once
#include <windows.h>

#include <string>

#include "element/ObserverTemplates.h"
#include "tools/LogicOptionLoading.h"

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
    void OnAddApp(int param);
    void OnLoading(int param);
    void OnMsgCenter(int param);
    void OnMsgAdd(int param);
    void OnMsgShow(int param);
    void OnChangeEdit(int param);
    void OnSetEdit(int param);

    void AddProgram(HWND owner);
    void Feedback(HWND owner);
    void Exit(HWND owner);

    TGeneralObserverObj<CLogicOption> m_observer;
    LoadingWndSlot m_loadingWnd;
    int m_editFlag = 0;
};
