// CLogicOption: the panel's option logic. It keeps the panel's edit flag,
// which says whether the app box is in edit mode: "OnSetEdit" sets it to the
// int its parameter points to, "OnChangeEdit" flips it. "OnAddApp" (the app
// box's add tile) is answered with "OnAddCustomApp", which opens the app
// page's add-program dialog. The option menu's rows open windows that the
// program does not have yet, so the option button shows no menu.
#pragma once
#include <windows.h>

#include <string>

#include "element/ObserverTemplates.h"
#include "tools/LogicOptionLoading.h"

class CLogicOption {
public:
    CLogicOption();
    ~CLogicOption();
    CLogicOption(const CLogicOption&) = delete;
    CLogicOption& operator=(const CLogicOption&) = delete;

    // The option menu "XNBOption" at the screen point; nothing yet.
    void ShowOptionMenu(HWND owner, int x, int y);

    // "OnLoading": the loading pop-up over the panel, at most once
    // (LogicOptionLoading.cpp).
    void ShowLoadingWnd();
    CXWindow* GetLoadingWnd() const { return m_loadingWnd.Get(); }  // no added reference

    int& EditFlag() { return m_editFlag; }
    int GetEditFlag() const { return m_editFlag; }

    int OnGeneralEvent(std::wstring name, int param);

private:
    TGeneralObserverObj<CLogicOption> m_observer;
    LoadingWndSlot m_loadingWnd;
    int m_editFlag = 0;
};
