// Runs every registered benchmark (or those whose name contains argv[1]) and
// prints one line per figure.
#include <cstdio>
#include <cstring>

#include "Bench.h"

// Runs the registered cases one after another and prints what each put in its report. The registry
// is a static inside a function because the registrars in the bench files run before main in no
// fixed order, and the first of them creates it.
std::vector<std::pair<std::string, BenchFn>>& BenchRegistry() {
    static std::vector<std::pair<std::string, BenchFn>> registry;
    return registry;
}

double BenchBestMs(int runs, const std::function<void()>& fn) {
    LARGE_INTEGER freq, a, b;
    QueryPerformanceFrequency(&freq);
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QueryPerformanceCounter(&a);
        fn();
        QueryPerformanceCounter(&b);
        double ms = double(b.QuadPart - a.QuadPart) * 1000.0 / double(freq.QuadPart);
        if (ms < best) best = ms;
    }
    return best;
}

int RunMinimalWindow();

int main(int argc, char** argv) {
    // Checked before the filter, since in this mode the program is the child process that another
    // bench times.
    if (argc > 1 && strcmp(argv[1], "--minimal-window") == 0) return RunMinimalWindow();
    const char* filter = argc > 1 ? argv[1] : nullptr;
    for (auto& [name, fn] : BenchRegistry()) {
        // A plain substring match: "slide" picks appbox_slide_four_full_pages.
        if (filter && !strstr(name.c_str(), filter)) continue;
        BenchReport report;
        fn(report);
        for (auto& [label, value] : report.figures)
            printf("%-24s %-56s %12.3f\n", name.c_str(), label.c_str(), value);
        fflush(stdout);
    }
    return 0;
}
