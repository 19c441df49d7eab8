// Benchmark entry: runs every benchmark, then prints each "X" against its "X_Baseline" as a ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios against the baseline measured in the same run:\n");
        const std::string suffix = "_Baseline";
        for (const auto& [name, time] : times) {
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            // Every benchmark named like the baseline without its suffix, or with another suffix.
            const std::string measured = name.substr(0, name.size() - suffix.size());
            for (const auto& [other, otherTime] : times)
                if (other != name && other.compare(0, measured.size(), measured) == 0 && time > 0)
                    std::printf("  %-40s %6.2f x baseline\n", other.c_str(), otherTime / time);
        }
    }

private:
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
