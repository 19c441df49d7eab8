// The music's decoding: the built-in play track decoded whole, as the program streams it into its
// ring a piece each frame, against copying the same samples already decoded.
//
// Goal: streaming costs under 2 % of a core. The program decodes a playing track as fast as it
// plays (after its ring's first 2 s, filled in the first frames at a quarter of a second a frame), so
// the share is the counter cpu_per_music_second (CPU time per second of music) over a second:
// the goal is that counter under 20 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/resources.h"
#include "sound/vorbis_track.h"

namespace {

void BM_DecodeMusic(benchmark::State& state) {
    const ResourceEntry* r = findResource("MUSICPLAY", "OGG");
    VorbisTrack t;
    if (!r || !openVorbisTrack(r->data, r->size, &t)) {
        state.SkipWithError("no play track");
        return;
    }
    const double seconds = double(t.frames) / t.rate;
    std::vector<int16_t> piece(2 * 4096);
    for (auto _ : state) {
        rewindVorbisTrack(&t);
        while (decodeVorbisFrames(&t, piece.data(), 4096) > 0) benchmark::ClobberMemory();
    }
    closeVorbisTrack(&t);
    state.counters["cpu_per_music_second"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeMusic)->Unit(benchmark::kMillisecond);

// The least: the decoded samples copied piece by piece into a buffer.
void BM_DecodeMusic_Baseline(benchmark::State& state) {
    const ResourceEntry* r = findResource("MUSICPLAY", "OGG");
    const std::vector<int16_t> whole = r ? decodeVorbisImage(r->data, r->size, nullptr) : std::vector<int16_t>();
    if (whole.empty()) {
        state.SkipWithError("no play track");
        return;
    }
    std::vector<int16_t> buffer(whole.size());
    for (auto _ : state) {
        for (size_t at = 0; at < whole.size(); at += 2 * 4096) {
            const size_t n = std::min<size_t>(2 * 4096, whole.size() - at);
            std::memcpy(buffer.data() + at, whole.data() + at, n * sizeof(int16_t));
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_DecodeMusic_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What start-up spends on the music before the first picture: opening both tracks (headers,
// codebooks, length), against copying their compressed images once.
void BM_OpenMusicTracks(benchmark::State& state) {
    const ResourceEntry* tracks[2] = {findResource("MUSICPLAY", "OGG"), findResource("MUSICEDIT", "OGG")};
    if (!tracks[0] || !tracks[1]) {
        state.SkipWithError("no tracks");
        return;
    }
    for (auto _ : state)
        for (const ResourceEntry* r : tracks) {
            VorbisTrack t;
            if (!openVorbisTrack(r->data, r->size, &t)) state.SkipWithError("a track does not open");
            benchmark::DoNotOptimize(t.frames);
            closeVorbisTrack(&t);
        }
}
BENCHMARK(BM_OpenMusicTracks)->Unit(benchmark::kMicrosecond);

void BM_OpenMusicTracks_Baseline(benchmark::State& state) {
    const ResourceEntry* tracks[2] = {findResource("MUSICPLAY", "OGG"), findResource("MUSICEDIT", "OGG")};
    if (!tracks[0] || !tracks[1]) {
        state.SkipWithError("no tracks");
        return;
    }
    std::vector<uint8_t> copy(tracks[0]->size + tracks[1]->size);
    for (auto _ : state) {
        std::memcpy(copy.data(), tracks[0]->data, tracks[0]->size);
        std::memcpy(copy.data() + tracks[0]->size, tracks[1]->data, tracks[1]->size);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OpenMusicTracks_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
