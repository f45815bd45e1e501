// The real open-file dialog with the app box's request (flags that ask for
// a hook, and the hook): found, given a path and confirmed from another
// thread. Windows refuses such a request without a hook (CDERR_NOHOOK);
// Wine opens it anyway, so only the request itself shows the hook
// (AddProgramDialogTest).
#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "Watchdog.h"
#include "logic/AddProgramDialog.h"

namespace {

struct Driver {
    std::wstring path;
    DWORD ownerThread = 0;
    bool found = false;
    HANDLE thread = nullptr;

    static BOOL CALLBACK FindDialog(HWND hwnd, LPARAM param) {
        auto* self = reinterpret_cast<Driver*>(param);
        wchar_t cls[32] = L"";
        GetClassNameW(hwnd, cls, 32);
        if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
        self->found = true;
        // The file-name box (an edit, or the combo box that holds one).
        HWND name = GetDlgItem(hwnd, cmb13);
        if (!name) name = GetDlgItem(hwnd, edt1);
        SetWindowTextW(name, self->path.c_str());
        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
        return FALSE;
    }
    static DWORD WINAPI Run(void* param) {
        auto* self = static_cast<Driver*>(param);
        for (int i = 0; i < 300 && !self->found; ++i) {
            Sleep(50);
            EnumThreadWindows(self->ownerThread, &FindDialog, reinterpret_cast<LPARAM>(self));
        }
        return 0;
    }
    void Start() {
        ownerThread = GetCurrentThreadId();
        thread = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
    }
    ~Driver() {
        if (!thread) return;
        found = true;
        WaitForSingleObject(thread, 20000);
        CloseHandle(thread);
    }
};

std::wstring TempFile() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring path =
        std::wstring(temp) + L"realdialog-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(file);
    return path;
}

TEST(RealFileDialogTest, OpensWithItsHookTakesAPathAndIsConfirmed) {
    const std::wstring file = TempFile();
    Driver driver;
    driver.path = file;
    driver.Start();
    // The dialog runs a modal loop: a dialog never found must not hang.
    Watchdog watchdog("the open-file dialog", 30000);
    const std::wstring chosen = AskForProgramFile(nullptr);
    EXPECT_TRUE(driver.found);
    EXPECT_EQ(0, lstrcmpiW(file.c_str(), chosen.c_str())) << "chosen: " << chosen.size();
    DeleteFileW(file.c_str());
}

}  // namespace
