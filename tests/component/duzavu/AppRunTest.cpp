// Starting the app list's programs: Run and DoAction with the path, the
// arguments and the working folder of each item.
#include <gtest/gtest.h>

#include <windows.h>

#include "AppManagerFixture.h"
#include "DuzavuClient.h"
#include "Shortcut.h"
#include "contracts/AppManager.h"

namespace {

TEST_F(AppManagerTest, RunStartsThePathWithItsArgumentsAndReportsFailure) {
    std::wstring target = Program(L"RunProbe.exe");
    std::wstring marker = m_root + L"\\started.txt";
    std::wstring link = m_root + L"\\Probe.lnk";
    ASSERT_TRUE(CreateShortcut(link.c_str(), target.c_str(), (L"\"" + marker + L"\"").c_str()));
    ASSERT_TRUE(m_apps->AddPath(link.c_str(), 0, 0));
    IAppItem* item = nullptr;
    ASSERT_TRUE(m_apps->GetItem(Ids()[0], &item));
    EXPECT_TRUE(item->Run());
    EXPECT_TRUE(PumpUntil([&] { return FileExists(marker); }, 15000));
    EndProcessesOf(L"RunProbe.exe");
    item->Release();

    std::wstring doomed = Program(L"Doomed.exe");
    DWORD id = Add(doomed);
    ASSERT_TRUE(DeleteFileW(doomed.c_str()));
    ASSERT_TRUE(m_apps->GetItem(id, &item));
    EXPECT_FALSE(item->Run());
    item->Release();
}

}  // namespace
