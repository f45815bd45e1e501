// CLogicSrcShot: starts the screenshot tool, from the panel's button and on
// "OnSrcShot" (the screenshot hotkey).
#pragma once
#include <string>

#include "element/ObserverTemplates.h"

class CLogicSrcShot {
public:
    CLogicSrcShot();
    ~CLogicSrcShot();
    CLogicSrcShot(const CLogicSrcShot&) = delete;
    CLogicSrcShot& operator=(const CLogicSrcShot&) = delete;

    // Hides every managed window but the taskbar button, then starts
    // Pictrel.exe from the program's folder when it is there. Returns 0.
    int RunScreenShotTool();

    int OnGeneralEvent(std::wstring name, int param);

private:
    TGeneralObserverObj<CLogicSrcShot> m_observer;
};

// "Pictrel.exe" in the program's folder.
std::wstring GetScreenShotToolPath();
