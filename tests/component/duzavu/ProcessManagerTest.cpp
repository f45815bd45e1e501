// The process manager against programs the test starts itself.
#include <gtest/gtest.h>

#include <shlwapi.h>

#include <vector>

#include "DuzavuClient.h"
#include "contracts/ProcessManager.h"

namespace {

// Counts the two reports and notes the thread they came on. A test sets insideCall around a call
// into the manager; a report that arrives meanwhile sets calledInsideCall, which stays set until
// the handler is replaced by a fresh one.
struct RecordingHandler : IProcMgrEventHandler {
    int usage = 0;
    int lists = 0;
    DWORD thread = 0;
    bool insideCall = false;
    bool calledInsideCall = false;
    int OnUsageChanged() override { return Note(usage); }
    int OnListReady() override { return Note(lists); }
    int Note(int& counter) {
        ++counter;
        thread = GetCurrentThreadId();
        calledInsideCall = calledInsideCall || insideCall;
        return 1;
    }
};

class ProcessManagerTest : public DuzavuTest {
protected:
    void SetUp() override {
        DuzavuTest::SetUp();
        Open();
    }
    // The manager is released while its library is still loaded, and the children are ended before
    // the base class deletes the folder that holds their executables.
    void TearDown() override {
        Close();
        for (PROCESS_INFORMATION& pi : m_children) {
            // A child that a test has already ended makes this call fail without harm; its handles
            // still have to be closed.
            TerminateProcess(pi.hProcess, 0);
            WaitForSingleObject(pi.hProcess, 5000);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        DuzavuTest::TearDown();
    }

    // Creates the manager, registers the handler and waits for the first list, so a test begins
    // with a filled list. It can be called again after Close, Unload and Load.
    void Open() {
        m_procs = Create<IProcessManager>(CLSID_ProcessManager);
        ASSERT_NE(nullptr, m_procs);
        // Resets the counts, so the wait below needs a report from this Start and not one counted
        // before a reload.
        m_handler = RecordingHandler();
        m_procs->RegisterHandler(&m_handler);
        m_handler.insideCall = true;
        m_procs->Start();
        m_handler.insideCall = false;
        ASSERT_TRUE(PumpUntil([&] { return m_handler.lists > 0; }));
    }
    void Close() {
        if (m_procs) m_procs->Release();
        // Lets TearDown call Close again after a test has already done so.
        m_procs = nullptr;
    }
    void Refresh() {
        // Taken before the call, so reports already counted do not end the wait.
        int before = m_handler.lists;
        m_procs->Refresh();
        ASSERT_TRUE(PumpUntil([&] { return m_handler.lists > before; }));
    }

    // Starts a copy of the sleeper named name + ".exe".
    HANDLE StartProgram(const std::wstring& name) {
        std::wstring path = m_root + L"\\" + name + L".exe";
        // The second start of a name reuses the file, because the executable of a running process
        // cannot be overwritten. That gives two processes of one program.
        if (!FileExists(path)) {
            EXPECT_TRUE(
                CopyFileW((ExeFolder() + L"\\duzavu_sleeper.exe").c_str(), path.c_str(), FALSE));
        }
        // CreateProcessW may write into its command line, so it gets a buffer of its own and not a
        // constant.
        std::wstring command = L"\"" + path + L"\"";
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        EXPECT_TRUE(CreateProcessW(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &si, &pi));
        // m_children owns the handles and TearDown closes them; callers may wait on the returned
        // handle but must not close it.
        m_children.push_back(pi);
        return pi.hProcess;
    }

    // Index of the listed program with that name, -1.
    int IndexOf(const std::wstring& name, bool* marked = nullptr) {
        for (unsigned int i = 0; i < m_procs->GetCount(); ++i) {
            IProcessItem* item = nullptr;
            if (!m_procs->GetItem(i, &item)) return -1;
            bool match = lstrcmpiW(item->GetName(), name.c_str()) == 0;
            // Name, index and mark are read before Release, which may end the item. What is
            // returned is the item's own index, and marked is written on a match alone, so after
            // -1 it keeps its old value.
            int index = item->GetIndex();
            if (match && marked) *marked = item->IsMarked() != FALSE;
            item->Release();
            if (match) return index;
        }
        return -1;
    }

    // Program names of this test process alone: tests run side by side, and
    // marks and accelerate act on every process of a name.
    std::wstring A() const { return L"QlSleeperA" + std::to_wstring(GetCurrentProcessId()); }
    std::wstring B() const { return L"QlSleeperB" + std::to_wstring(GetCurrentProcessId()); }

    IProcessManager* m_procs = nullptr;
    RecordingHandler m_handler;
    // Owned process and thread handles, closed in TearDown.
    std::vector<PROCESS_INFORMATION> m_children;
};

TEST_F(ProcessManagerTest, ReportsArePostedToTheCallingThread) {
    // Open returned after the first report, so exactly one has arrived; the Refresh below brings
    // the count to 2.
    EXPECT_EQ(1, m_handler.lists);
    EXPECT_FALSE(m_handler.calledInsideCall);
    EXPECT_EQ(GetCurrentThreadId(), m_handler.thread);
    // The flag is up just while Refresh runs, so a report made directly from inside it would be
    // caught, while one delivered later by the pump is not.
    m_handler.insideCall = true;
    m_procs->Refresh();
    m_handler.insideCall = false;
    ASSERT_TRUE(PumpUntil([&] { return m_handler.lists == 2; }));
    EXPECT_FALSE(m_handler.calledInsideCall);
}

TEST_F(ProcessManagerTest, ListsStartedProgramsButNeitherTheCallerNorExplorer) {
    StartProgram(A());
    StartProgram(A());  // two processes, one program
    StartProgram(B());
    // Programs under the stand-in taskbar's names count as Explorer.
    StartProgram(L"ZQFakeTaskbar");
    StartProgram(L"zqfaketaskbar64");
    // A companion beside the caller is part of it.
    const std::wstring companion = L"QlCompanion" + std::to_wstring(GetCurrentProcessId());
    // This copy lies in the test executable's folder, not in m_root, so TearDown's folder delete
    // does not reach it and the test has to remove it.
    const std::wstring companionExe = ExeFolder() + L"\\" + companion + L".exe";
    ASSERT_TRUE(
        CopyFileW((ExeFolder() + L"\\duzavu_sleeper.exe").c_str(), companionExe.c_str(), FALSE));
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION companionPi = {};
    std::wstring command = L"\"" + companionExe + L"\"";
    ASSERT_TRUE(CreateProcessW(companionExe.c_str(), &command[0], nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &si, &companionPi));
    // Handed over at once, so the process is ended and its handles closed even if a later
    // assertion leaves the test early.
    m_children.push_back(companionPi);
    Refresh();
    int a = IndexOf(A());
    int b = IndexOf(B());
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
    EXPECT_NE(a, b);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // Listed names carry no extension, so it is cut before the comparison; with it the lookup
    // would give -1 whatever the list held.
    PathRemoveExtensionW(self);
    EXPECT_EQ(-1, IndexOf(PathFindFileNameW(self)));
    EXPECT_EQ(-1, IndexOf(L"explorer"));
    EXPECT_EQ(-1, IndexOf(L"ZQFakeTaskbar"));
    EXPECT_EQ(-1, IndexOf(L"zqfaketaskbar64"));
    EXPECT_EQ(-1, IndexOf(companion));
    TerminateProcess(companionPi.hProcess, 0);
    // The file cannot be deleted while the process runs from it, and TerminateProcess does not
    // wait for the end.
    WaitForSingleObject(companionPi.hProcess, 5000);
    DeleteFileW(companionExe.c_str());
    EXPECT_EQ(-1, IndexOf(L"services"));
    EXPECT_EQ(-1, IndexOf(L"winedevice"));
    for (unsigned int i = 0; i < m_procs->GetCount(); ++i) {
        IProcessItem* item = nullptr;
        ASSERT_TRUE(m_procs->GetItem(i, &item));
        // An item's index equals its position, and each item handed out carries one reference,
        // which the caller releases.
        EXPECT_EQ(static_cast<int>(i), item->GetIndex());
        EXPECT_EQ(1, item->GetRefCount());
        item->Release();
    }
}

TEST_F(ProcessManagerTest, TheLogSaysWhatIsListedWhenTheListChanges) {
    StartProgram(A());
    Refresh();
    // Collects the text from each "list: " to its line end: "x list: 0 Foo\n" gives "list: 0 Foo".
    // The search resumes one character further on, and a last line without a newline is taken to
    // the end of the text.
    auto listLines = [&] {
        std::vector<std::string> lines;
        const std::string text = ReadBytes(DataFile(L"DUZavu.log"));
        for (size_t at = text.find("list: "); at != std::string::npos;
             at = text.find("list: ", at + 1))
            lines.push_back(text.substr(at, text.find('\n', at) - at));
        return lines;
    };
    // Kept in variables because each call of A() returns a new string, and begin and end must come
    // from the same one. Copying to char works as the names are ASCII letters and digits.
    const std::wstring wa = A(), wb = B();
    const std::string a(wa.begin(), wa.end()), b(wb.begin(), wb.end());
    std::vector<std::string> lines = listLines();
    ASSERT_FALSE(lines.empty());
    // A program appears in the line as its index, a space and its name, for example "4
    // QlSleeperA1234".
    const std::string index = std::to_string(IndexOf(A())) + " " + a;
    EXPECT_NE(std::string::npos, lines.back().find(index)) << lines.back();
    EXPECT_EQ(std::string::npos, lines.back().find(b));
    // None of these refreshes follows a change made by this test; a line written on every refresh
    // would show up as equal neighbours below.
    for (int i = 0; i < 3; ++i) Refresh();
    StartProgram(B());
    Refresh();
    lines = listLines();
    EXPECT_NE(std::string::npos, lines.back().find(b)) << lines.back();
    // Other tests start and end programs meanwhile, but a line comes only
    // with a change.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i - 1], lines[i]);
}

TEST_F(ProcessManagerTest, AccelerateEndsTheMarkedProgramsOnly) {
    HANDLE a1 = StartProgram(A());
    HANDLE a2 = StartProgram(A());
    HANDLE b = StartProgram(B());
    Refresh();
    int a = IndexOf(A());
    ASSERT_GE(a, 0);
    // One mark stands for the program, so both of its processes have to end.
    EXPECT_TRUE(m_procs->SetMarked(a, TRUE));
    EXPECT_TRUE(m_procs->IsMarked(a));
    EXPECT_FALSE(m_procs->IsMarked(IndexOf(B())));
    int usageBefore = m_handler.usage;
    m_procs->Accelerate();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(a1, 5000));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(a2, 5000));
    // A timeout of 0 only asks for the state: b is still running.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(b, 0));
    EXPECT_TRUE(PumpUntil([&] { return m_handler.usage > usageBefore; }));

