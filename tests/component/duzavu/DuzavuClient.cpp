/*
 * Sets up what the component tests run on: a scratch folder per test and process, an APPDATA
 * inside it, and the library loaded from beside the test executable. SetUp redirects APPDATA
 * before Load, and TearDown unloads before it deletes the folder. Load and Unload can also be
 * called in the middle of a test to restart the library on the same data. The free functions read
 * and write whole files and run the message loop, which posted reports need in order to arrive.
 */
#include "DuzavuClient.h"

#include <shlobj.h>
#include <shlwapi.h>

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Cuts the file name and the backslash before it, so callers add their own separator.
    PathRemoveFileSpecW(path);
    return path;
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    // Sharing for writing lets the read succeed while another handle has the file open for
    // writing. A file that cannot be opened gives the same empty string as an empty one.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A failed ASSERT returns from this helper alone; the calling test goes on, marked as failed.
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        PumpPending();
        if (done()) return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 0x20, or 32 ms.
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs) return false;
        // Wakes for messages at once; conditions outside the queue (files,
        // processes) are looked at again every few milliseconds.
        DWORD wait = timeoutMs - elapsed;
        // With 7 ms left it waits 7, with 500 left it waits 20. The timeout check above keeps wait
        // from falling below 1.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait < 20 ? wait : 20, QS_ALLINPUT);
    }
}

void DuzavuTest::SetUp() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::wstring name;
    // Widening one character at a time is enough for a test name in plain ASCII.
    for (const char* p = info->name(); *p; ++p) name += static_cast<wchar_t>(*p);
    m_root = std::wstring(temp) + L"duzavu-" + name + L"-" + std::to_wstring(GetCurrentProcessId());
    SHCreateDirectoryExW(nullptr, m_root.c_str(), nullptr);
    m_appData = m_root + L"\\AppData";
    CreateDirectoryW(m_appData.c_str(), nullptr);
    SetEnvironmentVariableW(L"APPDATA", m_appData.c_str());
    ASSERT_TRUE(Load());
}

void DuzavuTest::TearDown() {
    Unload();
    // SHFileOperation expects a list of paths closed by an extra null: this one ends the path and
    // the one from c_str() ends the list.
    std::wstring from = m_root + L'\0';
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&op);
}

bool DuzavuTest::Load() {
    std::wstring path = ExeFolder() + L"\\DUZavu.dll";
    m_module = LoadLibraryW(path.c_str());
    if (!m_module) return false;
    m_create = reinterpret_cast<PFN_OVCCreateInstanceImpl>(
        reinterpret_cast<void*>(GetProcAddress(m_module, OVC_CREATE_INSTANCE_EXPORT)));
    m_release = reinterpret_cast<PFN_OVCReleaseDLLImpl>(
        reinterpret_cast<void*>(GetProcAddress(m_module, OVC_RELEASE_DLL_EXPORT)));
    // On a missing export m_module stays set, so Unload still frees the library.
    return m_create && m_release;
}

void DuzavuTest::Unload() {
    // Makes a second call harmless, as when a test has unloaded the library itself before TearDown
    // runs.
    if (!m_module) return;
    if (m_release) m_release();
    // Delivers what is still queued while the library's code is mapped; after FreeLibrary a
    // message for one of its windows would have no code to run.
    PumpPending();
    FreeLibrary(m_module);
    m_module = nullptr;
    m_create = nullptr;
    m_release = nullptr;
}
