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

bool RunOnce(double* first, double* later, double* plain, const std::wstring& extra = L"") {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wchar_t file[MAX_PATH];
    GetTempFileNameW(temp, L"qlb", 0, file);
    std::wstring cmd =
        L"\"" + BesideThisProgram(L"ql_bench_panelopen.exe") + L"\" \"" + file + L"\"" + extra;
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

namespace {

// The staged folder as a path the prefix's Z: drive gives.
std::wstring Staged(const wchar_t* rel) {
    return std::wstring(L"Z:") + QL_BENCH_STAGE_DIR + L"\\" + rel;
}

}  // namespace

// The same click with the app page on the first tab, its list seeded with
// Wine's programs and a folder (as the run script does) in an application
// data folder of the bench's own, until the page shows its tiles; beside
// the empty panel's figures of the same run.
QL_BENCH(panel_open_with_app_page) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring appData =
        std::wstring(temp) + L"ql-bench-apppage-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(appData.c_str(), nullptr);
    SetEnvironmentVariableW(L"APPDATA", appData.c_str());
    std::wstring seed = L"\"" + Staged(L"standins\\DUZavuSeed.exe") + L"\" \"/library=" +
                        Staged(L"DUZavu.dll") + L"\"";
    for (const wchar_t* program :
         {L"C:\\windows\\notepad.exe", L"C:\\windows\\regedit.exe",
          L"C:\\windows\\system32\\winecfg.exe", L"C:\\windows\\system32\\taskmgr.exe",
          L"C:\\windows\\system32\\winemine.exe", L"C:\\windows\\system32\\write.exe"})
        seed += L" \"program=" + std::wstring(program) + L"\"";
    seed += L" \"folder=Tools|C:\\windows\\system32\\cmd.exe|C:\\windows\\system32\\control.exe\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &seed[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &si, &pi)) {
        report.figures.emplace_back("the list could not be seeded", -1);
        return;
    }
    WaitForSingleObject(pi.hProcess, 30000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);

    std::vector<double> pageFirsts, pageLaters, emptyFirsts, emptyLaters;
    for (int i = 0; i < kRuns; ++i) {
        double first = 0, later = 0, plain = 0;
        if (RunOnce(&first, &later, &plain, L" --app-page")) {
            pageFirsts.push_back(first);
            pageLaters.push_back(later);
        }
        if (RunOnce(&first, &later, &plain)) {
            emptyFirsts.push_back(first);
            emptyLaters.push_back(later);
        }
    }
    if (pageFirsts.empty() || emptyFirsts.empty()) {
        report.figures.emplace_back("no run finished (no display, or no panel or page)", -1);
        return;
    }
    const double pageFirst = Median(pageFirsts), pageLater = Median(pageLaters);
    const double emptyFirst = Median(emptyFirsts), emptyLater = Median(emptyLaters);
    report.Time("first open with the app page and its 7 items, median of runs", pageFirst);
    report.Time("later open with the app page, median of runs", pageLater);
    report.Time("first open of the empty panel, median of runs", emptyFirst);
    report.Time("later open of the empty panel, median of runs", emptyLater);
    report.Ratio("first open: app page / empty panel", emptyFirst > 0 ? pageFirst / emptyFirst : 0);
    report.Ratio("later open: app page / empty panel", emptyLater > 0 ? pageLater / emptyLater : 0);
    SetEnvironmentVariableW(L"APPDATA", nullptr);
}
