/*
 * Marks the installation in the registry and the options, writing each mark just when it is
 * missing.
 */
#include "taskbar/InstallStat.h"

#include <windows.h>
#include <shlwapi.h>

#include "Options.h"

void ReportInstallStat() {
    const wchar_t kKey[] = L"SOFTWARE\\Tolvane\\stat";
    DWORD value = 0, size = sizeof(value), type = 0;
    // A failed read, another type or another number all count as not set.
    const bool set = SHGetValueW(HKEY_LOCAL_MACHINE, kKey, L"vorvane", &type, &value, &size) ==
                         ERROR_SUCCESS &&
                     type == REG_DWORD && value == 1;
    if (!set) {
        const DWORD one = 1;
        SHSetValueW(HKEY_LOCAL_MACHINE, kKey, L"vorvane", REG_DWORD, &one, sizeof(one));
    }
    if (GetZQInstall() == 0) SetZQInstall(1);
}
