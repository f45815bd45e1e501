// The general-notification hub: named notifications with one 32-bit
// parameter, delivered to subscribed observers at once or, when posted,
// later from the message loop through a hidden message-only window.
#pragma once
#include <windows.h>

#include <string>

#include "element/Observers.h"

// Message the hub window handles by delivering the posted notifications.
const UINT WM_QL_GENERAL_NOTIFY = 1124;

// E_FAIL when the observer is null or already subscribed under the name.
HRESULT AddGeneralObserver(const std::wstring& name, IGeneralObserver* observer);
// E_FAIL when the pair is not subscribed.
HRESULT RemoveGeneralObserver(const std::wstring& name, IGeneralObserver* observer);
// Delivers now to the observers subscribed at the moment of the call, in
// subscription order; an observer unsubscribed during the delivery (for
// example destroyed by an earlier one) is not called afterwards.
int FireGeneralNotify(const std::wstring& name, int param);
// Queues the notification and posts the hub window message 1124.
int PostGeneralNotify(const std::wstring& name, int param);
// Delivers every notification posted so far, in post order.
void DispatchPostedGeneralNotify();
// The hub window, null until the first subscription.
HWND GetGeneralNotifyWindow();
