// drawSprites with 1,000 sprites (whole tiles and debris pieces) against 1,000 plain keyed copies.
//
// Goal: BM_DrawSprites1000 at most 1.2 x BM_DrawSprites1000_Baseline, the same rectangles
// copied from the tile sheet to the back buffer with the colour key, without the list walk,
// the source rectangles and the clipping.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/devices.h"
#include "graphics/sprites.h"
#include "graphics/tile_sheet.h"
#include "play_bench_level.h"

namespace {

HeadlessHost host;
constexpr int kRepetitions = 3;
constexpr int kSprites = 1000;

// 1,000 objects after the player: every other one a 16 x 15 piece, all inside the view.
void makeSprites() {
    for (int i = 0; i < kSprites; ++i) {
        GameObject* o = newObject();
        o->kind = ObjectKind::Debris;
        o->code = i % 34;
        if (i % 2) {
            o->width = 16;
            o->height = 15;
            o->srcX = 17;
        }
        o->x = float((i * 37) % 590);
        o->y = float((i * 53) % 440);
        appendObject(o);
    }
}

void BM_DrawSprites1000(benchmark::State& state) {
    if (!play_bench::startLevel(&host, 0)) return state.SkipWithError("start-up failed");
    makeSprites();
    for (auto _ : state) {
        drawSprites(0, 0, objectList.head->next);
        benchmark::ClobberMemory();
    }
    play_bench::stopLevel();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_DrawSprites1000)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_DrawSprites1000_Baseline(benchmark::State& state) {
    if (!play_bench::startLevel(&host, 0)) return state.SkipWithError("start-up failed");
    makeSprites();
    struct Copy {
        int x, y;
        Rect r;
    };
    std::vector<Copy> copies;
    for (const GameObject* o = objectList.head->next; o; o = o->next) {
        const int left = tileSheetX(o->code) + o->srcX, top = tileSheetY(o->code) + o->srcY;
        copies.push_back({int(o->x), int(o->y), Rect{left, top, left + o->width, top + o->height}});
    }
    for (auto _ : state) {
        for (const Copy& c : copies) backBuffer->bltFast(c.x, c.y, TileSurface, &c.r, kBltSrcColorKey);
        benchmark::ClobberMemory();
    }
    play_bench::stopLevel();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_DrawSprites1000_Baseline)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace
