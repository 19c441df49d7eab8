// Painting the whole playfield against plain colour-keyed tile copies of the same count.
#include <benchmark/benchmark.h>

#include "core/devices.h"
#include "core/shared_state.h"
#include "graphics/bitmaps.h"
#include "graphics/playfield.h"
#include "level/grid.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"

namespace {

// A tile code for every cell: varied tiles that are all drawn as colour-keyed copies (no
// empty or background cells, which are plain copies), the same for the measured run and the
// baseline so that the difference is the per-cell work around the copy.
int tileFor(int column, int row) {
    static int tiles[196];
    static int count = 0;
    if (count == 0)
        for (int code = 0; code < 196; ++code)
            if (code != 34 && !(code >= 85 && code <= 100)) tiles[count++] = code;
    return tiles[(column * 7 + row * 13) % count];
}

// The surfaces of a 16-bit display in their real sizes, with the program's own art.
struct PlayfieldSurfaces {
    HeadlessHost host;
    Display* display = nullptr;
    bool ready = false;

    PlayfieldSurfaces() {
        setHost(&host);
        createDisplay(&display);
        display->setDisplayMode(640, 480, 16);
        display->createSurface(463, 449, &TileSurface);
        display->createSurface(396, 360, &backgroundSurface);
        for (Surface** s : {&gameSurface1, &gameSurface2, &gameSurface3, &gameSurface4})
            display->createSurface(396, 300, s);
        ready = DDReLoadBitmap(TileSurface, "TILEMAP") == kOk && DDReLoadBitmap(backgroundSurface, "BACKGROUND") == kOk;
        for (int c = 0; c < kLevelColumns; ++c)
            for (int r = 0; r < kLevelRows; ++r) gridCell(c + 1, r + 1) = tileFor(c, r);
        editorMode = 1;
        backgroundIndex = 3;
        backgroundOriginX = 297;
        backgroundOriginY = 0;
    }
    ~PlayfieldSurfaces() {
        releaseDisplayObject(display);
        TileSurface = backgroundSurface = gameSurface1 = gameSurface2 = gameSurface3 = gameSurface4 = nullptr;
        clearLevelData();
        resetSharedState();
        setHost(nullptr);
    }
};

void BM_DrawPlayfield(benchmark::State& state) {
    PlayfieldSurfaces surfaces;
    if (!surfaces.ready) return state.SkipWithError("the TILEMAP and BACKGROUND resources are missing");
    for (auto _ : state) {
        drawPlayfield();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawPlayfield);

// The copies alone: 480 colour-keyed 33 x 30 tiles, the key set once.
void BM_DrawPlayfield_Baseline(benchmark::State& state) {
    PlayfieldSurfaces surfaces;
    if (!surfaces.ready) return state.SkipWithError("the TILEMAP and BACKGROUND resources are missing");
    SetSurfaceColorKey(TileSurface, kYellow);
    Surface* quadrants[4] = {gameSurface1, gameSurface2, gameSurface3, gameSurface4};
    for (auto _ : state) {
        for (int r = 0; r < kLevelRows; ++r)
            for (int c = 0; c < kLevelColumns; ++c) {
                const int code = tileFor(c, r);
                const Rect src{code % 14 * 33, code / 14 * 30, code % 14 * 33 + 33, code / 14 * 30 + 30};
                quadrants[(c >= 12) + 2 * (r >= 10)]->bltFast(c % 12 * 33, r % 10 * 30, TileSurface, &src,
                                                              kBltSrcColorKey);
            }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawPlayfield_Baseline);

// Matching the key colour, done before every cell, against one keyed tile copy: below 0.5.
void BM_MatchSurfaceColor(benchmark::State& state) {
    PlayfieldSurfaces surfaces;
    if (!surfaces.ready) return state.SkipWithError("the TILEMAP and BACKGROUND resources are missing");
    for (auto _ : state) benchmark::DoNotOptimize(MatchSurfaceColor(TileSurface, kYellow));
}
BENCHMARK(BM_MatchSurfaceColor);

void BM_MatchSurfaceColor_Baseline(benchmark::State& state) {
    PlayfieldSurfaces surfaces;
    if (!surfaces.ready) return state.SkipWithError("the TILEMAP and BACKGROUND resources are missing");
    SetSurfaceColorKey(TileSurface, kYellow);
    int i = 0;
    for (auto _ : state) {
        const int code = tileFor(i % kLevelColumns, i / kLevelColumns % kLevelRows);
        ++i;
        const Rect src{code % 14 * 33, code / 14 * 30, code % 14 * 33 + 33, code / 14 * 30 + 30};
        gameSurface1->bltFast(33, 30, TileSurface, &src, kBltSrcColorKey);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MatchSurfaceColor_Baseline);

}  // namespace
