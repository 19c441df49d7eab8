// One frame on the headless host (compose and flip) against row copies of the same pixels.
//
// Goal: BM_ComposeAndFlip at most 1.25 x BM_ComposeAndFlip_Baseline, the same rows copied by a
// memcpy each, without the program around them. The two make the same copies, so the ratio is
// about 1.0 and what shows above it is the machine: 0.8 to 1.25 measured on a machine shared
// with other builds. Work added per row or per pixel shows well above that.
// BM_ComposeAndFlip_Reference, one long memcpy of the same bytes, is printed for information:
// no row-by-row compose can reach it. Each reports the bytes it moves a second, so the three can
// be compared directly.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/frame.h"
#include "app/program.h"
#include "app/startup.h"
#include "core/devices.h"
#include "core/shared_state.h"
#include "graphics/view.h"
#include "platform/headless/headless_host.h"

namespace {

HeadlessHost benchHost;

// The view copy moves 632 x 480 pixels of 16 bits; the flip hands the host the back buffer in place.
constexpr int64_t kFrameBytes = 632 * 480 * 2;
constexpr int kRepetitions = 9;  // the median of many: the three differ by little

void composeAndFlip(benchmark::State& state, bool grid) {
    setHost(&benchHost);
    resetProgramState();
    if (!startProgram()) {
        state.SkipWithError("start-up failed");
        return;
    }
    // The back buffer keeps its composition and only rows written since are composed again: every
    // row is marked written before each compose, as when the whole frame was drawn over, so that
    // each iteration composes the whole view. The first and last rows must be composed afresh.
    bool composed = true;
    for (auto _ : state) {
        backBuffer->pixels();
        const uint64_t marked = backBuffer->writeStamp();
        composeView(viewX, viewY, grid);
        composed &= backBuffer->rowStamp(0) > marked && backBuffer->rowStamp(kViewHeight - 1) > marked;
        flipScreen();
        benchmark::ClobberMemory();
    }
    finishProgram();
    resetProgramState();
    if (!composed) return state.SkipWithError("a compose left rows of the view as they were");
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_ComposeAndFlip(benchmark::State& state) { composeAndFlip(state, false); }
BENCHMARK(BM_ComposeAndFlip)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The same with the editor's grid over the view (G), as every frame composes it while the view
// scrolls. Goal: at most 1.5 x BM_ComposeAndFlip; its lines touch one pixel in 33 of a row and
// one row in 30.
void BM_ComposeWithGridAndFlip(benchmark::State& state) { composeAndFlip(state, true); }
BENCHMARK(BM_ComposeWithGridAndFlip)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The rows of the composition at the view's start position, each a memcpy, from four quadrant
// buffers of 396 x 300 pixels (allocated one by one, as the surfaces are) into a 640-pixel-wide
// page. NOTE: the row lengths and pitches are hidden from the compiler, as they are in the
// surface copy; constant sizes would let it inline each row as a block move, several times
// faster than the library copy the real code calls.
void BM_ComposeAndFlip_Baseline(benchmark::State& state) {
    std::vector<uint8_t> q1(396 * 300 * 2, 1), q2(q1), q3(q1), q4(q1), back(640 * 480 * 2);
    size_t wide = 792, narrow = 472, srcPitch = 792, dstPitch = 1280;
    for (auto _ : state) {
        uint8_t* b = back.data();
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(wide);
        benchmark::DoNotOptimize(narrow);
        benchmark::DoNotOptimize(srcPitch);
        benchmark::DoNotOptimize(dstPitch);
        for (size_t y = 0; y < 300; ++y) std::memcpy(b + y * dstPitch, q1.data() + y * srcPitch, wide);
        for (size_t y = 0; y < 300; ++y) std::memcpy(b + y * dstPitch + wide, q2.data() + y * srcPitch, narrow);
        for (size_t y = 0; y < 180; ++y) std::memcpy(b + (300 + y) * dstPitch, q3.data() + y * srcPitch, wide);
        for (size_t y = 0; y < 180; ++y) std::memcpy(b + (300 + y) * dstPitch + wide, q4.data() + y * srcPitch, narrow);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_ComposeAndFlip_Baseline)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// One long memcpy of the bytes a frame moves.
void BM_ComposeAndFlip_Reference(benchmark::State& state) {
    std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes);
    for (auto _ : state) {
        const uint8_t* f = from.data();
        uint8_t* t = to.data();
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(t);
        std::memcpy(t, f, kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_ComposeAndFlip_Reference)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace
