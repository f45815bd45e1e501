// What the option logic's and the settings window's tests share: a
// redirected machine key for the security product's App Paths entry, a
// script of steps that runs while a modal loop or a menu runs, the settings
// window found from outside, clicks as the window's mouse delivers them and
// a recorder of the program's starts of other programs.
#pragma once
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

class CSettingWnd;
class CXFrame;
class CXWindow;

namespace settingtest {

// HKEY_LOCAL_MACHINE redirected into a scratch key of the current user's
// for the life of the object, so a case never writes the shared prefix's
// machine keys. Made before a UserKeyScope and gone after it.
class MachineKeyScope {
public:
    MachineKeyScope();
    ~MachineKeyScope();
    MachineKeyScope(const MachineKeyScope&) = delete;
    MachineKeyScope& operator=(const MachineKeyScope&) = delete;
    bool ok() const { return m_ok; }
    // Points the security product's App Paths entry ("Path") at a folder.
    bool SetSecurityProductDir(const std::wstring& dir);

private:
    HKEY m_parent = nullptr;
    HKEY m_key = nullptr;
    std::wstring m_name;
    bool m_ok = false;
};

// Steps run from a thread timer on the UI thread while a nested loop (a
// menu, a modal window) dispatches. A step returns true when it is done;
// one that returns false is tried again on the next tick, so a step can
// wait for a window to show. After the last step the script idles.
class StepScript {
public:
    typedef std::function<bool()> Step;
    explicit StepScript(std::vector<Step> steps, UINT period = 20);
    ~StepScript();
    StepScript(const StepScript&) = delete;
    StepScript& operator=(const StepScript&) = delete;
    void Stop();
    bool Finished() const { return m_next >= m_steps.size(); }
    size_t StepsDone() const { return m_next; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    std::vector<Step> m_steps;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    bool m_running = false;
};

// The visible settings window of this thread, or null.
CSettingWnd* FindSettingWnd();
// The named frame of the window's tree (no added reference), or null.
CXFrame* FindFrame(CXWindow* window, const wchar_t* name);
// A left click on the middle of the frame, the cursor put there first, as
// the window's mouse routing takes it.
void ClickFrame(CXWindow* window, CXFrame* frame);
bool ClickNamed(CXWindow* window, const wchar_t* name);
// Alt+F4 on the window, as the system's keyboard gives it.
void PressAltF4(HWND hwnd);

// Every top-level window of this thread (visible or not).
std::set<HWND> ThreadWindows();

// The program's starts through the ShellExecuteW seam of core, recorded
// instead of made, for the life of the object.
class ShellExecuteRecorder {
public:
    ShellExecuteRecorder();
    ~ShellExecuteRecorder();
    ShellExecuteRecorder(const ShellExecuteRecorder&) = delete;
    ShellExecuteRecorder& operator=(const ShellExecuteRecorder&) = delete;
    // "file|parameters" per start.
    std::vector<std::wstring> starts;
};

// A folder of fixtures in the source tree, as a Windows path.
std::wstring FixturePath(const wchar_t* name);

}  // namespace settingtest
