// updateObjects on 10, 100 and 1,000 objects of mixed kinds against a plain loop over the records.
//
// Goal: each BM_UpdateNObjects at most 3 x BM_UpdateNObjects_Baseline, a loop that reads and
// writes the same fields of the same records; and linear: the objects a second (items_per_second)
// about the same at every size.
#include <benchmark/benchmark.h>

#include "game/behaviours.h"
#include "play_bench_level.h"

namespace {

HeadlessHost host;
constexpr int kRepetitions = 3;

void update(benchmark::State& state, int n) {
    if (!play_bench::startLevel(&host, n - 1)) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        updateObjects();
        benchmark::ClobberMemory();
    }
    const bool steady = play_bench::listLength() == n && dyingTimer(objectList.head) == 0;
    play_bench::stopLevel();
    if (!steady) return state.SkipWithError("the fixture lost objects or the ball died");
    state.SetItemsProcessed(state.iterations() * n);
}

// The same records, the fields the update reads and writes, none of its decisions.
void plainLoop(benchmark::State& state, int n) {
    if (!play_bench::startLevel(&host, n - 1)) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        for (GameObject* o = objectList.head; o; o = o->next) {
            o->p1 += frameFactor;
            o->x += frameFactor * o->p2;
            o->y += frameFactor * o->p3;
            o->code = o->code + (o->p1 > 1e9f);
        }
        benchmark::ClobberMemory();
    }
    play_bench::stopLevel();
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Update10Objects(benchmark::State& s) { update(s, 10); }
void BM_Update10Objects_Baseline(benchmark::State& s) { plainLoop(s, 10); }
void BM_Update100Objects(benchmark::State& s) { update(s, 100); }
void BM_Update100Objects_Baseline(benchmark::State& s) { plainLoop(s, 100); }
void BM_Update1000Objects(benchmark::State& s) { update(s, 1000); }
void BM_Update1000Objects_Baseline(benchmark::State& s) { plainLoop(s, 1000); }
BENCHMARK(BM_Update10Objects)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Update10Objects_Baseline)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Update100Objects)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Update100Objects_Baseline)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Update1000Objects)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Update1000Objects_Baseline)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace
