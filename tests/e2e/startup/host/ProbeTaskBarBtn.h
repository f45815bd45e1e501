// The probe that takes the taskbar button's place in the start-up host: a
// managed window "ZQTaskBarBtn" built by the window factory from the test
// skin, which writes what it sees of the program's start-up, running and
// shut-down to startup.record.txt beside the program.
#pragma once
#include <string>

#include "ProbeMessages.h"
#include "element/ObserverTemplates.h"
#include "wndmgr/InnerWnd.h"

class CProbeTaskBarBtn : public CInnerWnd {
public:
    CProbeTaskBarBtn();
    ~CProbeTaskBarBtn() override;

    const wchar_t* GetWndClassName() override { return L"ZQTaskBarBtn"; }
    int HandleCommandLine() override;

    BEGIN_MSG_MAP(CProbeTaskBarBtn)
    MESSAGE_HANDLER(WM_COPYDATA, OnCopyData)
    MESSAGE_HANDLER(11110, OnHandedOver)
    MESSAGE_RANGE_HANDLER(2024, 2028, OnLauncherMessage)
    MESSAGE_HANDLER(kLoopCheckMessage, OnLoopCheck)
    MESSAGE_HANDLER(kProbeExitMessage, OnExit)
    CHAIN_MSG_MAP(CInnerWnd)
    END_MSG_MAP()

private:
    static const UINT kLoopCheckMessage = WM_APP + 0x50;

    LRESULT OnCopyData(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnHandedOver(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLauncherMessage(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLoopCheck(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnExit(UINT, WPARAM, LPARAM, BOOL&);
    int OnNotify(std::wstring name, int param);

    TGeneralObserverObj<CProbeTaskBarBtn> m_notifyObserver;
    int m_commandLines = 0;
};

// Writes one line to the record.
void ProbeRecord(const std::string& line);
