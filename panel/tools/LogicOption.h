// CLogicOption: the panel's option logic. It keeps the panel's edit flag,
// which says whether the app box is in edit mode: "OnSetEdit" sets it to the
// int its parameter points to, "OnChangeEdit" flips it. The option menu's
// rows open windows that the program does not have yet, so the option
// button shows no menu.
#pragma once
#include <windows.h>

#include <string>

#include "element/ObserverTemplates.h"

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

private:
    TGeneralObserverObj<CLogicOption> m_observer;
    int m_editFlag = 0;
};