    // The ended program keeps its index (with no name) until the list closes.
    IProcessItem* item = nullptr;
    // The old index must still be valid here, although the program behind it has ended.
    ASSERT_TRUE(m_procs->GetItem(static_cast<unsigned int>(a), &item));
    EXPECT_STREQ(L"", item->GetName());
    item->Release();
    Refresh();
    EXPECT_EQ(-1, IndexOf(A()));
    m_procs->OnListClosed();
    EXPECT_EQ(-1, IndexOf(A()));
    // Looked up by name again, since the index may differ once the list has closed up.
    EXPECT_GE(IndexOf(B()), 0);
}

TEST_F(ProcessManagerTest, MarksAndClearMemoryAreKeptPerProgramBetweenRuns) {
    StartProgram(A());
    StartProgram(B());
    Refresh();
    EXPECT_TRUE(m_procs->GetClearMem());  // on by default
    EXPECT_TRUE(m_procs->SetMarked(IndexOf(B()), TRUE));
    EXPECT_TRUE(m_procs->SetClearMem(FALSE));

    Close();
    // Unloading discards what the library holds in memory, so the values read after Load must come
    // from its saved settings.
    Unload();
    ASSERT_TRUE(Load());
    Open();
    bool marked = false;
    ASSERT_GE(IndexOf(B(), &marked), 0);
    EXPECT_TRUE(marked);
    // marked is still true from B, so the false below shows that A's own state was read.
    ASSERT_GE(IndexOf(A(), &marked), 0);
    EXPECT_FALSE(marked);
    EXPECT_FALSE(m_procs->GetClearMem());
    EXPECT_TRUE(m_procs->SetMarked(IndexOf(B()), FALSE));
    EXPECT_FALSE(m_procs->IsMarked(IndexOf(B())));
}

