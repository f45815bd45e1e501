// Message-map macros for wl::CWindowImpl classes. A map answers TRUE when it
// handled the message; CHAIN_MSG_MAP hands the message to a base class's map.
// Handlers have the form LRESULT OnX(UINT msg, WPARAM, LPARAM, BOOL& handled)
// and may clear `handled` to let the message go on.
#pragma once
#include <windows.h>

#define BEGIN_MSG_MAP(theClass)                                                   \
public:                                                                           \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, \
                              LRESULT& lResult, DWORD dwMsgMapID = 0) override {  \
        BOOL bHandled = TRUE;                                                     \
        (void)hWnd;                                                               \
        (void)bHandled;                                                           \
        switch (dwMsgMapID) {                                                     \
            case 0:

#define MESSAGE_HANDLER(msg, func)                      \
    if (uMsg == (msg)) {                                \
        bHandled = TRUE;                                \
        lResult = func(uMsg, wParam, lParam, bHandled); \
        if (bHandled) return TRUE;                      \
    }

#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)                                       \
    if (static_cast<UINT>(uMsg - (msgFirst)) <= static_cast<UINT>((msgLast) - (msgFirst))) { \
        bHandled = TRUE;                                                                     \
        lResult = func(uMsg, wParam, lParam, bHandled);                                      \
        if (bHandled) return TRUE;                                                           \
    }

#define CHAIN_MSG_MAP(theChainClass) \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, 0)) return TRUE;

// Sends notifications back to the child window that caused them (message +
// OCM__BASE); unhandled when no such child exists.
#define REFLECT_NOTIFICATIONS()                                         \
    {                                                                   \
        bHandled = TRUE;                                                \
        lResult = ReflectNotifications(uMsg, wParam, lParam, bHandled); \
        if (bHandled) return TRUE;                                      \
    }

#define END_MSG_MAP() \
    break;            \
    default:          \
        break;        \
        }             \
        return FALSE; \
        }

#ifndef OCM__BASE
#define OCM__BASE (WM_USER + 0x1c00)
#endif
