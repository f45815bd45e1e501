#pragma once
// When the program must keep quiet: a full-screen program in front, or the
// security product's monitor window asking for quiet.
#include <windows.h>

// Message and argument the monitor window of class "TolvanexMonClass"
// answers with 1 while hotkeys must be ignored.
const UINT kSecurityMonitorMessage = 2309;
const WPARAM kSecurityMonitorQuery = 24;
const UINT kSecurityMonitorTimeoutMs = 1000;

// TRUE only when the monitor window exists and answers 1 within 1000 ms.
BOOL AskSecurityMonitor();

// The stateless object behind GetQuietModeChecker.
class CQuietModeChecker {
public:
    BOOL IsFullScreenAppActive() const;
    BOOL AskSecurityMonitor() const;
};

CQuietModeChecker& GetQuietModeChecker();
