/*
 * Stands in for the taskbar button during start-up and turns what happens to it into lines of a
 * record file that the tests read back. The first command line triggers a snapshot of what
 * start-up has set up so far, creates the managers and posts a message that is handled once
 * messages are dispatched. From then on each handler appends one line, so the order of lines is
 * the order of events. The destructor adds the last line of the button itself, telling whether the
 * launcher thread had ended by then.
 */
#include "ProbeTaskBarBtn.h"

#include <objbase.h>

#include "../fixtures/RecordLine.h"
#include "CommandLine.h"
#include "WlAppModule.h"
#include "crash/DumpHelper.h"
#include "hook/LauncherProtocol.h"
#include "notify/GeneralNotify.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "singletons/SkinPaths.h"
#include "startup/ExitProgram.h"

namespace {

const char* Flag(bool on) {
    return on ? "1" : "0";
}

// Opens the mutex without creating it, so the probe cannot cause the state it reports. The final
// test looks only at the handle's value, which stays non-null after closing.
bool MutexExists() {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"ZQSingleInstance");
    if (mutex) CloseHandle(mutex);
    return mutex != nullptr;
}

bool ComInitialisedHere() {
    // S_FALSE: this thread had COM already. The probe's own call is undone.
    const HRESULT hr = CoInitialize(nullptr);
    // Both S_OK and S_FALSE add a reference that has to be given back. A thread in another
    // apartment model gets a failure code, which needs no undoing and is reported as 0.
    if (SUCCEEDED(hr)) CoUninitialize();
    return hr == S_FALSE;
}

// Whether the launcher event thread is gone: an auto-reset event set while
// the thread waits on it is taken at once; one that stays set has no waiter.
bool LauncherThreadGone() {
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE,
                              launcher::kLauncherEventNames[launcher::kEventRebarPosChanged]);
    // No event under this name counts as gone too.
    if (!event) return true;
    SetEvent(event);
    // A zero timeout polls without blocking, and a successful wait also takes the signal back.
    const bool stillSet = WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
    CloseHandle(event);
    return stillSet;
}

// Set when the process's static clean-up runs, which the normal shut-down
// never lets happen.
struct StaticCleanUpMarker {
    ~StaticCleanUpMarker() { ProbeRecord("static clean-up"); }
} g_staticCleanUp;

}  // namespace

void ProbeRecord(const std::string& line) {
    AppendRecordLine(FileBesideModule(nullptr, L"startup.record.txt"), line);
}

CProbeTaskBarBtn::CProbeTaskBarBtn() : CInnerWnd(GetWndMgr(), L"ZQTaskBarBtn") {
    m_notifyObserver.Bind(this, &CProbeTaskBarBtn::OnNotify);
    AddGeneralObserver(L"OnCloseWP", &m_notifyObserver);
    AddGeneralObserver(L"OnSaveData", &m_notifyObserver);
}

// The observers come off first, so no notification reaches a half-destroyed button.
CProbeTaskBarBtn::~CProbeTaskBarBtn() {
    RemoveGeneralObserver(L"OnCloseWP", &m_notifyObserver);
    RemoveGeneralObserver(L"OnSaveData", &m_notifyObserver);
    ProbeRecord(std::string("button destroyed launcher-thread-gone=") + Flag(LauncherThreadGone()));
}

int CProbeTaskBarBtn::HandleCommandLine() {
    ++m_commandLines;
    // Later command lines skip the snapshot and add only their own line.
    if (m_commandLines == 1) {
        // What the start-up has done by the time the button is built.
        CResourcePackage* package = GetResourcePackage(L"TaskBarBtn");
        ProbeRecord(std::string("button built") + " window=" + Flag(::IsWindow(m_hWnd)) +
                    " mutex=" + Flag(MutexExists()) + " com=" + Flag(ComInitialisedHere()) +
                    " crash-texts=" + Flag(CDumpHelper::GetInstance().GetTitle()[0] != 0) +
                    " module=" + Flag(wl::GetAppModule().GetModuleInstance() != nullptr) +
                    " package=" + Flag(package->GetPath() == GetTaskBarSkinPath()) + " menus=" +
                    std::to_string(GetSkinMenuMap().count(L"ProbeMenuA") +
                                   GetSkinMenuMap().count(L"ProbeMenuB")) +
                    " loop=" + Flag(wl::GetAppModule().GetMessageLoop() != nullptr));
        // The managers are made now so that the shut-down has them to
        // release.
        ProbeRecord(std::string("managers app=") + Flag(GetAppManager() != nullptr) +
                    " process=" + Flag(GetProcessManager() != nullptr));
        ::PostMessageW(m_hWnd, kLoopCheckMessage, 0, 0);
    }
    ProbeRecord("command line " + ToUtf8(CCommandLine::GetInstance().GetText()));
    return 1;
}

LRESULT CProbeTaskBarBtn::OnCopyData(UINT, WPARAM, LPARAM lp, BOOL&) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    const auto* chars = static_cast<const wchar_t*>(data->lpData);
    // cbData counts bytes: 34 gives 17 characters, the 16 of "/Start=TaskStart" and the
    // terminator, which is cut from the text and reported as 1. Null data gives an empty text and
    // 0.
    const size_t count = data->cbData / sizeof(wchar_t);
    const bool terminated = count > 0 && chars && chars[count - 1] == 0;
    const std::wstring text = chars ? std::wstring(chars, terminated ? count - 1 : count) : L"";
    ProbeRecord("copydata " + std::to_string(data->dwData) + " " + std::to_string(data->cbData) +
                " " + Flag(terminated) + " " + ToUtf8(text));
    return TRUE;
}

LRESULT CProbeTaskBarBtn::OnHandedOver(UINT, WPARAM wp, LPARAM lp, BOOL&) {
    ProbeRecord("posted 11110 " + std::to_string(wp) + " " + std::to_string(lp));
    return 0;
}

LRESULT CProbeTaskBarBtn::OnLauncherMessage(UINT msg, WPARAM, LPARAM, BOOL&) {
    ProbeRecord("launcher message " + std::to_string(msg));
    return 0;
}

LRESULT CProbeTaskBarBtn::OnLoopCheck(UINT, WPARAM, LPARAM, BOOL&) {
    // Recorded from inside a dispatched message, in contrast to the snapshot's loop=0.
    ProbeRecord(std::string("loop running registered=") +
                Flag(wl::GetAppModule().GetMessageLoop() != nullptr));
    return 0;
}

LRESULT CProbeTaskBarBtn::OnExit(UINT, WPARAM, LPARAM, BOOL&) {
    // Takes the program's own exit path, so the recorded shut-down order is the real one.
    ExitProgram();
    return 0;
}

int CProbeTaskBarBtn::OnNotify(std::wstring name, int param) {
    // One handler serves both names, so the line carries the name to tell them apart.
    ProbeRecord("notify " + ToUtf8(name) + " " + std::to_string(param));
    return 0;
}
