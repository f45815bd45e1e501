/*
 * Walks toolhelp snapshots to group closable processes by executable name, to end one of them by
 * id, and to trim working sets. The lower-cased file name of the image is the key that ties these
 * steps together: listing produces it, and EndProcessOf compares it again before it ends anything,
 * because an id may have been reused since the listing.
 */
#include "ProcessList.h"

#include <tlhelp32.h>
#include <shlwapi.h>

#include <algorithm>
#include <cwctype>

namespace {

// Processes of the system itself, whatever folder they run from.
const wchar_t* const kSystemNames[] = {
    L"system",       L"smss.exe",    L"csrss.exe",       L"wininit.exe",       L"winlogon.exe",
    L"services.exe", L"lsass.exe",   L"lsm.exe",         L"svchost.exe",       L"dwm.exe",
    L"spoolsv.exe",  L"conhost.exe", L"taskhost.exe",    L"taskhostw.exe",     L"sihost.exe",
    L"ctfmon.exe",   L"audiodg.exe", L"fontdrvhost.exe", L"runtimebroker.exe", L"wmiprvse.exe",
    L"explorer.exe",
};

// Keys are compared with plain ==, so both sides must have passed through here.
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

bool IsSystemName(const std::wstring& key) {
    for (const wchar_t* name : kSystemNames) {
        if (key == name) return true;
    }
    return false;
}

std::wstring WindowsFolder() {
    wchar_t dir[MAX_PATH] = L"";
    UINT n = GetWindowsDirectoryW(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return L"";
    std::wstring folder = Lower(dir);
    // The closing backslash keeps the prefix test exact: "c:\windows\" does not match
    // "c:\windows2\tool.exe".
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder;
}

bool ImagePath(HANDLE process, std::wstring& path) {
    wchar_t buffer[MAX_PATH * 2];
    // In: the buffer's capacity in characters. Out: the path's length without the terminator.
    DWORD size = MAX_PATH * 2;
    if (!QueryFullProcessImageNameW(process, 0, buffer, &size)) return false;
    path.assign(buffer, size);
    return true;
}

// "C:\Apps\Editor.exe" becomes "Editor", with its case kept.
std::wstring DisplayName(const std::wstring& path) {
    wchar_t name[MAX_PATH];
    lstrcpynW(name, PathFindFileNameW(path.c_str()), MAX_PATH);
    PathRemoveExtensionW(name);
    return name;
}

}  // namespace

std::vector<RunningProgram> ListClosablePrograms() {
    std::vector<RunningProgram> programs;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return programs;
    DWORD self = GetCurrentProcessId();
    DWORD session = 0;
    ProcessIdToSessionId(self, &session);
    std::wstring windows = WindowsFolder();
    wchar_t selfPath[MAX_PATH * 2] = L"";
    GetModuleFileNameW(nullptr, selfPath, MAX_PATH * 2);
    std::wstring selfKey = Lower(PathFindFileNameW(selfPath));

    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the size is set.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        DWORD pid = entry.th32ProcessID;
        // Ids 0 and 4 are the idle process and the System process.
        if (pid == 0 || pid == 4 || pid == self) continue;
        if (IsSystemName(Lower(entry.szExeFile))) continue;
        DWORD processSession = 0;
        if (!ProcessIdToSessionId(pid, &processSession) || processSession != session) continue;
        HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, pid);
        if (!process) continue;
        std::wstring path;
        bool ok = ImagePath(process, path);
        CloseHandle(process);
        if (!ok) continue;
        // Named after the image, as EndProcessOf checks it.
        std::wstring key = Lower(PathFindFileNameW(path.c_str()));
        // The names are tested again because the key comes from the image path, not from the
        // snapshot's entry.
        if (IsSystemName(key) || key == selfKey) continue;
        if (!windows.empty() && Lower(path).compare(0, windows.size(), windows) == 0) continue;

        // Processes with the same file name share one entry, even from different folders, and the
        // first one found supplies name and path. Ids 100 and 200 of editor.exe give one entry
        // with pids {100, 200}.
        auto it = std::find_if(programs.begin(), programs.end(),
                               [&](const RunningProgram& p) { return p.key == key; });
        if (it == programs.end()) {
            programs.push_back({key, DisplayName(path), path, {pid}});
        } else {
            it->pids.push_back(pid);
        }
    }
    CloseHandle(snapshot);
    return programs;
}

std::wstring ProcessKey(HANDLE process) {
    std::wstring path;
    return ImagePath(process, path) ? Lower(PathFindFileNameW(path.c_str())) : L"";
}

bool EndProcessOf(DWORD pid, const std::wstring& key) {
    // An empty key must be refused: ProcessKey also returns "" for an unreadable image, and the
    // two would compare equal.
    if (pid == GetCurrentProcessId() || key.empty()) return false;
    // One handle for the check and the end: an id opened a second time may
    // by then name another process.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, pid);
    if (!process) return false;
    // The key is checked first, so a mismatch stops before TerminateProcess is called.
    bool ok = ProcessKey(process) == key && TerminateProcess(process, 1) != 0;
    CloseHandle(process);
    return ok;
}

void TrimWorkingSets() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        HANDLE process = OpenProcess(PROCESS_SET_QUOTA | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                     entry.th32ProcessID);
        if (!process) continue;
        // Passing -1 for both limits asks Windows to empty the working set; pages return as the
        // process touches them. Processes that refuse are passed over.
        SetProcessWorkingSetSize(process, static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
        CloseHandle(process);
    }
    CloseHandle(snapshot);
}
