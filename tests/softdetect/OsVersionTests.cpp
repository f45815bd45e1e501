// The Windows-version filter seen by clients that Windows (here: Wine)
// reports other versions to.
#include <gtest/gtest.h>

#include "DetectFixtures.h"

namespace {

// Starts a copy of the probe under its own name, with the Windows version
// Wine reports to that name; the exit code holds the ids found.
DWORD RunProbe(const ZQBaseClient& client, const std::wstring& exeName, const wchar_t* version,
               const wchar_t* probe = L"sd_probe.exe") {
    const std::wstring exe = client.Dir().Path() + L"\\lib\\" + exeName;
    CopyFileW((ProgramDir() + probe).c_str(), exe.c_str(), FALSE);
    const std::wstring appKey = L"Software\\Wine\\AppDefaults\\" + exeName;
    HKEY key = nullptr;
    if (version) {
        RegCreateKeyExW(HKEY_CURRENT_USER, appKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr);
        RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                       DWORD((wcslen(version) + 1) * 2));
        RegCloseKey(key);
    }
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::wstring cmd = L"\"" + exe + L"\"";
    DWORD code = 0xFFFFFFFF;
    if (CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi)) {
        if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0)
            GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    if (version) RegDeleteKeyW(HKEY_CURRENT_USER, appKey.c_str());
    return code;
}

}  // namespace

TEST(OsVersion, RowsByWindowsVersion) {
    ZQBaseClient client;
    PlantedSystem sys;
    const std::wstring folder = sys.Folder(client, L"os");
    sys.File(folder + L"\\main.exe");
    TestKey& key = sys.Key(HKEY_CURRENT_USER, L"os");
    key.SetString(L"Dir", folder);
    auto row = [&](uint32_t id, uint32_t osVer) {
        SoftRule r = RegRow(id, kHKCU, key.Path(), "Dir", "main.exe");
        r.osVer = osVer;
        return r;
    };
    // Row 1 only on 6.1, row 2 only on 6.2, row 3 everywhere, row 4 on XP.
    client.WriteRules({row(1, 64), row(2, 128), row(3, 0), row(4, 4)});
    const std::wstring tag = sys.Unique(L"");
    EXPECT_EQ(RunProbe(client, L"sdprobe7" + tag + L".exe", L"win7"), 0x1u | 0x4u);
    EXPECT_EQ(RunProbe(client, L"sdprobe8" + tag + L".exe", L"win8"), 0x2u | 0x4u);
    EXPECT_EQ(RunProbe(client, L"sdprobexp" + tag + L".exe", L"winxp"), 0x4u | 0x8u);
    // 6.3 has no bit: a client without an 8.1 manifest is told 6.2 there,
    // one with it finds only the rows for every version.
    EXPECT_EQ(RunProbe(client, L"sdprobe81" + tag + L".exe", L"win81"), 0x2u | 0x4u);
    EXPECT_EQ(RunProbe(client, L"sdprobe81m" + tag + L".exe", L"win81", L"sd_probe81.exe"), 0x4u);
}
