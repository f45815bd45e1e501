/*
 * Crashes a separate host process and checks what it leaves behind: exit code, dump file, recorded
 * callback texts and the command line given to the reporter. SetUp lays out the folders,
 * CrashHost() runs one host to its end, and OnlyDump(), Record() and ReporterArguments() then lead
 * to the results on disk. Those files are complete only once the host has crashed, so they are
 * read after CrashHost() has returned.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <regex>

#include "AppPathsScope.h"
#include "TestFolder.h"
#include "TextUtil.h"

namespace {
// A copy of the host in a folder with blanks, a security product folder with
// the reporter stand-in, and the App Paths entry pointing there.
class CrashFixture : public testing::Test {
protected:
    void SetUp() override {
        m_programDir = m_dir.File(L"program dir with blanks");
        m_productDir = m_dir.File(L"Tolvane product");
        ASSERT_TRUE(CreateDirectoryW(m_programDir.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(m_productDir.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((m_productDir + L"\\Corvell").c_str(), nullptr));
        ASSERT_TRUE(CopyFileW(BuildPath(QL_CRASHHOST_EXE).c_str(),
                              (m_programDir + L"\\CrashHost.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileW(BuildPath(QL_CRASHREPORT_EXE).c_str(),
                              (m_productDir + L"\\Corvell\\CorvellCrashReport.exe").c_str(),
                              FALSE));
        // Set last, so that the entry names a folder that already holds the reporter.
        m_scope.reset(new AppPathsScope(m_productDir));
    }

    // Starts the host, waits until it is armed, crashes a new thread of it at
    // address 0 and returns the host's exit code.
    DWORD CrashHost(const wchar_t* mode) {
        std::wstring eventName = UniqueName(L"armed");
        // The event must exist before the host starts, because the host only opens it by name and
        // returns 3 if it can't. Manual reset keeps it signalled once set.
        HANDLE armed = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        // The quotes keep the paths whole, since the program folder's name has blanks; the host
        // reads mode, event and record file as argv[1] to argv[3].
        std::wstring cmd = L"\"" + m_programDir + L"\\CrashHost.exe\" " + mode + L" " + eventName +
                           L" \"" + Record() + L"\"";
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        EXPECT_TRUE(CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &si, &pi));
        DWORD code = 0;
        if (pi.hProcess) {
            EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(armed, 20000));
            HANDLE thread =
                CreateRemoteThread(pi.hProcess, nullptr, 0, nullptr, nullptr, 0, nullptr);
            EXPECT_NE(nullptr, thread);
            if (thread) CloseHandle(thread);
            // A host that hangs is ended after 30 seconds with code 1, so the exit code check
            // fails instead of the test run blocking.
            if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0)
                TerminateProcess(pi.hProcess, 1);
            GetExitCodeProcess(pi.hProcess, &code);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
        CloseHandle(armed);
        return code;
    }

    std::wstring Record() const { return m_dir.File(L"host-record.txt"); }
    std::wstring OnlyDump() const {
        std::vector<std::wstring> found;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((m_programDir + L"\\*.dmp").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do found.push_back(fd.cFileName);
            while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        // EXPECT rather than ASSERT, which can't be used in a function that returns a value; the
        // caller gets an empty name when there is no dump.
        EXPECT_EQ(1u, found.size());
        return found.empty() ? std::wstring() : found[0];
    }
    // The reporter's command line, once it has recorded it.
    std::vector<std::wstring> ReporterArguments() const {
        std::wstring record = m_productDir + L"\\Corvell\\CorvellCrashReport.started.txt";
        std::string line;
        // The reporter is a process of its own and may still be writing when the host has ended. A
        // newline marks the line as complete; 200 tries with 50 ms pauses give it about 10
        // seconds.
        for (int i = 0; i < 200 && line.find('\n') == std::string::npos; ++i) {
            line = ReadFileBytes(record);
            if (line.find('\n') == std::string::npos) Sleep(50);
        }
        std::vector<std::wstring> args;
        if (line.find('\n') == std::string::npos) return args;
        int argc = 0;
        // CommandLineToArgvW returns one block for pointers and strings, hence the copies and the
        // single LocalFree.
        wchar_t** argv = CommandLineToArgvW(
            Utf8ToCString(line.substr(0, line.find('\r')).c_str()).c_str(), &argc);
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        LocalFree(argv);
        return args;
    }

    TestFolder m_dir{L"crash"};
    std::wstring m_programDir, m_productDir;
    std::unique_ptr<AppPathsScope> m_scope;
};

// A hex escape runs on until a character that is no hex digit. The T ends the one before it; a
// letter from A to F in that place would become part of the escape.
const std::wstring kTitle = L"\x5728\x8FD0\x884C\x65B0\x7248Tavrin\x65F6\x51FA\x73B0\x9519\x8BEF";
const std::wstring kMessage =
    L"\x5728\x8FD0\x884C\x65B0\x7248Tavrin\x65F6\x51FA\x73B0\x5F02\x5E38\xFF0C"
    L"\x7A0B\x5E8F\x548C\x529F\x80FD\x53EF\x80FD\x4E0D\x5B8C\x6574\x3002";
}  // namespace

TEST_F(CrashFixture, CrashWritesTheDumpStartsTheReporterAndTellsTheUser) {
    EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), CrashHost(L"run"));

    std::wstring dump = OnlyDump();
    // regex_match must cover the whole name, so an _onexit suffix would fail here. The stamp is 20
    // plus six digits, a hyphen and six more digits.
    EXPECT_TRUE(std::regex_match(
        WideToUtf8(dump), std::regex("crashhost_dump_2\\.0\\.0\\.1030_20[0-9]{6}-[0-9]{6}\\.dmp")))
        << WideToUtf8(dump);
    std::wstring dumpPath = m_programDir + L"\\" + dump;
    // Offset 0, not merely present: a minidump file begins with this signature.
    EXPECT_EQ(0u, ReadFileBytes(dumpPath).find("MDMP"));

    std::string record = ReadFileBytes(Record());
    EXPECT_NE(std::string::npos, record.find("install=0\n"));
    // The later SetUnhandledExceptionFilter call got null and the crash still
    // reached the helper's filter.
    EXPECT_NE(std::string::npos, record.find("replaced=0\n"));
    EXPECT_NE(std::string::npos, record.find("title=" + WideToUtf8(kTitle) + "\n"));
    EXPECT_NE(std::string::npos, record.find("message=" + WideToUtf8(kMessage) + "\n"));
    EXPECT_NE(std::string::npos, record.find("dump=" + WideToUtf8(dumpPath) + "\n"));

    // The dump's path has blanks and reaches the reporter as one argument.
    std::vector<std::wstring> args = ReporterArguments();
    ASSERT_EQ(2u, args.size());
    EXPECT_EQ(dumpPath, args[1]);
}

TEST_F(CrashFixture, CrashDuringShutDownMarksTheDumpAndShowsNothing) {
    EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), CrashHost(L"onexit"));
    std::wstring dump = OnlyDump();
    EXPECT_TRUE(std::regex_match(
        WideToUtf8(dump),
        std::regex("crashhost_dump_2\\.0\\.0\\.1030_20[0-9]{6}-[0-9]{6}_onexit\\.dmp")))
        << WideToUtf8(dump);
    std::string record = ReadFileBytes(Record());
    // OnCrash in the host writes the title line first, so its absence means that the callback
    // recorded nothing.
    EXPECT_EQ(std::string::npos, record.find("title="));
    std::vector<std::wstring> args = ReporterArguments();
    ASSERT_EQ(2u, args.size());
    EXPECT_EQ(m_programDir + L"\\" + dump, args[1]);
}

// Without the App Paths entry the dump stays beside the program and the user
// is still told.
TEST_F(CrashFixture, WithoutTheSecurityProductTheDumpStaysAndTheMessageShows) {
    // The fixture's scope ends before the next one begins, so that the two don't overlap.
    m_scope.reset();
    AppPathsScope none(L"");
    EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), CrashHost(L"run"));
    std::wstring dump = OnlyDump();
    EXPECT_NE(std::string::npos,
              ReadFileBytes(Record()).find("dump=" + WideToUtf8(m_programDir + L"\\" + dump)));
    EXPECT_FALSE(FileExists(m_productDir + L"\\Corvell\\CorvellCrashReport.started.txt"));
}
