#pragma once
#include <windows.h>

// Window classes of the taskbar's parts that Explorer registers itself:
// "ReBarWindow32" (the task band, which keeps its task list filling it),
// "MSTaskSwWClass" (the task list), "TrayNotifyWnd", "PwrMgrTrayGaugeWindow"
// and "ImmersiveGutter". Each paints a flat colour and a short label.
bool RegisterTrayPartClasses(HINSTANCE instance);

extern const wchar_t kBandClass[];
extern const wchar_t kTaskListClass[];
extern const wchar_t kNotifyClass[];
extern const wchar_t kGaugeClass[];
extern const wchar_t kGutterClass[];
