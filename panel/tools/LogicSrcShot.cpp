/*
 * Starts an outside screenshot program by two routes: a direct call, or a general notification
 * that the object listens for exactly as long as it lives.
 */
#include "tools/LogicSrcShot.h"

#include <windows.h>

#include <shlwapi.h>

#include "Paths.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "tools/SystemCalls.h"
#include "wndmgr/IWndMgr.h"

namespace {
const wchar_t kSrcShotNotify[] = L"OnSrcShot";
}  // namespace

std::wstring GetScreenShotToolPath() {
    return GetExeRelativePath(L"..\\Pictrel.exe");
}

CLogicSrcShot::CLogicSrcShot() : m_observer(this, &CLogicSrcShot::OnGeneralEvent) {
    AddGeneralObserver(kSrcShotNotify, &m_observer);
}

CLogicSrcShot::~CLogicSrcShot() {
    // The list was given a member's address, so it must let go before that member is destroyed.
    RemoveGeneralObserver(kSrcShotNotify, &m_observer);
}

int CLogicSrcShot::OnGeneralEvent(std::wstring name, int) {
    if (_wcsicmp(name.c_str(), kSrcShotNotify) == 0) RunScreenShotTool();
    return 0;
}

int CLogicSrcShot::RunScreenShotTool() {
    // Hidden before the tool starts, and also when the tool turns out to be missing.
    GetWndMgr()->HideAllExcept(L"ZQTaskBarBtn");
    const std::wstring tool = GetScreenShotToolPath();
    if (!tool.empty() && ::PathFileExistsW(tool.c_str()))
        GetSystemCalls().shellExecute(nullptr, nullptr, tool.c_str(), nullptr, nullptr, SW_SHOW);
    return 0;
}
