// The app list file: what is written is read back, damage is kept aside,
// and a file that cannot be read or kept aside is never overwritten.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstdio>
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

// One field as the list file holds it, written here without the library:
// UTF-8, with backslash, tab, line breaks and unpaired surrogates escaped.
std::string FileField(const std::wstring& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        const char* escape = c == L'\\'   ? "\\\\"
                             : c == L'\t' ? "\\t"
                             : c == L'\n' ? "\\n"
                             : c == L'\r' ? "\\r"
                                          : nullptr;
        if (escape) {
            out += escape;
            continue;
        }
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[++i]) - 0xDC00);
        } else if (high || low) {
            char hex[8];
            snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
            out += hex;
            continue;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Every kind of character a name, a path or a command line can hold: the
// controls (tab and line breaks among them), ASCII with the characters that
// paths and command lines treat specially, other scripts, a combining mark,
// the line separators, the byte-order mark, U+FFFD and the non-characters,
// a pair of surrogates and surrogates without their partner.
std::wstring EveryCharacterClass() {
    std::wstring text;
    for (wchar_t c = 1; c < 0x80; ++c) text += c;
    text += L"\u00e9\u00df\u00a0\u4e2d\u6587\u0301\u2028\u2029\ufeff\ufffd\ufffe\uffff";
    text += static_cast<wchar_t>(0xD83D);  // U+1F600 as a pair
    text += static_cast<wchar_t>(0xDE00);
    text += static_cast<wchar_t>(0xD800);  // alone
    text += L"x";
    text += static_cast<wchar_t>(0xDC00);  // alone
    text += static_cast<wchar_t>(0xDFFF);  // low before high: two alone
    text += static_cast<wchar_t>(0xDBFF);
    return text;
}

struct ListRow {
    const char* what;
    DWORD id;
    std::wstring name, path, arguments, workingDir, iconPath;
    int iconIndex;
};

std::string ProgramLine(const char* kind, const ListRow& r) {
    return std::string(kind) + "\t" + std::to_string(r.id) + "\t" + FileField(r.name) + "\t" +
           FileField(r.path) + "\t" + FileField(r.arguments) + "\t" + FileField(r.workingDir) +
           "\t" + FileField(r.iconPath) + "\t" + std::to_string(r.iconIndex) + "\n";
}

TEST_F(AppFileFaults, EveryValueTheListCanHoldIsReadBackAndWrittenAgainUnchanged) {
    const std::wstring every = EveryCharacterClass();
    std::wstring longText;
    while (longText.size() < 40000) longText += every;
    const std::wstring icons = L"C:\\Icons\\set.dll";
    const ListRow items[] = {
        {"smallest icon index", 1, L"Min", L"C:\\min.exe", L"", L"", icons, INT_MIN},
        {"largest icon index and id", 4294967295u, L"Max", L"C:\\max.exe", L"", L"", icons,
         INT_MAX},
        {"icon index -1", 2, L"Minus one", L"C:\\m.exe", L"", L"", icons, -1},
        {"id below the add tile's", 99999949, L"Below", L"C:\\b.exe", L"", L"", L"", 0},
        {"id above the add tile's", 99999951, L"Above", L"C:\\a.exe", L"", L"", L"", 0},
        {"every text empty but the path", 3, L"", L"p", L"", L"", L"", 0},
        {"every character class", 4, every, L"C:\\" + every, every, every, every, 7},
        {"very long texts", 5, longText, longText, longText, longText, longText, -7},
    };
    const ListRow children[] = {
        {"child with the smallest icon index", 10, every, L"\\\\server\\share\\" + every, every,
         L"%HOMEDRIVE%%HOMEPATH%", icons, INT_MIN},
        {"child with the largest", 4294967294u, L"c", L"C:\\c.exe", L"", L"", icons, INT_MAX},
    };
    std::string body = "DUZavuAppMgr 1\nsettings\t0\t4294967295\n";
    std::vector<DWORD> ids;
    for (const ListRow& r : items) {
        body += ProgramLine("item", r);
        ids.push_back(r.id);
    }
    body += "folder\t4294967293\t" + FileField(every) + "\n";
    for (const ListRow& r : children) body += ProgramLine("child", r);
    body += "folder\t11\t\n";  // an empty folder without a name
    ids.push_back(4294967293u);
    ids.push_back(11);
    const std::string file = FramedFile(body);
    // A second file with the other settings.
    const std::string sorted = FramedFile("DUZavuAppMgr 1\nsettings\t1\t2\nfolder\t1\tF\n");

    for (const std::string* each : {&file, &sorted}) {
        const std::string& bytes = *each;
        Close();
        Unload();
        CreateDirectoryW((m_appData + L"\\Quenlow").c_str(), nullptr);
        WriteBytes(DataFile(L"DUZavuAppMgr.dat"), bytes);
        ASSERT_TRUE(Load());
        Open();
        EXPECT_FALSE(FileExists(DataFile(L"DUZavuAppMgr.dat.damaged")));
        if (each == &sorted) {
            EXPECT_TRUE(m_apps->GetAutoSort());
            EXPECT_EQ(std::vector<DWORD>{1}, Ids());
        } else {
            EXPECT_FALSE(m_apps->GetAutoSort());
            ASSERT_EQ(ids, Ids());
            for (const ListRow& r : items) {
                EXPECT_TRUE(Name(r.id) == r.name) << r.what;
                EXPECT_TRUE(PathOf(r.id) == r.path) << r.what;
                EXPECT_TRUE(ArgumentsOf(r.id) == r.arguments) << r.what;
            }
            EXPECT_EQ((std::vector<DWORD>{10, 4294967294u}), Children(4294967293u));
            EXPECT_TRUE(Name(4294967293u) == every);
            EXPECT_TRUE(PathOf(10) == children[0].path);
            EXPECT_EQ(L"", Name(11));
        }
        // Written again, byte for byte: every field, the hidden ones (working
        // folder, icon) included, was read as it was written.
        ASSERT_TRUE(m_apps->Save());
        EXPECT_TRUE(ReadBytes(DataFile(L"DUZavuAppMgr.dat")) == bytes);
    }
}

TEST_F(AppFileFaults, ShortcutIconIndexesAndUnpairedSurrogatesSurviveARestart) {
    const std::wstring target = Program(L"Target.exe");
    const std::wstring low = m_root + L"\\Low.lnk", high = m_root + L"\\High.lnk";
    ASSERT_TRUE(WriteLink(low, target, L"", L"%QL_NO_SUCH_FOLDER%", target, INT_MIN));
    ASSERT_TRUE(WriteLink(high, target, L"--high", L"", target, INT_MAX));
    DWORD first = Add(low), second = Add(high);
    IAppItem* item = nullptr;
    ASSERT_TRUE(m_apps->GetItem(first, &item));
    std::wstring name = L"odd ";
    name += static_cast<wchar_t>(0xDC01);
    name += static_cast<wchar_t>(0xD801);
    name += L" name";
    EXPECT_TRUE(item->SetName(name.c_str()));
    item->Release();
    ASSERT_TRUE(m_apps->Save());
    const std::string saved = ReadBytes(DataFile(L"DUZavuAppMgr.dat"));
    EXPECT_NE(std::string::npos, saved.find("\t-2147483648\n")) << saved;
    EXPECT_NE(std::string::npos, saved.find("\t2147483647\n")) << saved;
    EXPECT_NE(std::string::npos, saved.find("\t%QL_NO_SUCH_FOLDER%\t")) << saved;

    Restart();
    EXPECT_FALSE(FileExists(DataFile(L"DUZavuAppMgr.dat.damaged")));
    EXPECT_EQ((std::vector<DWORD>{first, second}), Ids());
    EXPECT_TRUE(Name(first) == name);
    EXPECT_EQ(L"High", Name(second));
    ASSERT_TRUE(m_apps->Save());
    EXPECT_EQ(saved, ReadBytes(DataFile(L"DUZavuAppMgr.dat")));
}

TEST_F(AppFileFaults, AListTooLargeToReadBackIsNotSaved) {
    const std::string before = SavedList();
    // Folder names are cut at 260 characters; three UTF-8 bytes each, about
    // 21,000 of them fill the 16 MB a list file may have.
    IAppFolderManager* folders = FolderManager();
    const std::wstring name(260, L'\u4e2d');
    for (int i = 0; i < 21600; ++i) ASSERT_NE(0u, folders->CreateFolder(name.c_str()));
    folders->Release();
    EXPECT_FALSE(m_apps->Save());
    EXPECT_TRUE(ReadBytes(DataFile(L"DUZavuAppMgr.dat")) == before);
    EXPECT_FALSE(FileExists(DataFile(L"DUZavuAppMgr.dat.new")));
    Restart();
    EXPECT_EQ(2, m_apps->GetCount());
}

TEST_F(AppFileFaults, ListThatCannotBeReadOrKeptAsideIsNeverOverwritten) {
    const std::string before = SavedList();
    const std::wstring file = DataFile(L"DUZavuAppMgr.dat");

    // Held open without sharing by another program: it cannot be read.
    Close();
    Unload();
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    DeleteFileW(DataFile(L"DUZavu.log").c_str());
    ASSERT_TRUE(Load());
    Open();
    EXPECT_EQ(0, m_apps->GetCount());
    Add(Program(L"Three.exe"));
    EXPECT_FALSE(m_apps->Save());
    CloseHandle(held);
    // Saving stays off for the rest of the run, also once the file is free.
    EXPECT_FALSE(m_apps->Save());
    EXPECT_TRUE(ReadBytes(file) == before);
    EXPECT_FALSE(FileExists(DataFile(L"DUZavuAppMgr.dat.damaged")));
    std::string log = ReadBytes(DataFile(L"DUZavu.log"));
    EXPECT_NE(std::string::npos, log.find("cannot be read")) << log;
    EXPECT_NE(std::string::npos, log.find("is not saved")) << log;
    Restart();
    EXPECT_EQ(2, m_apps->GetCount());

    // Damaged, and every name it could be kept under is taken.
    Close();
    Unload();
    WriteBytes(file, "damaged");
    ASSERT_TRUE(CreateDirectoryW((file + L".damaged").c_str(), nullptr));
    for (int n = 2; n < 1000; ++n)
        ASSERT_TRUE(CreateDirectoryW((file + L".damaged-" + std::to_wstring(n)).c_str(), nullptr));
    DeleteFileW(DataFile(L"DUZavu.log").c_str());
    ASSERT_TRUE(Load());
    Open();
    EXPECT_EQ(0, m_apps->GetCount());
    Add(Program(L"Four.exe"));
    EXPECT_FALSE(m_apps->Save());
    EXPECT_EQ("damaged", ReadBytes(file));
    log = ReadBytes(DataFile(L"DUZavu.log"));
    EXPECT_NE(std::string::npos, log.find("cannot be kept aside")) << log;
    // Removed one by one: far quicker under Wine than the shell's removal of
    // the test's folder.
    RemoveDirectoryW((file + L".damaged").c_str());
    for (int n = 2; n < 1000; ++n)
        RemoveDirectoryW((file + L".damaged-" + std::to_wstring(n)).c_str());
}

// Reserves every free stretch of the address space of at least `size`
// bytes, so that no allocation that large can succeed until it is released.
class AddressSpaceSqueeze {
public:
    explicit AddressSpaceSqueeze(size_t size) {
        m_blocks.reserve(4096);
        for (size_t block = size_t(1) << 30; block >= size; block /= 2) {
            while (m_blocks.size() < m_blocks.capacity()) {
                void* p = VirtualAlloc(nullptr, block, MEM_RESERVE, PAGE_NOACCESS);
                if (!p) break;
                m_blocks.push_back(p);
            }
        }
    }
    ~AddressSpaceSqueeze() {
        for (void* p : m_blocks) VirtualFree(p, 0, MEM_RELEASE);
    }

private:
    std::vector<void*> m_blocks;
};

// Reading the largest list a file may hold needs one block of 16 MB; when
// there is none, the component must neither end the program (an exception
// out of the call) nor start empty with saving on, which would overwrite
// the list at the next save.
TEST_F(AppFileFaults, ListThatCannotBeLoadedForWantOfMemoryIsNotOverwritten) {
    const std::wstring file = DataFile(L"DUZavuAppMgr.dat");
    CreateDirectoryW((m_appData + L"\\Quenlow").c_str(), nullptr);
    {
        const size_t kLimit = 16 * 1024 * 1024;
        const std::string head = "DUZavuAppMgr 1\nsettings\t0\t2\nitem\t1\t";
        const std::string tail = "\tx.exe\t\t\t\t0\n";
        const size_t endLine = 15;  // "end\t1\t" and eight digits of checksum
        std::string list = FramedFile(
            head + std::string(kLimit - endLine - head.size() - tail.size(), 'a') + tail);
        ASSERT_EQ(kLimit, list.size());
        WriteBytes(file, list);
    }
    Close();
    Unload();
    ASSERT_TRUE(Load());
    {
        AddressSpaceSqueeze squeeze(16 * 1024 * 1024);
        Open();
        EXPECT_EQ(0, m_apps->GetCount());
        EXPECT_FALSE(m_apps->Save());
    }
    EXPECT_EQ(size_t(16 * 1024 * 1024), ReadBytes(file).size());
    EXPECT_FALSE(FileExists(file + L".damaged"));
    Restart();
    ASSERT_EQ(1, m_apps->GetCount());
    EXPECT_EQ(size_t(16 * 1024 * 1024 - 15 - 35 - 12), Name(1).size());
}

}  // namespace
