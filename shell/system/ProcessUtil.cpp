/*
 * Finds processes in a system snapshot, reads their image paths and ends them. Ids rather than
 * handles pass between the functions, and each handle is opened and closed within one call, so a
 * process may be gone by the time its id is used. Both path readers try the module name first and
 * the full image name second.
 */
#include "ProcessUtil.h"

#include <psapi.h>
#include <tlhelp32.h>

namespace {
typedef BOOL(WINAPI* QueryFullProcessImageNameFn)(HANDLE, DWORD, LPWSTR, PDWORD);

QueryFullProcessImageNameFn QueryFullNameFunction() {
    // Looked up at run time, so the program still loads where Kernel32 lacks the export; the
    // result is kept, null included.
    static QueryFullProcessImageNameFn fn =
        reinterpret_cast<QueryFullProcessImageNameFn>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"Kernel32.dll"), "QueryFullProcessImageNameW")));
    return fn;
}

bool ModuleFileName(HANDLE process, std::wstring& path) {
    wchar_t buf[MAX_PATH] = L"";
    DWORD n = GetModuleFileNameExW(process, nullptr, buf, MAX_PATH);
    // A path that fills the buffer counts as a failure, so a truncated one is never returned.
    if (n == 0 || n >= MAX_PATH) return false;
    path = buf;
    return true;
}
}  // namespace

BOOL QueryFullImageName(HANDLE process, std::wstring& path) {
    QueryFullProcessImageNameFn fn = QueryFullNameFunction();
    if (!fn) return FALSE;
    wchar_t buf[MAX_PATH] = L"";
    DWORD size = MAX_PATH;
    if (!fn(process, 0, buf, &size)) return FALSE;
    path = buf;
    return TRUE;
}

BOOL FindProcessesByName(const wchar_t* exeName, PidSet& pids) {
    if (!exeName) return FALSE;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return FALSE;
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof(entry);
    if (Process32FirstW(snapshot, &entry)) {
        pids.clear();
        do {
            if (lstrcmpiW(entry.szExeFile, exeName) == 0) pids.insert(entry.th32ProcessID);
        } while (Process32NextW(snapshot, &entry));
    }
    CloseHandle(snapshot);
    return TRUE;
}

std::wstring GetProcessImagePath(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    // The limited right is enough for QueryFullImageName, though not for ModuleFileName, so this
    // handle relies on the fallback.
    if (!process) process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return std::wstring();
    std::wstring path;
    if (!ModuleFileName(process, path) && !QueryFullImageName(process, path)) path.clear();
    CloseHandle(process);
    return path;
}

void TerminateProcessSet(const PidSet& pids) {
    for (DWORD pid : pids) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
        if (!process) continue;
        // Only starts the ending: the process may still exist when this returns.
        TerminateProcess(process, 0);
        CloseHandle(process);
    }
}

BOOL GetProcessFileByPid(DWORD pid, std::wstring& path) {
    if (pid <= 4) return FALSE;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) return FALSE;
    BOOL ok = ModuleFileName(process, path) || QueryFullImageName(process, path);
    CloseHandle(process);
    return ok;
}