TEST_F(ProcessManagerTest, DamagedSettingsAreKeptAsideAndDefaultsUsed) {
    Close();
    // The file is written while the library is unloaded, so a save on its way out cannot replace
    // the damaged content.
    Unload();
    CreateDirectoryW((m_appData + L"\\Quenlow").c_str(), nullptr);
    WriteBytes(DataFile(L"DUZavuProcMgr.dat"), "DUZavuProcMgr 1\nclearmem\t0\n");  // no end line
    ASSERT_TRUE(Load());
    Open();
    // The damaged file says 0 and the default is on, so TRUE shows that nothing was taken from it.
    EXPECT_TRUE(m_procs->GetClearMem());
    EXPECT_EQ("DUZavuProcMgr 1\nclearmem\t0\n", ReadBytes(DataFile(L"DUZavuProcMgr.dat.damaged")));
}

TEST_F(ProcessManagerTest, UsageAndBadIndexes) {
    double usage = m_procs->GetUsagePercent();
    EXPECT_GT(usage, 0.0);
    EXPECT_LE(usage, 100.0);
    EXPECT_GT(m_procs->GetMemoryBytes(), 0ull);

    // The count is the first index past the end: with 5 programs, 0 to 4 are valid and 5 is
    // refused.
    unsigned int count = m_procs->GetCount();
    IProcessItem* item = reinterpret_cast<IProcessItem*>(1);
    EXPECT_EQ(0, m_procs->GetItem(count, &item));
    EXPECT_EQ(nullptr, item);
    // The largest unsigned value, which is -1 read as a signed index, must not slip past the range
    // check.
    EXPECT_EQ(0, m_procs->GetItem(0xFFFFFFFFu, &item));
    EXPECT_EQ(0, m_procs->GetItem(0, nullptr));
    EXPECT_FALSE(m_procs->SetMarked(-1, TRUE));
    EXPECT_FALSE(m_procs->SetMarked(static_cast<int>(count), TRUE));
    EXPECT_FALSE(m_procs->IsMarked(-1));
    EXPECT_FALSE(m_procs->IsMarked(static_cast<int>(count)));
}

