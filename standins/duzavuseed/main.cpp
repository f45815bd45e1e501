// DUZavuSeed.exe: seeds and prints a user's app list through DUZavu.dll's
// two exports. Arguments are run in order:
//   /library=<path>   the library (default: ..\DUZavu.dll, then beside)
//   /out=<file>       where "print" writes (default: standard output)
//   clear             removes every item
//   program=<path>[|<arguments>[|<name>]]
//   folder=<name>|<path>[*<arguments>[*<name>]][|...]
//   print             the list, see ListPrinter.h
// The list is saved once after the last argument when anything changed.
// Exit codes: 0 done, 1 bad arguments, 2 no library or manager, 3 an
// operation or the save failed.
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "Library.h"
#include "ListPrinter.h"
#include "Seeder.h"

namespace {

// rest is written only on a match, which lets wmain try the same variables on every argument
// without losing an earlier value. A text shorter than the prefix simply does not match.
bool StartsWith(const std::wstring& text, const wchar_t* prefix, std::wstring* rest) {
    const size_t n = wcslen(prefix);
    if (text.compare(0, n, prefix) != 0) return false;
    if (rest) *rest = text.substr(n);
    return true;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n,
                        nullptr, nullptr);
    return bytes;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    // Empty output succeeds without touching the handle; a partial write is a failure.
    return bytes.empty() ||
           (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size());
}

// CREATE_ALWAYS empties the file each time, so with several "print" arguments and /out the file
// holds only the last list. An empty list still creates the file.
bool Print(const std::wstring& text, const std::wstring& outPath) {
    const std::string bytes = Utf8(text);
    if (outPath.empty()) return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
    HANDLE file = CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool ok = WriteAll(file, bytes);
    CloseHandle(file);
    return ok;
}

void Fail(const std::wstring& message) {
    fwprintf(stderr, L"DUZavuSeed: %ls\n", message.c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring libraryOption, outPath;
    // The first pass checks every argument before the library is loaded, so a mistyped one changes
    // nothing. It also means that /out applies to prints standing before it, and that the last of
    // several equal options wins.
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (StartsWith(arg, L"/library=", &libraryOption) || StartsWith(arg, L"/out=", &outPath))
            continue;
        if (arg != L"clear" && arg != L"print" && !StartsWith(arg, L"program=", nullptr) &&
            !StartsWith(arg, L"folder=", nullptr)) {
            Fail(L"unknown argument: " + arg);
            return 1;
        }
    }

    // TempShortcut creates its link object on this thread and relies on this call.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ComponentLibrary library;
    const std::wstring libraryPath = FindLibrary(libraryOption);
    if (!library.Load(libraryPath)) {
        Fail(L"cannot load " + libraryPath);
        return 2;
    }
    IAppManager* manager = library.CreateAppManager();
    if (!manager) {
        Fail(L"the library made no app manager");
        return 2;
    }

    Seeder seeder(manager);
    bool changed = false;
    int code = 0;
    // The second pass runs the operations in order and stops at the first failure.
    for (int i = 1; i < argc && code == 0; ++i) {
        const std::wstring arg = argv[i];
        std::wstring entry;
        if (StartsWith(arg, L"/", nullptr)) continue;
        if (arg == L"clear") {
            changed = true;
            if (!seeder.Clear()) code = 3;
        } else if (arg == L"print") {
            if (!Print(DescribeAppList(manager), outPath)) {
                Fail(L"cannot write the list");
                code = 3;
            }
        } else if (StartsWith(arg, L"program=", &entry)) {
            changed = true;
            if (!seeder.AddProgram(entry)) code = 3;
        } else if (StartsWith(arg, L"folder=", &entry)) {
            changed = true;
            if (!seeder.AddFolder(entry)) code = 3;
        }
        // A failed print has already reported itself. LastError is empty in that case, since an
        // earlier Seeder failure would have ended the loop.
        if (code == 3 && !seeder.LastError().empty()) Fail(seeder.LastError());
    }
    // A failure in any operation skips the save, even if earlier arguments succeeded.
    if (changed && code == 0 && !seeder.Save()) {
        Fail(L"the list could not be saved");
        code = 3;
    }
    // The order matters: the manager's code is in the library, so its reference is dropped before
    // the module is unloaded, and COM is closed last. The library's destructor then finds no
    // module and does nothing.
    manager->Release();
    library.Unload();
    CoUninitialize();
    return code;
}
