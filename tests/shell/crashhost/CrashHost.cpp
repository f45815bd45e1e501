// A small program that arms the dump helper the way the program does and
// then waits for the test to crash one of its threads. Arguments: the mode
// ("run" or "onexit"), the name of an event to set once armed, and a file
// that receives what the helper reports (UTF-8 lines).
#include <windows.h>

#include <string>

#include "DumpHelper.h"
#include "TextUtil.h"

namespace {
std::wstring g_record;

void Record(const std::wstring& line) {
    std::string bytes = WideToUtf8(line) + "\n";
    HANDLE h = CreateFileW(g_record.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

void OnCrash(const wchar_t* title, const wchar_t* message, const wchar_t* dumpPath) {
    Record(std::wstring(L"title=") + title);
    Record(std::wstring(L"message=") + message);
    Record(std::wstring(L"dump=") + dumpPath);
}

LONG WINAPI OtherFilter(EXCEPTION_POINTERS*) {
    return EXCEPTION_EXECUTE_HANDLER;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    g_record = argv[3];
    CDumpHelper& helper = CDumpHelper::GetInstance();
    helper.SetCrashTexts();
    HRESULT hr = helper.Install();
    helper.SetCallback(OnCrash);
    if (std::wstring(argv[1]) == L"onexit") {
        helper.SetShowMessage(false);
        helper.SetExitSuffix();
    }
    // Code loaded later must not be able to take the filter over.
    LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(OtherFilter);
    Record(L"install=" + std::to_wstring(hr));
    Record(L"replaced=" + std::to_wstring(reinterpret_cast<UINT_PTR>(previous)));

    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    if (!ready) return 3;
    SetEvent(ready);
    CloseHandle(ready);
    for (;;) Sleep(1000);
}
