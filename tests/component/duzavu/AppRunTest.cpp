// Starting the app list's programs: Run and DoAction with the path, the
// arguments and the working folder of each item.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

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

// The text a sleeper wrote (UTF-16, no terminator).
std::wstring WrittenText(const std::wstring& path) {
    const std::string bytes = ReadBytes(path);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                        bytes.size() / sizeof(wchar_t));
}

// A shortcut's "Start in" is expanded and checked when the program starts:
// a folder given through environment variables is used as it reads then,
// and one that no longer exists (or is none) gives way to the program's own
// folder instead of failing the start.
TEST_F(AppManagerTest, RunAndDoActionStartInTheShortcutsFolderOrElseThePrograms) {
    const std::wstring startIn = m_root + L"\\Start in";
    ASSERT_TRUE(CreateDirectoryW(startIn.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((startIn + L"\\sub").c_str(), nullptr));
    ASSERT_TRUE(SetEnvironmentVariableW(L"QL_TEST_START_IN", startIn.c_str()));
    SetEnvironmentVariableW(L"QL_TEST_UNSET", nullptr);
    const std::wstring exeName = L"StartIn" + std::to_wstring(GetCurrentProcessId()) + L".exe";
    const std::wstring target = Program(exeName.c_str());
    struct Case {
        const wchar_t* workingDir;
        std::wstring expected;
    } cases[] = {
        {L"%QL_TEST_START_IN%", startIn},
        {L"%QL_TEST_START_IN%\\sub", startIn + L"\\sub"},
        {L"", m_root},
        {L"C:\\no\\such\\folder", m_root},
        {L"%QL_TEST_UNSET%", m_root},
        {L"relative\\folder", m_root},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (bool action : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "working folder #" << n << (action ? ", DoAction" : ", Run"));
            const std::wstring marker = m_root + L"\\started" + std::to_wstring(n) + L".txt";
            const std::wstring folderFile = m_root + L"\\folder" + std::to_wstring(n) + L".txt";
            const std::wstring link = m_root + L"\\Case" + std::to_wstring(n) + L".lnk";
            ++n;
            ASSERT_TRUE(WriteLink(link, target, L"\"" + marker + L"\" \"" + folderFile + L"\"",
                                  c.workingDir, target, 0));
            DWORD id = Add(link);
            IAppItem* item = nullptr;
            ASSERT_TRUE(m_apps->GetItem(id, &item));
            EXPECT_TRUE(action ? item->DoAction() : item->Run());
            item->Release();
            EXPECT_TRUE(PumpUntil([&] { return FileExists(marker); }, 15000));
            EXPECT_EQ(0, lstrcmpiW(c.expected.c_str(), WrittenText(folderFile).c_str()))
                << WrittenText(folderFile);
        }
    }
    EndProcessesOf(exeName);
    SetEnvironmentVariableW(L"QL_TEST_START_IN", nullptr);
}

}  // namespace
