#include "startup/HandOver.h"

#include "Paths.h"
#include "hook/LauncherProtocol.h"
#include "startup/InstanceProtocol.h"

using namespace instance;

namespace {

std::wstring LongForm(const std::wstring& path) {
    wchar_t buf[MAX_PATH] = L"";
    const DWORD n = ::GetLongPathNameW(path.c_str(), buf, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return path;
    return buf;
}

}  // namespace

BOOL FindOtherInstances(PidSet& pids) {
    // Never closed: the mutex marks this process as the running instance
    // until the system releases it with the process.
    HANDLE mutex = ::CreateMutexW(nullptr, TRUE, kSingleInstanceMutex);
    if (!mutex || ::GetLastError() != ERROR_ALREADY_EXISTS) return FALSE;
    if (!FindProcessesByName(kProgramFileName, pids)) return FALSE;
    pids.erase(::GetCurrentProcessId());
    return !pids.empty();
}

LRESULT SendCommandLineToWindow(HWND wnd, const CCommandLine& commandLine) {
    if (!wnd || !::IsWindow(wnd)) return 0;
    const std::wstring& text = commandLine.GetText();
    COPYDATASTRUCT data = {};
    data.dwData = kCommandLineCopyDataId;
    data.cbData = DWORD((text.size() + 1) * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(text.c_str());
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(wnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                 SMTO_ABORTIFHUNG, kHandOverTimeoutMs, &answer);
}

HWND FindInstanceButtonWindow(const PidSet& instances) {
    for (HWND wnd = ::FindWindowExW(nullptr, nullptr, launcher::kTaskBarBtnClass, nullptr); wnd;
         wnd = ::FindWindowExW(nullptr, wnd, launcher::kTaskBarBtnClass, nullptr)) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(wnd, &pid);
        if (pid && instances.count(pid)) return wnd;
    }
    return nullptr;
}

bool IsSameImagePath(const std::wstring& a, const std::wstring& b) {
    if (a.empty() || b.empty()) return false;
    return ::lstrcmpiW(LongForm(a).c_str(), LongForm(b).c_str()) == 0;
}

PidSet SelectSameImageProcesses(const PidSet& pids, const std::wstring& imagePath) {
    PidSet same;
    for (DWORD pid : pids)
        if (IsSameImagePath(GetProcessImagePath(pid), imagePath)) same.insert(pid);
    return same;
}

int HandOverToRunningInstance() {
    PidSet others;
    if (!FindOtherInstances(others)) return 1;
    // Only a button window of one of the processes found is handed the
    // command line, so no other program's window of that class receives it.
    HWND button = FindInstanceButtonWindow(others);
    if (button && SendCommandLineToWindow(button, CCommandLine::GetInstance())) {
        ::PostMessageW(button, UM_COMMANDLINE_HANDED_OVER, 0, 0);
        ::TerminateProcess(::GetCurrentProcess(), 0);
    }
    // An instance that cannot take the command line is ended, but only a
    // copy of this very program: another program that happens to carry the
    // same file name is left alone.
    PidSet own = SelectSameImageProcesses(others, GetExeFullPath());
    own.erase(::GetCurrentProcessId());
    TerminateProcessSet(own);
    return 1;
}
