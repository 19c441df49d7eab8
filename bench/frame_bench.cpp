// One frame on the headless host (compose and flip) against a memcpy of the bytes it moves.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/devices.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/program.h"
#include "app/startup.h"
#include "platform/headless_host.h"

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
