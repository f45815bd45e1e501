// Another program that holds a global hotkey: registers the hotkey given on
// its command line (RegisterHotKey modifiers and virtual key, in decimal),
// signals the event named third once it holds it and keeps it until the
// event named fourth is set (at most a minute).
//   ql_hotkeyholder <modifiers> <vk> <ready event> <done event>
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc < 5) return 2;
    const UINT modifiers = wcstoul(argv[1], nullptr, 10);
    const UINT vk = wcstoul(argv[2], nullptr, 10);
    if (!RegisterHotKey(nullptr, 1, modifiers, vk)) return 3;
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
    HANDLE done = OpenEventW(SYNCHRONIZE, FALSE, argv[4]);
    if (ready) {
        SetEvent(ready);
        CloseHandle(ready);
    }
    if (done) {
        WaitForSingleObject(done, 60000);
        CloseHandle(done);
    }
    UnregisterHotKey(nullptr, 1);
    return 0;
}
