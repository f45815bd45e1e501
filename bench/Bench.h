// Benchmark registry: each bench file registers named cases with
// QL_BENCH(name) { ... } and reports figures through BenchReport.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct BenchReport {
    std::vector<std::pair<std::string, double>> figures;  // label, milliseconds or ratio
    void Time(const std::string& label, double ms) { figures.emplace_back(label + " (ms)", ms); }
    void Ratio(const std::string& label, double ratio) { figures.emplace_back(label + " (ratio)", ratio); }
};

using BenchFn = std::function<void(BenchReport&)>;
std::vector<std::pair<std::string, BenchFn>>& BenchRegistry();

struct BenchRegistrar {
    BenchRegistrar(const char* name, BenchFn fn) { BenchRegistry().emplace_back(name, std::move(fn)); }
};

#define QL_BENCH_CAT2(a, b) a##b
#define QL_BENCH_CAT(a, b) QL_BENCH_CAT2(a, b)
#define QL_BENCH(name)                                                            \
    static void QL_BENCH_CAT(bench_, name)(BenchReport&);                         \
    static BenchRegistrar QL_BENCH_CAT(bench_reg_, name)(#name, QL_BENCH_CAT(bench_, name)); \
    static void QL_BENCH_CAT(bench_, name)(BenchReport & report)

// Milliseconds of the best of `runs` calls of fn: the least disturbed run.
double BenchBestMs(int runs, const std::function<void()>& fn);
