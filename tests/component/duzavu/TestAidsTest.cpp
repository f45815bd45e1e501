// The stand-in's two test aids: the control channel that makes the app
// manager report to its handler, and DUZavuSeed.exe, which seeds and prints
// a user's list through the library's exports.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "DuzavuClient.h"
#include "contracts/AppManager.h"

namespace {

// Commands posted to the channel window. wParam carries the item id and lParam the percent, the
// value or the index; a removal uses the id alone.
const UINT kProgress = WM_APP + 0x310;
const UINT kFailed = WM_APP + 0x311;
const UINT kChanged = WM_APP + 0x312;
const UINT kRemoved = WM_APP + 0x313;

// Turns each callback into a line of text in order of arrival, so one vector comparison checks
// kind, arguments and order. OnItemChanged(8, -1) becomes "changed 8 -1".
struct CallRecorder : IAppMgrEventHandler {
    std::vector<std::wstring> calls;
    bool insideCall = false;
    bool calledInsideCall = false;

    int Note(const std::wstring& call) {
        // Stays set once a callback has arrived while the test was inside a call, so the check can
        // wait until the end.
        calledInsideCall = calledInsideCall || insideCall;
        calls.push_back(call);
        return 1;
    }
    int OnDataInited() override { return Note(L"inited"); }
    int OnDataLoaded() override { return Note(L"loaded"); }
    int OnItemChanged(DWORD id, int index) override {
        return Note(L"changed " + std::to_wstring(id) + L" " + std::to_wstring(index));
    }
    int OnItemRemoved(DWORD id) override { return Note(L"removed " + std::to_wstring(id)); }
    int OnUpdateApp() override { return Note(L"update"); }
    int OnItemProgress(DWORD id, unsigned int percent) override {
        return Note(L"progress " + std::to_wstring(id) + L" " + std::to_wstring(percent));
    }
    int OnItemFailed(DWORD id, int value) override {
        return Note(L"failed " + std::to_wstring(id) + L" " + std::to_wstring(value));
    }
};

HWND FindChannel(const std::wstring& name) {
    // The channel is a message-only window, which a search of the top-level windows does not find;
    // HWND_MESSAGE as the parent makes the search cover it.
    return FindWindowExW(HWND_MESSAGE, nullptr, L"DUZavuControl", name.c_str());
}

std::wstring ChannelName() {
    // The process id keeps tests that run side by side apart. The tick count changes between
    // calls, so a test calls this once and keeps the result.
    return L"duzavu-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount());
}

class ControlChannelTest : public DuzavuTest {
protected:
    void TearDown() override {
        // The variable belongs to the whole process and would otherwise open a channel in the next
        // test too.
        SetEnvironmentVariableW(L"DUZAVU_CONTROL", nullptr);
        // Has to come before the base class unloads the library that the object's code lives in.
        if (m_apps) m_apps->Release();
        DuzavuTest::TearDown();
    }
    // DUZAVU_CONTROL has to be set or cleared before this call. It waits for the first callback
    // and then empties the record, so that tests compare just what follows.
    void Start() {
        m_apps = Create<IAppManager>(CLSID_AppManager);
        ASSERT_NE(nullptr, m_apps);
        m_apps->RegisterHandler(&m_handler);
        ASSERT_TRUE(m_apps->Start());
        ASSERT_TRUE(PumpUntil([&] { return !m_handler.calls.empty(); }));
        m_handler.calls.clear();
    }

    IAppManager* m_apps = nullptr;
    CallRecorder m_handler;
};

TEST_F(ControlChannelTest, StaysOffUnlessTheEnvironmentNamesIt) {
    SetEnvironmentVariableW(L"DUZAVU_CONTROL", nullptr);
    Start();
    // Other test processes may have channels of their own.
    for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, L"DUZavuControl", nullptr); w;
         w = FindWindowExW(HWND_MESSAGE, w, L"DUZavuControl", nullptr)) {
        // Each window found is passed back as the start of the next search, and its owner is
        // checked, since a channel of another process is no failure.
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        EXPECT_NE(GetCurrentProcessId(), process);
    }
}

