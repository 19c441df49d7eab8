// hitBlock against what it does at least: one drawCell and four appended pieces.
//
// Goal: BM_HitBlock at most about 1.5 x BM_HitBlock_Baseline; the rest is the break sound's
// request (a buffer picked and started) and the count. Both remove and free their four pieces
// again, so the list keeps its length.
#include <benchmark/benchmark.h>

#include "game/block_hits.h"
#include "play_bench_level.h"

namespace {

HeadlessHost host;
constexpr int kRepetitions = 3;
constexpr int kColumn = 10, kRow = 15;  // an empty cell away from everything

void dropPieces() {
    for (int i = 0; i < 4; ++i) removeObject(objectList.tail);
    freeRemovedObjects();
}

void BM_HitBlock(benchmark::State& state) {
    if (!play_bench::startLevel(&host, 0)) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        playfieldCell(kColumn, kRow) = 13;
        hitBlock(kColumn * 33 + 5, kRow * 30 + 5, kPanByPosition);
        dropPieces();
        benchmark::ClobberMemory();
    }
    const bool steady = play_bench::listLength() == 1 && playfieldCell(kColumn, kRow) == 34;
    play_bench::stopLevel();
    if (!steady) state.SkipWithError("the pieces were not where they should be");
}
BENCHMARK(BM_HitBlock)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_HitBlock_Baseline(benchmark::State& state) {
    if (!play_bench::startLevel(&host, 0)) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        drawCell(kColumn, kRow, 34);
        for (int i = 0; i < 4; ++i) {
            GameObject* o = newObject();
            o->kind = ObjectKind::Debris;
            appendObject(o);
        }
        dropPieces();
        benchmark::ClobberMemory();
    }
    play_bench::stopLevel();
}
BENCHMARK(BM_HitBlock_Baseline)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace
