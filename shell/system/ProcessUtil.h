#pragma once
// Finding, naming and ending processes by their executable's file name.
#include <windows.h>

#include <set>
#include <string>

typedef std::set<DWORD> PidSet;

// FALSE for a null name or without a process snapshot; otherwise pids holds
// every process whose executable file name equals name ignoring case.
BOOL FindProcessesByName(const wchar_t* exeName, PidSet& pids);
// Full path of a process's executable, "" when it cannot be opened.
std::wstring GetProcessImagePath(DWORD pid);
// Ends every process of the set (exit code 0); ids that cannot be opened are
// skipped.
void TerminateProcessSet(const PidSet& pids);
// Like GetProcessImagePath with full query rights only; FALSE for ids 0 to 4.
BOOL GetProcessFileByPid(DWORD pid, std::wstring& path);
// QueryFullProcessImageNameW when the system has it.
BOOL QueryFullImageName(HANDLE process, std::wstring& path);
