/*
 * Checks CxLogger through what it leaves behind: the bytes of its log file and the texts that
 * reach the debugger. Each fixture test writes an xLogConfig.ini for a made-up executable, builds
 * a logger for that path, logs, and reads the file back once the logger is gone. The configuration
 * has to be written before the logger is built. Unique names for the executable and the log folder
 * keep the tests apart.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include "Logger.h"
#include "Paths.h"
#include "TestFolder.h"

namespace {
// Read by the thread while it runs, so it and the logger have to outlive the thread.
struct ThreadArg {
    CxLogger* logger;
    int id;
};

DWORD WINAPI LogLines(void* p) {
    ThreadArg* a = static_cast<ThreadArg*>(p);
    // The count matches kLines in the test that starts these threads, and %03d gives each line the
    // same length, which that test's size check needs.
    for (int n = 0; n < 200; ++n) a->logger->LogFormat(L"", L"thread %d line %03d", a->id, n);
    return 0;
}

// Receives OutputDebugString texts the way a debug monitor does (the
// DBWIN_BUFFER protocol), so a test can see what reached the debugger.
class DebugOutputCapture {
public:
    DebugOutputCapture() {
        m_mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                       L"DBWIN_BUFFER");
        // Auto-reset and signalled from the start, because the buffer is empty and the first
        // sender may write at once. The data event below starts unsignalled.
        m_bufferReady = CreateEventW(nullptr, FALSE, TRUE, L"DBWIN_BUFFER_READY");
        m_dataReady = CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY");
        if (m_mapping)
            m_view = static_cast<char*>(MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, 0));
    }
    ~DebugOutputCapture() {
        if (m_view) UnmapViewOfFile(m_view);
        for (HANDLE h : {m_mapping, m_bufferReady, m_dataReady})
            if (h) CloseHandle(h);
    }
    bool Ok() const { return m_view && m_bufferReady && m_dataReady; }
    // Texts this process sent since the last call.
    std::string Take() {
        std::string texts;
        // A zero timeout only collects what has already arrived. That is enough for texts logged
        // by the calling thread, since the sender sets the event before OutputDebugString returns.
        while (WaitForSingleObject(m_dataReady, 0) == WAIT_OBJECT_0) {
            // The buffer starts with the sender's process id and the text follows it. Texts of
            // other processes are dropped, but their turn still ends with the SetEvent below.
            if (*reinterpret_cast<DWORD*>(m_view) == GetCurrentProcessId())
                texts += std::string(m_view + sizeof(DWORD));
            // Comes after the copy, since the next sender may overwrite the buffer as soon as this
            // is set.
            SetEvent(m_bufferReady);
        }
        return texts;
    }

private:
    HANDLE m_mapping = nullptr, m_bufferReady = nullptr, m_dataReady = nullptr;
    char* m_view = nullptr;
};

// A fake executable in a folder of its own with xLogConfig.ini beside it and
// a log folder name no other test uses.
class LoggerFixture : public testing::Test {
protected:
    void SetUp() override {
        m_exeName = UniqueName(L"logexe") + L".exe";
        m_exe = m_dir.File(m_exeName);
        m_dirName = UniqueName(L"logdir");
    }
    void TearDown() override { RemoveTree(GetAppDataFilePath() + L"\\Tolvane\\" + m_dirName); }

    // The section is named after the executable. Keys must end with a line break, because
    // logDirName is appended straight after them; withDirName false leaves that key to the caller.
    void Configure(const std::string& keys, bool withDirName = true) {
        std::string ini = "[" + WideToUtf8(m_exeName) + "]\r\n" + keys;
        if (withDirName) ini += "logDirName=" + WideToUtf8(m_dirName) + "\r\n";
        ASSERT_TRUE(WriteTextFile(m_dir.File(L"xLogConfig.ini"), ini));
    }
    std::wstring ExpectedLogPath() const {
        return GetAppDataFilePath() + L"\\Tolvane\\" + m_dirName + L"\\Logs\\" + m_exeName +
               L".log";
    }
    std::wstring ReadLog() const {
        std::string bytes = ReadFileBytes(ExpectedLogPath());
        // The log holds UTF-16 without a byte order mark, so two bytes make one character and the
        // text starts at the first byte.
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
    }
    static std::string WideToUtf8(const std::wstring& w) {
        return std::string(w.begin(), w.end());  // the names are ASCII
    }

    TestFolder m_dir{L"log"};
    std::wstring m_exeName, m_exe, m_dirName;
};
}  // namespace

TEST_F(LoggerFixture, OffWithoutConfigurationFile) {
    CxLogger logger(m_exe.c_str());
    EXPECT_FALSE(logger.IsFileOutputOn());
    EXPECT_FALSE(logger.IsDebuggerOutputOn());
    logger.Log(L"", L"nothing");
    EXPECT_FALSE(FileExists(ExpectedLogPath()));
}

// The value of log is a set of bits: 1 turns on the debugger, 2 the file, and 3 is both.
TEST_F(LoggerFixture, LogBitsSelectTheOutputs) {
    struct Case {
        const char* log;
        bool file, debugger;
    };
    DebugOutputCapture debugger;
    ASSERT_TRUE(debugger.Ok());
    for (const Case& c : {Case{"0", false, false}, Case{"1", false, true}, Case{"2", true, false},
                          Case{"3", true, true}}) {
        SCOPED_TRACE(c.log);
        Configure(std::string("log=") + c.log + "\r\n");
        {
            // The inner block destroys the logger, so its file is closed before the checks and
            // before RemoveTree deletes the folder.
            CxLogger logger(m_exe.c_str());
            EXPECT_EQ(c.file, logger.IsFileOutputOn());
            EXPECT_EQ(c.debugger, logger.IsDebuggerOutputOn());
            // The path is worked out only for the file output.
            EXPECT_EQ(c.file ? ExpectedLogPath() : L"", logger.GetLogFilePath());
            logger.Log(L"", L"line");
        }
        EXPECT_EQ(c.debugger ? "[] line\r\n" : "", debugger.Take());
        EXPECT_EQ(c.file, FileExists(ExpectedLogPath()));
        // Without this the file from case "2" or "3" would still exist for a later case that
        // expects none.
        RemoveTree(GetAppDataFilePath() + L"\\Tolvane\\" + m_dirName);
    }
}

// The log's folders do not exist for a fresh user; the file still opens.
TEST_F(LoggerFixture, WritesLinesWithoutStampOrByteOrderMarkAndAppends) {
    Configure("log=2\r\n");
    {
        CxLogger logger(m_exe.c_str());
        ASSERT_TRUE(logger.IsFileOutputOn());
        logger.Log(L"", L"--- Fun(AdjustTaskBar) Working :TaskBarPos:3");
        logger.Log(L"net", L"second");
    }
    {
        // A second logger on the same file must add to it: the expected text holds the lines of
        // both.
        CxLogger logger(m_exe.c_str());
        logger.LogFormat(L"", L"value %d of %s", 7, L"x");
    }
    EXPECT_EQ(
        L"[] --- Fun(AdjustTaskBar) Working :TaskBarPos:3\r\n[net] second\r\n[] value 7 of x\r\n",
        ReadLog());
}

// Outside texts (paths, addresses) may hold percent signs: written as they are.
TEST_F(LoggerFixture, PercentSignsInTheTextAreNotExpanded) {
    Configure("log=2\r\n");
    {
        CxLogger logger(m_exe.c_str());
        logger.Log(L"", L"C:\\100%s\\%n%d%x%%");
        // Only the format string is expanded; the percent signs in the argument come out
        // unchanged.
        logger.LogFormat(L"", L"%s", L"%s%n");
    }
    EXPECT_EQ(L"[] C:\\100%s\\%n%d%x%%\r\n[] %s%n\r\n", ReadLog());
}

// The tag is looked for as a piece of the whole filter text, with case respected. So "t,u" passes
// because it occurs inside "net,ui", while "NET" and "hook" do not. A null tag is written like an
// empty one.
TEST_F(LoggerFixture, FilterPassesMatchingTagsAndTheEmptyTag) {
    Configure("log=2\r\nfilter=net,ui\r\n");
    {
        CxLogger logger(m_exe.c_str());
        logger.Log(L"net", L"a");
        logger.Log(L"hook", L"b");
        logger.Log(L"", L"c");
        logger.Log(nullptr, L"d");
        logger.Log(L"NET", L"e");
        logger.Log(L"t,u", L"f");
    }
    EXPECT_EQ(L"[net] a\r\n[] c\r\n[t,u] f\r\n", ReadLog());
}

TEST_F(LoggerFixture, EmptyOrMissingDirectoryNameMeansTheDefault) {
    const std::wstring log =
        GetAppDataFilePath() + L"\\Tolvane\\ZenpaCorvell\\Logs\\" + m_exeName + L".log";
    for (const char* keys : {"log=2\r\n", "log=2\r\nlogDirName=\r\n"}) {
        Configure(keys, false);
        {
            CxLogger logger(m_exe.c_str());
            EXPECT_EQ(log, logger.GetLogFilePath());
            EXPECT_TRUE(logger.IsFileOutputOn());
        }
        // This log lies in the default folder, which TearDown does not remove. Only the file is
        // deleted, so that whatever else is in that folder stays.
        DeleteFileW(log.c_str());
    }
}

TEST_F(LoggerFixture, LongTextsAreCutTo4095Characters) {
    Configure("log=2\r\n");
    std::wstring longText(5000, L'x');
    {
        CxLogger logger(m_exe.c_str());
        logger.Log(L"", longText.c_str());
        logger.LogFormat(L"", L"%s", longText.c_str());
    }
    // The limit covers the text alone. Tag and line end come on top, so each line has 3 + 4095 + 2
    // = 4100 characters, the same from Log and LogFormat.
    std::wstring cut = L"[] " + std::wstring(4095, L'x') + L"\r\n";
    EXPECT_EQ(cut + cut, ReadLog());
}

// Two processes of the program share one log file: neither overwrites the
// other's lines (two open handles stand for the two processes).
TEST_F(LoggerFixture, TwoWritersOfOneFileBothAppend) {
    Configure("log=2\r\n");
    {
        CxLogger first(m_exe.c_str());
        CxLogger second(m_exe.c_str());
        // The writes alternate while both loggers are open, so a writer that kept its own file
        // position would overwrite the other's line.
        first.Log(L"", L"1a");
        second.Log(L"", L"2a");
        first.Log(L"", L"1b");
        second.Log(L"", L"2b");
    }
    EXPECT_EQ(L"[] 1a\r\n[] 2a\r\n[] 1b\r\n[] 2b\r\n", ReadLog());
}

TEST_F(LoggerFixture, LinesFromSeveralThreadsStayWhole) {
    Configure("log=2\r\n");
    const int kThreads = 4, kLines = 200;
    {
        CxLogger logger(m_exe.c_str());
        ThreadArg args[kThreads];
        HANDLE threads[kThreads];
        for (int i = 0; i < kThreads; ++i) {
            args[i] = {&logger, i};
            threads[i] = CreateThread(nullptr, 0, LogLines, &args[i], 0, nullptr);
        }
        // Has to finish before the block ends, since the threads still use args and logger.
        WaitForMultipleObjects(kThreads, threads, TRUE, INFINITE);
        for (HANDLE h : threads) CloseHandle(h);
    }
    std::wstring log = ReadLog();
    // Each line has 22 characters, so 4 * 200 lines make 17600. A lost or doubled line changes the
    // total.
    EXPECT_EQ(static_cast<size_t>(kThreads * kLines) * wcslen(L"[] thread 0 line 000\r\n"),
              log.size());
    for (int i = 0; i < kThreads; ++i) {
        wchar_t line[64];
        wsprintfW(line, L"[] thread %d line 199\r\n", i);
        // Finding the last line of each thread in one piece shows that no other thread wrote into
        // it.
        EXPECT_NE(std::wstring::npos, log.find(line));
    }
}

// GetXLogger returns the same object on each call, and here both of its outputs are expected to be
// off. Logging to it must still be harmless.
TEST(Logger, ProcessLoggerIsOffBesideTheTests) {
    CxLogger& logger = GetXLogger();
    EXPECT_EQ(&logger, &GetXLogger()) << "one logger a process";
    EXPECT_FALSE(logger.IsFileOutputOn());
    EXPECT_FALSE(logger.IsDebuggerOutputOn());
    logger.Log(L"", L"no output");
}
