// Sends the window given by its decimal handle a WM_COPYDATA (dwData 1824,
// a short text) from a process of its own and ends with the answer as its
// exit code (1000 when the window does not exist, 1001 when the send
// failed).
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    HWND target = reinterpret_cast<HWND>(static_cast<INT_PTR>(wcstoll(argv[1], nullptr, 10)));
    if (!IsWindow(target)) return 1000;
    static const wchar_t kText[] = L"/Start=AcceStart";
    COPYDATASTRUCT data = {};
    data.dwData = 1824;
    data.cbData = sizeof(kText);
    data.lpData = const_cast<wchar_t*>(kText);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                             SMTO_ABORTIFHUNG, 10000, &answer))
        return 1001;
    return static_cast<int>(answer);
}
