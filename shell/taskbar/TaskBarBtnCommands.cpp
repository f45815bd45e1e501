// The taskbar button's command lines: its own start's, and those a second
// start hands over.
#include <cwchar>

#include "CommandLine.h"
#include "modal/ModalWindows.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "startup/InstanceProtocol.h"
#include "taskbar/PanelAccess.h"
#include "taskbar/TaskBarBtn.h"
#include "wndmgr/IWndMgr.h"

bool CTaskBarBtn::ReadHandedOverText(const COPYDATASTRUCT* data, std::wstring* text) {
    if (!data || data->dwData != instance::kCommandLineCopyDataId || !data->lpData) return false;
    const DWORD bytes = data->cbData;
    if (bytes < sizeof(wchar_t) || bytes % sizeof(wchar_t) != 0 ||
        bytes > kMaxHandOverChars * sizeof(wchar_t))
        return false;
    const wchar_t* chars = static_cast<const wchar_t*>(data->lpData);
    const size_t count = bytes / sizeof(wchar_t);
    const wchar_t* end = std::wmemchr(chars, L'\0', count);
    if (!end || end == chars) return false;  // no terminator inside, or empty
    if (text) text->assign(chars, end);
    return true;
}

LRESULT CTaskBarBtn::OnCopyData(UINT, WPARAM, LPARAM lParam, BOOL&) {
    std::wstring text;
    if (!ReadHandedOverText(reinterpret_cast<const COPYDATASTRUCT*>(lParam), &text)) return 0;
    // The sender waits for this answer and ends the first instance when it
    // times out: the work runs after the answer, from the message loop.
    m_handedOver.push_back(std::move(text));
    if (!::PostMessageW(m_hWnd, UM_RUN_HANDED_OVER, 0, 0)) m_handedOver.pop_back();
    return 1;
}

LRESULT CTaskBarBtn::OnRunHandedOver(UINT, WPARAM, LPARAM, BOOL&) {
    if (m_handedOver.empty()) return 0;
    const std::wstring text = m_handedOver.front();
    m_handedOver.pop_front();
    CCommandLine& commandLine = CCommandLine::GetInstance();
    if (commandLine.Parse(text.c_str()) <= 0) return 0;
    // Remembered before the windows act: the panel's toggle that follows
    // the hand-over must not undo what the command line showed.
    m_actionFromHandOver = commandLine.HasSwitch(L"instok") || !commandLine.GetValue(L"start").empty();
    BroadcastCommandLine();
    return 0;
}

bool CTaskBarBtn::RunCommandLineActions() {
    CCommandLine& commandLine = CCommandLine::GetInstance();
    if (commandLine.HasSwitch(L"instok")) {
        const unsigned long id = wcstoul(commandLine.GetValue(L"instok").c_str(), nullptr, 10);
        if (GetOrCreatePanel()) FireGeneralNotify(L"OnInstOk", static_cast<int>(id));
        return true;
    }
    const std::wstring start = commandLine.GetValue(L"start");
    if (start.empty()) return false;
    BringToForeground(m_hWnd);
    if (start == L"cmdstart" || start == L"taskstart") {
        ShowMainPanel();
    } else if (start == L"accestart") {
        if (GetFileDialogOpenFlag() || IsModalWindowOpen()) return true;
        ShowMainPanel();
        FireGeneralNotify(L"OnRefresh", 0);
        FireGeneralNotify(L"OnAcceStart", 0);
    }
    return true;
}