TEST_F(ProcessManagerTest, IconsStayTheComponentsAcrossRefreshes) {
    StartProgram(A());
    Refresh();
    int a = IndexOf(A());
    ASSERT_GE(a, 0);
    IProcessItem* item = nullptr;
    ASSERT_TRUE(m_procs->GetItem(static_cast<unsigned int>(a), &item));
    int unused = 5;
    // The icon stays the component's: the caller must not destroy it, and the handle remains valid
    // after the item is released.
    HICON icon = item->GetIcon(&unused, 16);
    ASSERT_NE(nullptr, icon);
    item->Release();
    Refresh();
    ASSERT_TRUE(m_procs->GetItem(static_cast<unsigned int>(IndexOf(A())), &item));
    // The same handle after a refresh, from a new item; the first argument may also be null.
    EXPECT_EQ(icon, item->GetIcon(nullptr, 16));
    item->Release();
    ICONINFO info = {};
    // Fails for a destroyed icon, so success shows the handle is still alive. It also creates two
    // bitmaps that the caller has to delete.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
}

TEST_F(ProcessManagerTest, AReportStillPostedWhenTheLibraryIsReleasedIsDropped) {
    // Nothing may run the message loop between here and Close, or the report would be delivered
    // and the case lost.
    m_procs->Refresh();  // posts a report, not yet delivered
    int before = m_handler.lists;
    Close();
    Unload();
    // Unload has already pumped once; this second pass would deliver anything still queued after
    // the library has gone.
    PumpPending();
    EXPECT_EQ(before, m_handler.lists);
    // Shows that a report dropped in this way does not keep a fresh load from working.
    ASSERT_TRUE(Load());
    Open();
}

}  // namespace