TEST_F(ControlChannelTest, PostedCommandsReachTheHandlerFromTheMessageLoop) {
    const std::wstring name = ChannelName();
    SetEnvironmentVariableW(L"DUZAVU_CONTROL", name.c_str());
    Start();
    HWND channel = FindChannel(name);
    ASSERT_NE(nullptr, channel);

    // Raised while posting, so a handler called before the message loop runs would be noticed.
    m_handler.insideCall = true;
    PostMessageW(channel, kProgress, 7, 250);
    PostMessageW(channel, kFailed, 7, 3);
    // The -1 has to come through lParam with its sign, as "changed 8 -1".
    PostMessageW(channel, kChanged, 8, -1);
    PostMessageW(channel, kRemoved, 9, 0);
    // Not a command: ignored.
    PostMessageW(channel, kRemoved + 1, 9, 0);
    m_handler.insideCall = false;
    ASSERT_TRUE(PumpUntil([&] { return m_handler.calls.size() >= 4; }));
    // The unknown message was posted last, so the wait for four calls may end before it is
    // handled; this pass gives it the chance to show up as a wrong fifth call.
    PumpPending();
    EXPECT_FALSE(m_handler.calledInsideCall);
    EXPECT_EQ((std::vector<std::wstring>{L"progress 7 250", L"failed 7 3", L"changed 8 -1",
                                         L"removed 9"}),
              m_handler.calls);
}

TEST_F(ControlChannelTest, ClosesWithTheLibrary) {
    const std::wstring name = ChannelName();
    SetEnvironmentVariableW(L"DUZAVU_CONTROL", name.c_str());
    Start();
    ASSERT_NE(nullptr, FindChannel(name));
    m_apps->Release();
    // Keeps TearDown from releasing again through a pointer into the unloaded library.
    m_apps = nullptr;
    Unload();
    EXPECT_EQ(nullptr, FindChannel(name));
}

// DUZavuSeed.exe beside the test, run on the test's APPDATA.
class SeedHelperTest : public DuzavuTest {
protected:
    void SetUp() override {
        DuzavuTest::SetUp();
        // The helper and this process must not hold the list at once.
        Unload();
    }

    // Runs the helper and gives back its exit code, -1 if it could not be started, or 255 if it
    // ran longer than 30 seconds and was ended. The child inherits this process's environment, and
    // with it the test's APPDATA.
    int Seed(const std::wstring& arguments) {
        std::wstring command = L"\"" + ExeFolder() + L"\\DUZavuSeed.exe\" /library=\"" +
                               ExeFolder() + L"\\DUZavu.dll\" " + arguments;
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        // CreateProcessW needs a writable command line with its own terminating null, which the
        // copied range does not include.
        std::vector<wchar_t> buffer(command.begin(), command.end());
        buffer.push_back(L'\0');
        if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                            nullptr, nullptr, &si, &pi))
            return -1;
        DWORD code = 255;
        if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0)
            GetExitCodeProcess(pi.hProcess, &code);
        else
            TerminateProcess(pi.hProcess, 255);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        return static_cast<int>(code);
    }

    std::wstring Program(const wchar_t* name) {
        std::wstring path = m_root + L"\\" + name;
        EXPECT_TRUE(
            CopyFileW((ExeFolder() + L"\\duzavu_sleeper.exe").c_str(), path.c_str(), FALSE));
        return path;
    }

    std::wstring Printed() {
        std::wstring out = m_root + L"\\list.txt";
        // Removes the result of an earlier call, so a failed print gives an empty text and not the
        // old list.
        DeleteFileW(out.c_str());
        EXPECT_EQ(0, Seed(L"\"/out=" + out + L"\" print"));
        std::string bytes = ReadBytes(out);
        // UTF-8 never takes fewer bytes than UTF-16 takes units, so the byte count is room enough:
        // the 6 bytes of 工具 become 2 units and resize drops the rest. With no bytes the conversion
        // returns 0 and the text stays empty.
        std::wstring text(bytes.size(), L'\0');
        text.resize(static_cast<size_t>(
            MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                                static_cast<int>(text.size()))));
        return text;
    }
};

