// One frame on the headless host (compose and flip) against a memcpy of the bytes it moves.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/devices.h"
#include "app/frame.h"
#include "core/shared_state.h"
#include "app/program.h"
#include "app/startup.h"
#include "platform/headless/headless_host.h"

namespace {

HeadlessHost benchHost;

void BM_ComposeAndFlip(benchmark::State& state) {
    setHost(&benchHost);
    resetProgramState();
    if (!startProgram()) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state) {
        composeView(viewX, viewY);
        flipScreen();
        benchmark::ClobberMemory();
    }
    finishProgram();
    resetProgramState();
}
BENCHMARK(BM_ComposeAndFlip);

// The view copy moves 632 x 480 pixels of 16 bits; the flip exchanges pages without copying.
void BM_ComposeAndFlip_Baseline(benchmark::State& state) {
    const size_t bytes = 632 * 480 * 2;
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeAndFlip_Baseline);

}  // namespace

namespace {

// For reference: the same rows as the composition, each a plain memcpy, without any of the
// program around it. Row copies of a few hundred bytes cannot reach the speed of one long copy.
void BM_ComposeAndFlip_RowReference(benchmark::State& state) {
    std::vector<uint8_t> quadrants(4 * 396 * 300 * 2, 1), back(640 * 480 * 2);
    const uint8_t* q = quadrants.data();
    for (auto _ : state) {
        for (int y = 0; y < 300; ++y) std::memcpy(&back[y * 1280], q + y * 792, 792);
        for (int y = 0; y < 300; ++y) std::memcpy(&back[y * 1280 + 792], q + 237600 + y * 792, 472);
        for (int y = 0; y < 180; ++y) std::memcpy(&back[(300 + y) * 1280], q + 2 * 237600 + y * 792, 792);
        for (int y = 0; y < 180; ++y) std::memcpy(&back[(300 + y) * 1280 + 792], q + 3 * 237600 + y * 792, 472);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeAndFlip_RowReference);

}  // namespace
