// Whole frames of the whole-level view (Space held) and of the key page (H) against the idle
// editor's frame, and the whole-level view drawn from scratch against the plain view's
// composition, measured in the same run.
//
// Goal: BM_KeptScreenWholeLevelView/0 and BM_KeptScreenKeyPage/0 at most 1.0 x
// BM_KeptScreen_Baseline: kept while nothing changes, a covering screen costs no more than the
// idle editor. The /1 runs count every row of the back buffer as written before each frame, so
// the screen is drawn from scratch every time, as every frame once did: for comparison only.
// BM_LevelOverview: the drawing from scratch alone, against the four copies of the view.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "core/devices.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "editor/level_overview.h"
#include "graphics/view.h"
#include "platform/headless/headless_host.h"

namespace {

HeadlessHost benchHost;

bool startEditor(benchmark::State& state) {
    setHost(&benchHost);
    resetProgramState();
    if (startProgram() && runUntilFrame()) {
        firstInputSeen = 1;  // no start card
        return true;
    }
    state.SkipWithError("start-up failed");
    return false;
}

void stopEditor() {
    finishProgram();
    resetProgramState();
}

void runFrames(benchmark::State& state) {
    const bool fromScratch = state.range(0) != 0;
    for (auto _ : state) {
        if (fromScratch) backBuffer->pixels();  // every row counts as written
        runUntilFrame();
    }
}

void BM_KeptScreenWholeLevelView(benchmark::State& state) {
    if (!startEditor(state)) return;
    benchHost.keyDown(kKeySpace);
    runFrames(state);
    benchHost.keyUp(kKeySpace);
    stopEditor();
}
BENCHMARK(BM_KeptScreenWholeLevelView)->Arg(0)->Arg(1);

void BM_KeptScreenKeyPage(benchmark::State& state) {
    if (!startEditor(state)) return;
    benchHost.keyDown(kKeyH);
    runUntilFrame();
    benchHost.keyUp(kKeyH);
    runUntilFrame();
    if (!helpState) state.SkipWithError("the key page did not open");
    runFrames(state);
    stopEditor();
}
BENCHMARK(BM_KeptScreenKeyPage)->Arg(0)->Arg(1);

// The idle editor: the cursor over the level, nothing else moving.
void BM_KeptScreen_Baseline(benchmark::State& state) {
    if (!startEditor(state)) return;
    for (auto _ : state) runUntilFrame();
    stopEditor();
}
BENCHMARK(BM_KeptScreen_Baseline);

// The whole level scaled into the screen, every row counted as written before each drawing, against
// the plain view's four copies into the same rows.
void BM_LevelOverview(benchmark::State& state) {
    if (!startEditor(state)) return;
    for (auto _ : state) {
        backBuffer->pixels();
        drawLevelOverview(0, 0);
        benchmark::ClobberMemory();
    }
    stopEditor();
}
BENCHMARK(BM_LevelOverview);

void BM_LevelOverview_Baseline(benchmark::State& state) {
    if (!startEditor(state)) return;
    for (auto _ : state) {
        backBuffer->pixels();
        composeView(0, 0);
        benchmark::ClobberMemory();
    }
    stopEditor();
}
BENCHMARK(BM_LevelOverview_Baseline);

}  // namespace
