// What a present of busy play costs our side on a 1920 x 1080 screen without a GPU: the rows the
// frame wrote compared with the picture last sent, and the changed bands converted and scaled
// 2.25 times into a 1440 x 1080 image, each at its own rows (as the band image takes them once
// play keeps it busy): sharp (twice, then bilinear), against nearest-neighbour as the baseline.
// 250 objects besides the ball; the frames themselves are not timed.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/frame.h"
#include "platform/sdl/picture_changes.h"
#include "play_bench_level.h"

namespace {

HeadlessHost host;

void presentOfBusyPlay(benchmark::State& state, bool sharp) {
    if (!play_bench::startLevel(&host, 250)) return state.SkipWithError("start-up failed");
    host.tickStep = 15;
    runFrame();
    const Surface& picture = *host.lastPicture;
    constexpr int tw = 1440, th = 1080;
    std::vector<uint32_t> table(kPictureTableSize), image(size_t(tw) * th);
    for (uint32_t i = 0; i < 65536; ++i) table[i] = pixelToColorRef(i, 16);
    PictureScaler scaler;
    if (sharp) prepareSharpScaler(&scaler, picture.width(), picture.height(), tw, th);
    else prepareScaler(&scaler, picture.width(), tw);
    PictureMemory sent;
    rememberPicture(&sent, picture.pixels(), picture.pitch(), picture.width(), picture.height(), 2);
    uint64_t sentStamp = picture.writeStamp();
    std::vector<uint8_t> rowsWritten(size_t(picture.height()));
    std::vector<PictureBand> bands;
    for (auto _ : state) {
        state.PauseTiming();
        runFrame();
        state.ResumeTiming();
        for (int y = 0; y < picture.height(); ++y) rowsWritten[size_t(y)] = picture.rowStamp(y) > sentStamp;
        bands.clear();
        findChangedBands(&sent, picture.pixels(), picture.pitch(), &bands, rowsWritten.data());
        sentStamp = picture.writeStamp();
        for (const PictureBand& b : bands)
            scalePictureBand(&scaler, picture.pixels(), picture.pitch(), 16, picture.height(), table.data(),
                             reinterpret_cast<uint8_t*>(image.data()), tw * 4, th, 4, b);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    play_bench::stopLevel();
}
void BM_PresentOfBusyPlay(benchmark::State& state) { presentOfBusyPlay(state, true); }
void BM_PresentOfBusyPlay_Baseline(benchmark::State& state) { presentOfBusyPlay(state, false); }
BENCHMARK(BM_PresentOfBusyPlay)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PresentOfBusyPlay_Baseline)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
