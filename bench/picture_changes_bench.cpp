// Finding what changed in a picture of busy play: some 250 sprites a few pixels from where they
// were, against a memcmp of the rows it compares.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/picture_changes.h"

namespace {

constexpr int kW = 640, kH = 480;

// Two pictures alike but for sprites that moved between them.
struct Fixture {
    std::vector<uint16_t> frames[2];
    Fixture() {
        for (auto& f : frames) {
            f.resize(size_t(kW) * kH);
            for (int i = 0; i < kW * kH; ++i) f[size_t(i)] = uint16_t(i / 32 % 24 * 0x0841);
        }
        std::mt19937 random(7);
        for (int i = 0; i < 250; ++i) {
            const int x = int(random() % (kW - 40)), y = int(random() % (kH - 30)), step = 1 + int(random() % 3);
            for (int f = 0; f < 2; ++f)
                for (int r = 0; r < 24; ++r)
                    for (int c = 0; c < 32; ++c)
                        if ((r + c) % 5) frames[f][size_t(y + r) * kW + size_t(x + c + f * step)] = 0xF81F;
        }
    }
    const uint8_t* bytes(int f) const { return reinterpret_cast<const uint8_t*>(frames[f].data()); }
};

void BM_ChangesOfBusyPlay(benchmark::State& state) {
    static Fixture f;
    PictureMemory memory;
    rememberPicture(&memory, f.bytes(0), kW * 2, kW, kH, 2);
    std::vector<PictureBand> bands;
    int frame = 1;
    for (auto _ : state) {
        bands.clear();
        findChangedBands(&memory, f.bytes(frame), kW * 2, &bands);
        benchmark::DoNotOptimize(bands.data());
        frame ^= 1;
    }
}

void BM_ChangesOfBusyPlay_Baseline(benchmark::State& state) {
    static Fixture f;
    std::vector<uint16_t> memory = f.frames[0];
    int frame = 1, same = 0;
    for (auto _ : state) {
        for (int y = 0; y < kH; ++y)
            same += std::memcmp(f.bytes(frame) + size_t(y) * kW * 2, &memory[size_t(y) * kW], size_t(kW) * 2) == 0;
        benchmark::DoNotOptimize(same);
        frame ^= 1;
    }
}

}  // namespace

BENCHMARK(BM_ChangesOfBusyPlay);
BENCHMARK(BM_ChangesOfBusyPlay_Baseline);
