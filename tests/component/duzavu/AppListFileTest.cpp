// The app list file: what is written is read back, damage is kept aside,
// and a file that cannot be read or kept aside is never overwritten.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "AppManagerFixture.h"
#include "DuzavuClient.h"
#include "contracts/AppManager.h"

namespace {

class AppFileFaults : public AppManagerTest {
protected:
    std::string SavedList() {
        Add(Program(L"One.exe"));
        Add(Program(L"Two.exe"));
        EXPECT_TRUE(m_apps->Save());
        return ReadBytes(DataFile(L"DUZavuAppMgr.dat"));
    }
};

TEST_F(AppFileFaults, DamagedFileIsKeptAsideAndTheListStartsEmpty) {
    std::string good = SavedList();
    ASSERT_FALSE(good.empty());
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x01;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string("\x01\x02garbage\xff\xfe", 12)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated at a line end", good.substr(0, good.rfind('\n', good.size() - 2) + 1)},
        {"one bit flipped", flipped},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Close();
        Unload();
        std::wstring file = DataFile(L"DUZavuAppMgr.dat");
        WriteBytes(file, c.bytes);
        DeleteFileW(DataFile(L"DUZavuAppMgr.dat.damaged").c_str());
        DeleteFileW(DataFile(L"DUZavu.log").c_str());
        ASSERT_TRUE(Load());
        Open();
        EXPECT_EQ(0, m_apps->GetCount());
        EXPECT_EQ(c.bytes, ReadBytes(DataFile(L"DUZavuAppMgr.dat.damaged")));
        EXPECT_FALSE(FileExists(file));
        std::string log = ReadBytes(DataFile(L"DUZavu.log"));
        EXPECT_NE(std::string::npos, log.find("is damaged")) << log;
        EXPECT_NE(std::string::npos, log.find("DUZavuAppMgr.dat.damaged")) << log;
    }
    // A later damage never overwrites what was kept aside before.
    Close();
    Unload();
    WriteBytes(DataFile(L"DUZavuAppMgr.dat"), "second damage");
    ASSERT_TRUE(Load());
    Open();
    EXPECT_EQ("second damage", ReadBytes(DataFile(L"DUZavuAppMgr.dat.damaged-2")));
    // Starting over works.
    Add(Program(L"Three.exe"));
    ASSERT_TRUE(m_apps->Save());
    Restart();
    EXPECT_EQ(1, m_apps->GetCount());
}

TEST_F(AppFileFaults, FailedSaveKeepsThePreviousFile) {
    std::string before = SavedList();
    Add(Program(L"Three.exe"));
    std::wstring blocker = DataFile(L"DUZavuAppMgr.dat.new");
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));  // the new file cannot be written
    EXPECT_FALSE(m_apps->Save());
    EXPECT_EQ(before, ReadBytes(DataFile(L"DUZavuAppMgr.dat")));
    ASSERT_TRUE(RemoveDirectoryW(blocker.c_str()));

    // A file that cannot be replaced (held open without sharing) stays too.
    HANDLE held = CreateFileW(DataFile(L"DUZavuAppMgr.dat").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_FALSE(m_apps->Save());
    CloseHandle(held);
    EXPECT_EQ(before, ReadBytes(DataFile(L"DUZavuAppMgr.dat")));
    EXPECT_FALSE(FileExists(blocker));

    EXPECT_TRUE(m_apps->Save());
    Restart();
    EXPECT_EQ(3, m_apps->GetCount());
}

TEST_F(AppFileFaults, ReservedZeroAndRepeatedIdsGetFreshOnesAndUnknownRecordsAreSkipped) {
    std::wstring one = Program(L"One.exe");
    std::wstring two = Program(L"Two.exe");
    std::wstring three = Program(L"Three.exe");
    std::string p1 = FieldForTest(one), p2 = FieldForTest(two), p3 = FieldForTest(three);
    Close();
    Unload();
    CreateDirectoryW((m_appData + L"\\Quenlow").c_str(), nullptr);
    WriteBytes(DataFile(L"DUZavuAppMgr.dat"), FramedFile("DUZavuAppMgr 1\n"
                                                         "settings\t0\t99999950\n"
                                                         "item\t99999950\tOne\t" +
                                                         p1 +
                                                         "\t\t\t\t0\n"
                                                         "later-kind\tsomething new\n"
                                                         "item\t0\tTwo\t" +
                                                         p2 +
                                                         "\t\t\t\t0\n"
                                                         "item\t99999951\tThree\t" +
                                                         p3 + "\t\t\t\t0\n"));
    ASSERT_TRUE(Load());
    Open();
    std::vector<DWORD> ids = Ids();
    ASSERT_EQ(3u, ids.size());
    EXPECT_EQ(L"One", Name(ids[0]));
    EXPECT_EQ(L"Two", Name(ids[1]));
    EXPECT_EQ(L"Three", Name(ids[2]));
    for (DWORD id : ids) {
        EXPECT_NE(kAddTileItemId, id);
        EXPECT_NE(0u, id);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_FALSE(FileExists(DataFile(L"DUZavuAppMgr.dat.damaged")));
    DWORD added = Add(Program(L"Four.exe"));
    EXPECT_NE(kAddTileItemId, added);
    for (DWORD id : ids) EXPECT_NE(id, added);
}

}  // namespace
