// Waits up to a minute, so a test can list and end it. With an argument it
// first writes its command line to that file, and with a second one the
// folder it was started in to that one.
#include <windows.h>

namespace {

void WriteText(const wchar_t* path, const wchar_t* text) {
    HANDLE file =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(lstrlenW(text) * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 2) {
        wchar_t folder[MAX_PATH * 2] = L"";
        GetCurrentDirectoryW(MAX_PATH * 2, folder);
        // The folder first: the test waits for the command line.
        WriteText(argv[2], folder);
    }
    if (argc > 1) WriteText(argv[1], GetCommandLineW());
    Sleep(60000);
    return 0;
}
