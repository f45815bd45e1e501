// From the click on a web tab of the open panel to the browser's pop-up
// shown over the page, the page loaded by the web browser stand-in: the
// first visit (a fresh process each run: page description, browser, pop-up
// and windows all new) and return visits, beside a switch between two plain
// pages in the same run. Each run is a process of ql_bench_webtab.exe beside
// this program.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Bench.h"

namespace {

const int kRuns = 5;

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1) + name;
}

bool RunOnce(double* first, double* returned, double* plain) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wchar_t file[MAX_PATH];
    GetTempFileNameW(temp, L"qlb", 0, file);
    std::wstring cmd = L"\"" + BesideThisProgram(L"ql_bench_webtab.exe") + L"\" \"" + file + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    bool ok = false;
    if (CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) {
            FILE* in = _wfopen(file, L"r");
            if (in) {
                ok = fscanf(in, "%lf %lf %lf", first, returned, plain) == 3;
                fclose(in);
            }
        } else {
            TerminateProcess(pi.hProcess, 1);
        }
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    DeleteFileW(file);
    return ok;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

QL_BENCH(web_tab_to_browser_shown) {
    std::vector<double> firsts, returnVisits, plains;
    for (int i = 0; i < kRuns; ++i) {
        double first = 0, returnVisit = 0, plain = 0;
        if (!RunOnce(&first, &returnVisit, &plain)) continue;
        firsts.push_back(first);
        returnVisits.push_back(returnVisit);
        plains.push_back(plain);
        report.Time("run " + std::to_string(i + 1) + ": first visit", first);
        report.Time("run " + std::to_string(i + 1) + ": return visit (median of 15)", returnVisit);
        report.Time("run " + std::to_string(i + 1) + ": plain page switch (median of 15)", plain);
    }
    if (firsts.empty()) {
        report.figures.emplace_back(
            "no run finished (no display, or the panel or page was not built)", -1);
        return;
    }
    const double first = Median(firsts), returnVisit = Median(returnVisits), plain = Median(plains);
    report.Time("first visit, median of runs", first);
    report.Time("return visit, median of runs", returnVisit);
    report.Time("plain page switch, median of runs", plain);
    report.Ratio("first visit / plain page switch", plain > 0 ? first / plain : 0);
    report.Ratio("return visit / plain page switch", plain > 0 ? returnVisit / plain : 0);
}
