// Benchmark entry: runs every benchmark, then prints each "X" against its "X_Baseline" as a ratio.
//
// A benchmark run with repetitions counts by its median. Benchmarks named "X_Reference" are
// printed the same way but only for information: the goals are set against the baselines.
// A benchmark that stops with an error (SkipWithError) gets no ratio, neither does one measured
// against it, and the run exits with status 1 after naming it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The name without the repetition count: "BM_X/10" for every run of BM_X with the argument 10.
std::string nameOf(const benchmark::BenchmarkReporter::Run& run) {
    const std::string& args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = nameOf(run);
            if (run.error_occurred) {
                failed[name] = run.error_message;
                continue;
            }
            if (run.run_type == Run::RT_Iteration && !medians.count(name)) times[name] = run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedCPUTime();
                medians[name] = true;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios against the baseline measured in the same run:\n");
        printRatios("_Baseline", "baseline");
        std::printf("\nFor information, against references measured in the same run:\n");
        printRatios("_Reference", "reference");
        if (!failed.empty()) std::printf("\nFailed, so measured nothing:\n");
        for (const auto& [name, message] : failed) std::printf("  %-40s %s\n", name.c_str(), message.c_str());
        std::fflush(stdout);
    }
    bool anyFailed() const { return !failed.empty(); }

private:
    // Every benchmark named like the one with `suffix`, without it or with another suffix.
    void printRatios(const std::string& suffix, const char* label) const {
        for (const auto& [name, time] : times) {
            if (!endsWith(name, suffix) || time <= 0 || failed.count(name)) continue;
            const std::string measured = name.substr(0, name.size() - suffix.size());
            for (const auto& [other, otherTime] : times)
                if (other != name && other.compare(0, measured.size(), measured) == 0 && !failed.count(other))
                    std::printf("  %-40s %8.2f x %s\n", other.c_str(), otherTime / time, label);
        }
    }

    std::map<std::string, double> times;
    std::map<std::string, bool> medians;
    std::map<std::string, std::string> failed;  // name: the error it stopped with
};

// For the test of the failure path: a benchmark that stops with an error beside its baseline.
void registerFailing() {
    benchmark::RegisterBenchmark("BM_Failing_Baseline", [](benchmark::State& state) {
        for (auto _ : state) benchmark::ClobberMemory();
    });
    benchmark::RegisterBenchmark("BM_Failing",
                                 [](benchmark::State& state) { state.SkipWithError("failed on purpose"); });
}

}  // namespace

int main(int argc, char** argv) {
    // --with-failing adds BM_Failing (run it alone with --benchmark_filter=BM_Failing).
    if (argc > 1 && std::strcmp(argv[1], "--with-failing") == 0) {
        registerFailing();
        argv[1] = argv[0];
        --argc, ++argv;
    }
    benchmark::Initialize(&argc, argv);
    // The benchmarks run the whole program, which keeps level and recovery files in the current
    // folder: they run in a folder of their own, removed at the end.
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "vorbelline-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return std::perror("vorbelline_bench: temporary folder"), 1;
    const fs::path started = fs::current_path();
    fs::current_path(folder);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fs::current_path(started);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return reporter.anyFailed() ? 1 : 0;
}
