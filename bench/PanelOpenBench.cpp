// From the click on the taskbar button to the panel painted and visible:
// the first open (a fresh process each run: package, descriptions, images
// and window all new) and later opens of the built panel, beside the showing
// of an already built plain layered window of the panel's size in the same
// run. Each run is a process of ql_bench_panelopen.exe beside this program.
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

bool RunOnce(double* first, double* later, double* plain) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wchar_t file[MAX_PATH];
    GetTempFileNameW(temp, L"qlb", 0, file);
    std::wstring cmd =
        L"\"" + BesideThisProgram(L"ql_bench_panelopen.exe") + L"\" \"" + file + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    bool ok = false;
    if (CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) {
            FILE* in = _wfopen(file, L"r");
            if (in) {
                ok = fscanf(in, "%lf %lf %lf", first, later, plain) == 3;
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

QL_BENCH(panel_open_from_button) {
    std::vector<double> firsts, laters, plains;
    for (int i = 0; i < kRuns; ++i) {
        double first = 0, later = 0, plain = 0;
        if (!RunOnce(&first, &later, &plain)) continue;
        firsts.push_back(first);
        laters.push_back(later);
        plains.push_back(plain);
        report.Time("run " + std::to_string(i + 1) + ": first open", first);
        report.Time("run " + std::to_string(i + 1) + ": later open (median of 15)", later);
        report.Time("run " + std::to_string(i + 1) + ": plain layered window shown", plain);
    }
    if (firsts.empty()) {
        report.figures.emplace_back("no run finished (no display, or the panel was not built)", -1);
        return;
    }
    const double first = Median(firsts), later = Median(laters), plain = Median(plains);
    report.Time("first open, median of runs", first);
    report.Time("later open, median of runs", later);
    report.Time("plain layered window shown, median of runs", plain);
    report.Ratio("first open / plain window", plain > 0 ? first / plain : 0);
    report.Ratio("later open / plain window", plain > 0 ? later / plain : 0);
}
