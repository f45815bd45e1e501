// Cost of a debug-log call: with logging off (the default) a call is one
// lock and two flag tests; with the file output on it formats and writes.
#include <shlwapi.h>

#include "Bench.h"
#include "Logger.h"
#include "Paths.h"

QL_BENCH(logger_calls) {
    const int kCalls = 100000;
    CxLogger off(L"C:\\no-such-folder\\bench.exe");
    report.Time("100000 calls, logging off", BenchBestMs(5, [&] {
                    for (int i = 0; i < kCalls; ++i)
                        off.Log(L"", L"--- Fun(AdjustTaskBar) Working");
                }));

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring dir = std::wstring(temp) + L"ql-logger-bench";
    CreateDirectoryW(dir.c_str(), nullptr);
    std::wstring ini = dir + L"\\xLogConfig.ini";
    WritePrivateProfileStringW(L"bench.exe", L"log", L"2", ini.c_str());
    WritePrivateProfileStringW(L"bench.exe", L"logDirName", L"QuenlowBench", ini.c_str());
    {
        CxLogger on((dir + L"\\bench.exe").c_str());
        report.Time("10000 lines to the file", BenchBestMs(3, [&] {
                        for (int i = 0; i < kCalls / 10; ++i)
                            on.LogFormat(L"", L"--- Fun(AdjustTaskBar) Working :TaskBarPos:%d", i);
                    }));
        DeleteFileW(on.GetLogFilePath().c_str());
    }
    DeleteFileW(ini.c_str());
    RemoveDirectoryW(dir.c_str());
}
