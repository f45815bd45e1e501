/*
 * Decides whether the program must keep quiet by asking another program's window, and offers that
 * answer and the full-screen test through one shared object.
 */
#include "QuietMode.h"

#include "FullScreen.h"

BOOL AskSecurityMonitor() {
    HWND monitor = FindWindowW(L"TolvanexMonClass", nullptr);
    if (!monitor) return FALSE;
    DWORD_PTR answer = 0;
    // A timeout or failed send returns 0 and counts as no.
    if (!SendMessageTimeoutW(monitor, kSecurityMonitorMessage, kSecurityMonitorQuery, 0, SMTO_BLOCK,
                             kSecurityMonitorTimeoutMs, &answer))
        return FALSE;
    return answer == 1;
}

BOOL CQuietModeChecker::IsFullScreenAppActive() const {
    return ::IsFullScreenAppActive();
}

BOOL CQuietModeChecker::AskSecurityMonitor() const {
    return ::AskSecurityMonitor();
}

CQuietModeChecker& GetQuietModeChecker() {
    static CQuietModeChecker checker;
    return checker;
}
