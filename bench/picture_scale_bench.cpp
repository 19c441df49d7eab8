// Converting and scaling the 640 x 480 picture into a window's pixels, against a memcpy of the
// bytes it writes; sharp scaling against nearest-neighbour to the same size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/sdl/picture_scale.h"
#include "platform/surface.h"

namespace {

constexpr int kW = 640, kH = 480;

// A 16-bit picture with a few dozen colours, as the game's pictures have, and the table to XRGB8888.
struct Fixture {
    std::vector<uint16_t> picture = std::vector<uint16_t>(size_t(kW) * kH);
    std::vector<uint32_t> table = std::vector<uint32_t>(kPictureTableSize);
    Fixture() {
        for (int i = 0; i < kW * kH; ++i) picture[size_t(i)] = uint16_t((i / 33 % 24) * 0x0841 + (i / kW % 20) * 0x20);
        for (uint32_t p = 0; p < 65536; ++p) {
            const ColorRef c = pixelToColorRef(p, 16);
            table[p] = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
        }
        for (uint32_t v = 0; v < 256; ++v) {
            table[65536 + v] = v << 16;
            table[65536 + 256 + v] = v << 8;
            table[65536 + 512 + v] = v;
        }
    }
};

void scaleTo(benchmark::State& state, int w, int h, bool sharp = false) {
    static Fixture f;
    std::vector<uint32_t> window(size_t(w) * h);
    PictureScaler scaler;
    if (sharp) prepareSharpScaler(&scaler, kW, kH, w, h);
    else prepareScaler(&scaler, kW, w);
    for (auto _ : state) {
        scalePicture(&scaler, reinterpret_cast<const uint8_t*>(f.picture.data()), kW * 2, 16, kH, f.table.data(),
                     reinterpret_cast<uint8_t*>(window.data()), w * 4, h, 4);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
}

void copyOf(benchmark::State& state, int w, int h) {
    const size_t bytes = size_t(w) * h * 4;
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.data());
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// 1280 x 1024 screen: twice the picture, whole steps. 1920 x 1080: 2.25 times, through the column table.
void BM_PictureTo1280x960(benchmark::State& state) { scaleTo(state, 1280, 960); }
void BM_PictureTo1280x960_Baseline(benchmark::State& state) { copyOf(state, 1280, 960); }
void BM_PictureTo1440x1080(benchmark::State& state) { scaleTo(state, 1440, 1080); }
void BM_PictureTo1440x1080_Baseline(benchmark::State& state) { copyOf(state, 1440, 1080); }
// Sharp at 1920 x 1080 (twice, then 1.125) and 3840 x 2160 (four times, then 1.125).
void BM_SharpPictureTo1440x1080(benchmark::State& state) { scaleTo(state, 1440, 1080, true); }
void BM_SharpPictureTo1440x1080_Baseline(benchmark::State& state) { scaleTo(state, 1440, 1080); }
void BM_SharpPictureTo2880x2160(benchmark::State& state) { scaleTo(state, 2880, 2160, true); }
void BM_SharpPictureTo2880x2160_Baseline(benchmark::State& state) { scaleTo(state, 2880, 2160); }
BENCHMARK(BM_PictureTo1280x960);
BENCHMARK(BM_PictureTo1280x960_Baseline);
BENCHMARK(BM_PictureTo1440x1080);
BENCHMARK(BM_PictureTo1440x1080_Baseline);
BENCHMARK(BM_SharpPictureTo1440x1080);
BENCHMARK(BM_SharpPictureTo1440x1080_Baseline);
BENCHMARK(BM_SharpPictureTo2880x2160);
BENCHMARK(BM_SharpPictureTo2880x2160_Baseline);

}  // namespace
