// updateObjects on 10, 100 and 1,000 objects of mixed kinds against a plain loop over the records.
//
// Goal: each BM_UpdateNObjects at most 3 x BM_UpdateNObjects_Baseline, a loop over the same
// records that does the math the behaviours cannot do without (the sparks' sines, the grid probes
// of the movers) and none of their decisions; and linear: the objects a second (items_per_second)
// about the same at every size.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/behaviours.h"
#include "level/grid.h"
#include "level/tile_codes.h"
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

// The same records and the work no update can leave out, without its decisions: each spark's
// sine and cosine, one look at the grid a frame for each kind that moves over it (sliders,
// walkers, crawlers: a crawler probes nine cells a cell step, under one a frame), the frame
// counters and the moves. The positions that feed the probes stay put, so nothing runs off.
void plainLoop(benchmark::State& state, int n) {
    if (!play_bench::startLevel(&host, n - 1)) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        for (GameObject* o = objectList.head; o; o = o->next) {
            switch (o->kind) {
            case ObjectKind::Spark:
                o->x = sparkCentreX(o) - sparkRadius(o) * std::sin(sparkAngle(o));
                o->y = sparkCentreY(o) + sparkRadius(o) * std::cos(sparkAngle(o));
                sparkAngle(o) += frameFactor * 0.04f;
                sparkPhase(o) += frameFactor * 0.2f;
                break;
            case ObjectKind::Slider:
            case ObjectKind::Walker:
            case ObjectKind::Crawler:
                ++frameCounter(o);
                o->p6 = o->x + frameFactor * 2;
                o->code ^= isSolid(cellAt(int(o->x) + 33, int(o->y) + 15));
                break;
            default:
                o->p1 += frameFactor;
                o->x += frameFactor * o->p2;
                o->y += frameFactor * o->p3;
                break;
            }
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
