#include "DumpHelper.h"

#include <dbghelp.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cwchar>

#include "Paths.h"
#include "TextUtil.h"

namespace {
typedef BOOL(WINAPI* MiniDumpWriteDumpFn)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE,
                                          PMINIDUMP_EXCEPTION_INFORMATION,
                                          PMINIDUMP_USER_STREAM_INFORMATION,
                                          PMINIDUMP_CALLBACK_INFORMATION);
MiniDumpWriteDumpFn g_miniDumpWriteDump = nullptr;

// Thread that is inside the filter: a fault while writing the dump or
// starting the reporter re-enters the filter on that thread and counts as a
// failed dump.
volatile LONG g_filterThread = 0;

unsigned char g_savedFilterBytes[5];
}  // namespace

std::wstring GetFileVersionText(const wchar_t* path) {
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (!size) return std::wstring();
    std::string data(size, '\0');
    if (!GetFileVersionInfoW(path, 0, size, &data[0])) return std::wstring();
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(&data[0], L"\\", reinterpret_cast<void**>(&info), &len) || !info ||
        len < sizeof(VS_FIXEDFILEINFO))
        return std::wstring();
    wchar_t text[64];
    _snwprintf(text, 63, L"%d.%d.%d.%d", HIWORD(info->dwFileVersionMS),
               LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
               LOWORD(info->dwFileVersionLS));
    text[63] = L'\0';
    return text;
}

CDumpHelper& CDumpHelper::GetInstance() {
    static CDumpHelper instance;
    return instance;
}

CDumpHelper::CDumpHelper() {
    m_dbghelp = LoadLibraryW(L"dbghelp.dll");
    if (m_dbghelp)
        g_miniDumpWriteDump = reinterpret_cast<MiniDumpWriteDumpFn>(
            reinterpret_cast<void*>(GetProcAddress(m_dbghelp, "MiniDumpWriteDump")));

    std::wstring exe = GetExeFullPath();
    std::wstring name = PathFindFileNameW(exe.c_str());
    size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) name.erase(dot);
    name = ToLowerText(name);
    std::wstring version = GetFileVersionText(exe.c_str());

    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t base[MAX_PATH];
    _snwprintf(base, MAX_PATH - 1, L"%s_dump_%s_%04d%02d%02d-%02d%02d%02d", name.c_str(),
               version.c_str(), now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
               now.wSecond);
    base[MAX_PATH - 1] = L'\0';
    std::wstring path = AppendPath(GetExeRelativePath(L"..\\"), base);
    lstrcpynW(m_basePath, path.c_str(), MAX_PATH);
    m_enabled = 1;
}

CDumpHelper::~CDumpHelper() {
    g_miniDumpWriteDump = nullptr;
    if (m_dbghelp) FreeLibrary(m_dbghelp);
}

HRESULT CDumpHelper::Install() {
    if (!g_miniDumpWriteDump) return E_FAIL;
    SetUnhandledExceptionFilter(CrashExceptionFilter);
    return LockUnhandledExceptionFilter() ? S_OK : E_FAIL;
}

void CDumpHelper::SetCrashTexts() {
    lstrcpynW(m_title, L"\x5728\x8FD0\x884C\x65B0\x7248Tavrin\x65F6\x51FA\x73B0\x9519\x8BEF",
              MAX_PATH);
    lstrcpynW(m_message,
              L"\x5728\x8FD0\x884C\x65B0\x7248Tavrin\x65F6\x51FA\x73B0\x5F02\x5E38\xFF0C"
              L"\x7A0B\x5E8F\x548C\x529F\x80FD\x53EF\x80FD\x4E0D\x5B8C\x6574\x3002",
              1024);
}

void CDumpHelper::SetExitSuffix() {
    lstrcpynW(m_suffix, L"onexit", MAX_PATH);
}

std::wstring CDumpHelper::GetDumpFileName() const {
    // Without the program's folder a bare name would land in the working folder.
    if (!m_basePath[0]) return std::wstring();
    std::wstring path = m_basePath;
    if (m_suffix[0]) path += std::wstring(L"_") + m_suffix;
    return path + L".dmp";
}

BOOL WriteMiniDump(EXCEPTION_POINTERS* pointers, const wchar_t* path) {
    if (!g_miniDumpWriteDump || !path || !*path) return FALSE;
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    MINIDUMP_EXCEPTION_INFORMATION info = {GetCurrentThreadId(), pointers, FALSE};
    BOOL ok = g_miniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal,
                                  pointers ? &info : nullptr, nullptr, nullptr);
    CloseHandle(file);
    return ok;
}

std::wstring GetCrashReporterPath() {
    wchar_t product[MAX_PATH] = L"";
    DWORD size = sizeof(product);
    if (SHGetValueW(HKEY_LOCAL_MACHINE, kSecurityProductAppPathsKey, nullptr, nullptr, product,
                    &size) != ERROR_SUCCESS)
        return std::wstring();
    product[MAX_PATH - 1] = L'\0';
    wchar_t* slash = wcsrchr(product, L'\\');
    if (slash) slash[1] = L'\0';
    wchar_t expanded[4096];
    DWORD n = ExpandEnvironmentStringsW(product, expanded, 4096);
    if (n == 0 || n > 4096) return std::wstring();
    std::wstring reporter = expanded;
    reporter += L"Corvell\\CorvellCrashReport.exe";
    if (reporter.size() >= 4096) return std::wstring();
    return reporter;
}

BOOL LaunchCrashReporter(const wchar_t* dumpPath) {
    if (!dumpPath || GetFileAttributesW(dumpPath) == INVALID_FILE_ATTRIBUTES) return FALSE;
    std::wstring reporter = GetCrashReporterPath();
    if (reporter.empty()) return FALSE;
    // Quoted, so a program folder with blanks reaches the reporter whole.
    std::wstring parameters = std::wstring(L"\"") + dumpPath + L"\"";
    ShellExecuteW(nullptr, L"open", reporter.c_str(), parameters.c_str(), nullptr, SW_HIDE);
    return TRUE;
}

LONG WINAPI CrashExceptionFilter(EXCEPTION_POINTERS* pointers) {
    DWORD code = pointers && pointers->ExceptionRecord ? pointers->ExceptionRecord->ExceptionCode
                                                       : static_cast<DWORD>(E_FAIL);
    LONG self = static_cast<LONG>(GetCurrentThreadId());
    LONG inside = InterlockedCompareExchange(&g_filterThread, self, 0);
    if (inside == self) ExitProcess(code);  // a fault while handling the first one
    if (inside != 0) {
        // Another thread is writing the dump and ends the process.
        for (;;) Sleep(INFINITE);
    }

    CDumpHelper& helper = CDumpHelper::GetInstance();
    if (helper.m_enabled) {
        std::wstring dump = helper.GetDumpFileName();
        if (WriteMiniDump(pointers, dump.c_str())) {
            LaunchCrashReporter(dump.c_str());
            if (helper.m_showMessage) {
                if (helper.m_callback)
                    helper.m_callback(helper.m_title, helper.m_message, dump.c_str());
                else
                    MessageBoxW(nullptr, helper.m_message, helper.m_title, MB_OK);
            }
        }
    }
    ExitProcess(code);
}

BOOL WriteCodeBytes(void* target, const unsigned char source[5]) {
    DWORD old = 0, ignored = 0;
    if (!VirtualProtect(target, 5, PAGE_EXECUTE_READWRITE, &old)) return FALSE;
    memcpy(target, source, 5);
    BOOL restored = VirtualProtect(target, 5, old, &ignored);
    FlushInstructionCache(GetCurrentProcess(), target, 5);
    return restored;
}

BOOL LockUnhandledExceptionFilter() {
    void* target = reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetUnhandledExceptionFilter"));
    if (!target) return FALSE;
    SIZE_T read = 0;
    if (!ReadProcessMemory(GetCurrentProcess(), target, g_savedFilterBytes, 5, &read) || read != 5)
        return FALSE;
#if defined(__i386__)
    static const unsigned char kReturnNull[5] = {0x33, 0xC0, 0xC2, 0x04,
                                                 0x00};  // xor eax,eax; ret 4
#else
    static const unsigned char kReturnNull[5] = {0x33, 0xC0, 0xC3, 0x90, 0x90};  // xor eax,eax; ret
#endif
    return WriteCodeBytes(target, kReturnNull);
}
