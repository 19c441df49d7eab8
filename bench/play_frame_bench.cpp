// A whole play frame (runFrame: the player's step, the objects, composition, sprites, flip) on
// the headless host with 0, 100 and 1,000 objects besides the ball.
//
// Goal: BM_PlayFrame1000 under 2 ms (about an eighth of a 60 Hz frame). BM_PlayFrame_Baseline is
// the frame with the ball alone; the ratios show what the objects add.
#include <benchmark/benchmark.h>

#include "app/frame.h"
#include "play_bench_level.h"

namespace {

HeadlessHost host;
constexpr int kRepetitions = 3;

void playFrames(benchmark::State& state, int objects) {
    if (!play_bench::startLevel(&host, objects)) return state.SkipWithError("start-up failed");
    host.tickStep = 15;  // a frame factor of 1
    for (auto _ : state) {
        runFrame();
        benchmark::ClobberMemory();
    }
    const bool steady = play_bench::listLength() == objects + 1 && startWait == 0 && !editorMode;
    play_bench::stopLevel();
    if (!steady) state.SkipWithError("the level restarted or lost objects");
}

void BM_PlayFrame_Baseline(benchmark::State& s) { playFrames(s, 0); }
void BM_PlayFrame100(benchmark::State& s) { playFrames(s, 100); }
void BM_PlayFrame1000(benchmark::State& s) { playFrames(s, 1000); }
BENCHMARK(BM_PlayFrame_Baseline)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayFrame100)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayFrame1000)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace
