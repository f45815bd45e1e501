/*
 * Support for the settings tests: a scratch registry key put in place of HKEY_LOCAL_MACHINE, a
 * timer-driven script of steps, finders and input for windows and frames, and a recorder of
 * started programs. A script advances from timer ticks, so its steps run inside whatever message
 * loop the test is blocked in, such as that of a modal settings window. The script and the
 * recorder are each reached through one static pointer, because their callbacks carry no object.
 */
#include "SettingsTestSupport.h"

#include "AppPathsScope.h"
#include "Paths.h"
#include "Programs.h"
#include "TestFolder.h"
#include "frame/XFrame.h"
#include "settings/SettingWnd.h"

namespace settingtest {

namespace {
const wchar_t kScratchParent[] = L"Software\\QuenlowTests";
const wchar_t kAppPathsKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tolvane.exe";
}  // namespace

MachineKeyScope::MachineKeyScope() {
    m_name = UniqueName(L"hklm");
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kScratchParent, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &m_parent, nullptr) != ERROR_SUCCESS)
        return;
    if (RegCreateKeyExW(m_parent, m_name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                        nullptr) != ERROR_SUCCESS)
        return;
    // The redirection covers the whole process; m_ok is set only here, after both keys were
    // created.
    m_ok = RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_key) == ERROR_SUCCESS;
}

MachineKeyScope::~MachineKeyScope() {
    // The redirection is lifted first, so that HKEY_LOCAL_MACHINE no longer refers to the key
    // deleted below.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    if (m_key) RegCloseKey(m_key);
    if (m_parent) {
        RegDeleteTreeW(m_parent, m_name.c_str());
        RegCloseKey(m_parent);
    }
}

bool MachineKeyScope::SetSecurityProductDir(const std::wstring& dir) {
    if (!m_key) return false;
    HKEY entry = nullptr;
    if (RegCreateKeyExW(m_key, kAppPathsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &entry,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The size is in bytes and counts the terminating zero: four characters give (4 + 1) * 2 = 10.
    const LONG rc =
        RegSetValueExW(entry, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.c_str()),
                       static_cast<DWORD>((dir.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(entry);
    return rc == ERROR_SUCCESS;
}

namespace {
StepScript*& CurrentScript() {
    static StepScript* current = nullptr;
    return current;
}
}  // namespace

StepScript::StepScript(std::vector<Step> steps, UINT period) : m_steps(std::move(steps)) {
    CurrentScript() = this;
    m_timer = SetTimer(nullptr, 0, period, &Tick);
}

StepScript::~StepScript() {
    Stop();
}

// Can be called again, as the destructor does after a test's own call. The static pointer is
// cleared only if it is still this script's.
void StepScript::Stop() {
    if (m_timer) KillTimer(nullptr, m_timer);
    m_timer = 0;
    if (CurrentScript() == this) CurrentScript() = nullptr;
}

void CALLBACK StepScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    StepScript* self = CurrentScript();
    // A step that runs a loop of its own (a click that opens a menu) must
    // not be entered again from that loop's ticks.
    if (!self || self->m_running || self->Finished()) return;
    self->m_running = true;
    const size_t index = self->m_next;
    // A step returning false is run again on the next tick, which is how a script waits for a
    // window or page.
    if (self->m_steps[index]()) {
        // The step may have stopped the script or run a loop in which it was destroyed, so self is
        // touched only while it is still the current one.
        if (CurrentScript() == self && self->m_next == index) ++self->m_next;
    }
    if (CurrentScript() == self) self->m_running = false;
}

// Windows of other threads and hidden ones are passed over, so the result stays null until the
// window shows.
CSettingWnd* FindSettingWnd() {
    HWND hwnd = nullptr;
    while ((hwnd = FindWindowExW(nullptr, hwnd, L"ZQSettingWnd", nullptr))) {
        if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) continue;
        if (!IsWindowVisible(hwnd)) continue;
        return dynamic_cast<CSettingWnd*>(wl::CWindowImpl::FromHandle(hwnd));
    }
    return nullptr;
}

CXFrame* FindFrame(CXWindow* window, const wchar_t* name) {
    if (!window || !window->GetRootFrame()) return nullptr;
    CXFrame* frame = nullptr;
    window->GetRootFrame()->FindFrameByName(name, &frame);
    if (frame) frame->Release();  // the tree keeps it
    return frame;
}

// Clicks the frame's centre: edges 100 and 140 give 120. The messages are sent, not posted, so a
// handler that runs a modal loop holds this call until that loop ends.
void ClickFrame(CXWindow* window, CXFrame* frame) {
    if (!window || !frame) return;
    const RECT rc = frame->GetScreenRect();
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    SetCursorPos(pt.x, pt.y);
    HWND hwnd = window->m_hWnd;
    ScreenToClient(hwnd, &pt);
    const LPARAM lp = MAKELPARAM(pt.x, pt.y);
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, lp);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, lp);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, lp);
}

bool ClickNamed(CXWindow* window, const wchar_t* name) {
    CXFrame* frame = FindFrame(window, name);
    if (!frame) return false;
    ClickFrame(window, frame);
    return true;
}

void PressAltF4(HWND hwnd) {
    // Bit 29: the Alt key is down; the system's default handling of the
    // key asks the top-level window to close.
    PostMessageW(hwnd, WM_SYSKEYDOWN, VK_F4, 0x20000001);
}

namespace {
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::set<HWND>*>(param)->insert(hwnd);
    return TRUE;
}
}  // namespace

// Takes in the thread's hidden top-level windows as well as its visible ones, but no child
// windows.
std::set<HWND> ThreadWindows() {
    std::set<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

namespace {
ShellExecuteRecorder* g_recorder = nullptr;

HINSTANCE WINAPI RecordStart(HWND, LPCWSTR, LPCWSTR file, LPCWSTR parameters, LPCWSTR, INT) {
    if (g_recorder)
        g_recorder->starts.push_back(std::wstring(file ? file : L"") + L"|" +
                                     (parameters ? parameters : L""));
    // ShellExecute reports success by a value above 32, so the caller takes the program as started
    // although nothing ran.
    return reinterpret_cast<HINSTANCE>(42);
}
}  // namespace

ShellExecuteRecorder::ShellExecuteRecorder() {
    g_recorder = this;
    SetShellExecuteFn(&RecordStart);
}

ShellExecuteRecorder::~ShellExecuteRecorder() {
    SetShellExecuteFn(nullptr);
    g_recorder = nullptr;
}

std::wstring FixturePath(const wchar_t* name) {
    return BuildPath(QL_SETTINGS_FIXTURES) + L"\\" + name;
}

}  // namespace settingtest
