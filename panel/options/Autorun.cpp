/*
 * Switches the program's start at logon on and off through a value under the current user's Run
 * key, and reads the state back. Writing and checking both build the command with
 * MakeAutorunCommand, so the two texts agree as long as the program's path does.
 */
#include <shlwapi.h>

#include "Options.h"
#include "Paths.h"
#include "Programs.h"

namespace {
const wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kRunValue[] = L"Tavrin";
}  // namespace

std::wstring MakeAutorunCommand() {
    const std::wstring self = GetSelfExePath();
    // The quotes keep a path with spaces in one piece.
    return self.empty() ? std::wstring() : L"\"" + self + L"\" /from=autorun";
}

int SetAutorun(int flag) {
    if (flag) {
        const std::wstring text = MakeAutorunCommand();
        // Without the program's path there is nothing that could start it.
        if (text.empty()) return 0;
        // Counted in bytes, with the terminating null.
        const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
        return WriteAutorunValue(text.c_str(), bytes) == ERROR_SUCCESS ? 1 : 0;
    }
    const LSTATUS rc = SHDeleteValueW(HKEY_CURRENT_USER, kRunKey, kRunValue);
    // A value that was already gone counts as switched off.
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND ? 1 : 0;
}

std::wstring ReadAutorunValue() {
    wchar_t buf[MAX_PATH + 32] = L"";
    DWORD type = 0;
    // Holds back one character, so the terminator set below stays inside the buffer even when the
    // value fills the rest.
    DWORD size = sizeof(buf) - sizeof(wchar_t);
    if (SHGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValue, &type, buf, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::wstring();
    buf[size / sizeof(wchar_t)] = 0;
    return buf;
}

bool IsAutorunOn() {
    const std::wstring value = ReadAutorunValue();
    const std::wstring command = MakeAutorunCommand();
    // Compares the whole command without regard to case; an entry left from another folder
    // therefore reads as off.
    return !value.empty() && !command.empty() && lstrcmpiW(value.c_str(), command.c_str()) == 0;
}
