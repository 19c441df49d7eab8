// The clear check's costs: a frame of play without its picture (the search's step), against the
// whole frame with its picture; a state saved and restored, against copying its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "solver/play_sim.h"
#include "solver/snapshot.h"

namespace {

constexpr const char* kLevel = VORBELLINE_SOURCE_DIR "/levels/level_012.lvl";

// Steers left and right by turns so the ball crosses the level and breaks blocks.
int inputAt(int frame) { return (frame / 90) % 2 ? kInputLeft : kInputRight; }

void runFrames(benchmark::State& state, bool pictures) {
    std::string error;
    if (!openSimulation(kLevel, pictures, &error)) return state.SkipWithError(error.c_str());
    std::vector<uint8_t> start;
    takeSnapshot(&start);
    int frame = 0;
    for (auto _ : state) {
        if (stepSimulation(inputAt(frame++)) != SimOutcome::Running) {
            restoreSnapshot(start);
            resumeSimulation(0);
            frame = 0;
        }
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    closeSimulation();
}

void BM_SearchFrame(benchmark::State& state) { runFrames(state, false); }
void BM_SearchFrame_Baseline(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_SearchFrame);
BENCHMARK(BM_SearchFrame_Baseline);

// A state from the middle of play on the level, saved and restored.
void saveRestore(benchmark::State& state, bool baseline) {
    std::string error;
    if (!openSimulation(kLevel, false, &error)) return state.SkipWithError(error.c_str());
    for (int f = 0; f < 300; ++f) stepSimulation(inputAt(f));
    std::vector<uint8_t> saved, copy;
    takeSnapshot(&saved);
    copy.resize(saved.size());
    for (auto _ : state) {
        if (baseline) {
            std::memcpy(copy.data(), saved.data(), saved.size());
            benchmark::DoNotOptimize(copy.data());
            std::memcpy(saved.data(), copy.data(), saved.size());
        } else {
            takeSnapshot(&copy);
            restoreSnapshot(copy);
        }
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = double(saved.size());
    closeSimulation();
}

void BM_StateSaveRestore(benchmark::State& state) { saveRestore(state, false); }
void BM_StateSaveRestore_Baseline(benchmark::State& state) { saveRestore(state, true); }
BENCHMARK(BM_StateSaveRestore);
BENCHMARK(BM_StateSaveRestore_Baseline);

}  // namespace