TEST_F(SeedHelperTest, SeedsProgramsWithArgumentsAndFoldersAndPrintsThemInOrder) {
    const std::wstring alpha = Program(L"Alpha.exe");
    const std::wstring recorder = Program(L"Rec.exe");
    const std::wstring beta = Program(L"Beta.exe");
    const std::wstring gamma = Program(L"Gamma.exe");
    // In program= the bars separate path, arguments and shown name; in folder= they separate the
    // folder's name and its programs, with arguments after a star. Alpha is given no name and gets
    // that of its file without the extension.
    ASSERT_EQ(0, Seed(L"\"program=" + alpha + L"\" \"program=" + recorder +
                      L"|--mark one two|录音机\" \"folder=工具|" + beta + L"|" + gamma + L"*-x\""));

    const std::wstring list = Printed();
    // Fields are kind, position, id and name, then path and arguments, or the number of children
    // for a folder. Positions start again at 0 inside the folder while ids run on: the folder has
    // id 3, its children 4 and 5.
    const std::wstring expected = L"item\t0\t1\tAlpha\t" + alpha + L"\t\r\n" +
                                  L"item\t1\t2\t录音机\t" + recorder + L"\t--mark one two\r\n" +
                                  L"folder\t2\t3\t工具\t2\r\n" + L"child\t0\t4\tBeta\t" + beta +
                                  L"\t\r\n" + L"child\t1\t5\tGamma\t" + gamma + L"\t-x\r\n";
    EXPECT_EQ(expected, list);

    // The program sees the same list through its own load of the library.
    ASSERT_TRUE(Load());
    IAppManager* apps = Create<IAppManager>(CLSID_AppManager);
    ASSERT_NE(nullptr, apps);
    // The folder counts as one entry and its two children are not included, so five ids give a
    // count of 3.
    EXPECT_EQ(3, apps->GetCount());
    IAppItem* item = nullptr;
    // The 2 is an id, not a position: it names the recorder, which stands at position 1.
    ASSERT_TRUE(apps->GetItem(2, &item));
    EXPECT_STREQ(L"--mark one two", item->GetArguments());
    item->Release();
    apps->Release();
}

TEST_F(SeedHelperTest, ClearEmptiesTheListAndFailuresSaveNothing) {
    const std::wstring alpha = Program(L"Alpha.exe");
    ASSERT_EQ(0, Seed(L"\"program=" + alpha + L"\""));
    EXPECT_EQ(3, Seed(L"\"program=" + m_root + L"\\Missing.exe\""));
    // The second alpha is a duplicate and fails the run. The clear and the first add before it
    // must then be dropped as well, so the old list survives.
    EXPECT_EQ(3, Seed(L"clear \"program=" + alpha + L"\" \"program=" + alpha + L"\""));
    // Neither failed run changed the file.
    EXPECT_EQ(L"item\t0\t1\tAlpha\t" + alpha + L"\t\r\n", Printed());

    ASSERT_EQ(0, Seed(L"clear"));
    EXPECT_EQ(L"", Printed());
}

TEST_F(SeedHelperTest, BadArgumentsAndAMissingLibraryAreRefused) {
    EXPECT_EQ(1, Seed(L"bogus"));
    std::wstring command = L"\"/library=" + m_root + L"\\None.dll\" print";
    // Seed has already put a valid /library= in front, so code 2 depends on the later one taking
    // its place.
    EXPECT_EQ(2, Seed(command));
}

}  // namespace

namespace {

// The log tells a shut-down that released the manager first from one that
// left a reference for the library's own release.
class ReleaseLogTest : public DuzavuTest {
protected:
    std::string Log() { return ReadBytes(DataFile(L"DUZavu.log")); }
};

TEST_F(ReleaseLogTest, AReferenceStillHeldAtUnloadingIsLogged) {
    IAppManager* apps = Create<IAppManager>(CLSID_AppManager);
    ASSERT_NE(nullptr, apps);
    // The count goes from 2 to 3 here and back to 2 with the Release, which leaves the library's
    // reference and one of the client's. The log line counts the client's alone, hence 1.
    apps->AddRef();  // a client that never lets go
    apps->Release();
    Unload();
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("while 1 references are still held"));
    // The manager is destroyed in spite of the reference still held, so apps must not be used
    // after Unload.
    EXPECT_NE(std::string::npos, log.find("the app manager is destroyed"));
}

TEST_F(ReleaseLogTest, ClientsThatReleaseFirstLeaveNothingForTheLibrary) {
    IAppManager* apps = Create<IAppManager>(CLSID_AppManager);
    ASSERT_NE(nullptr, apps);
    apps->Release();
    Unload();
    const std::string log = Log();
    EXPECT_EQ(std::string::npos, log.find("still held"));
    // Also proves that the log was written: a file that could not be read gives an empty string,
    // in which "still held" would be absent anyway.
    EXPECT_NE(std::string::npos, log.find("the app manager is destroyed"));
}

}  // namespace
