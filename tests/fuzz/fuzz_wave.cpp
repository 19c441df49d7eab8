// Fuzz target: any bytes as a sound effect. The wave reader refuses or reads them within
// their bounds; what it accepts becomes a sound object with duplicate buffers, as start-up
// makes them, whose buffers are picked, played, mixed, lost and refilled without going
// outside their memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/headless/headless_host.h"
#include "platform/resources.h"
#include "platform/sound_device.h"
#include "sound/sound_objects.h"
#include "sound/wave_parse.h"

static bool inside(const uint8_t* p, uint32_t n, const uint8_t* data, size_t size) {
    return p >= data && size_t(p - data) <= size && n <= size - size_t(p - data);
}

static void mix() {
    int16_t out[2 * 600];
    mixSoundOutput(out, 600);
}

// Starts every buffer of the sound in turn (the last one is asked for again while all play).
static void playAll(SoundObject* sound, uint8_t control) {
    for (uint32_t i = 0; i <= sound->bufferCount; ++i) {
        SoundBuffer* buffer = pickBuffer(sound);
        if (!buffer) continue;
        buffer->setFrequency(100 + uint32_t(control) * 700);
        buffer->setPan(int(control) * 80 - 10000);
        buffer->play(0, 0, 0);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessHost headless;
    static SoundDevice* device = [] {
        setHost(&headless);
        SoundDevice* d = nullptr;
        createSoundDevice(&d);
        return d;
    }();
    if (size == 0) return 0;

    WaveImage wave;
    const bool parsed = parseWave(data, size, &wave);
    if (parsed) {
        if (!inside(wave.format, wave.formatSize, data, size) || wave.formatSize < 14) std::abort();
        if (!inside(wave.sampleData, wave.sampleSize, data, size)) std::abort();
    }

    const uint8_t control = data[size - 1];
    const ResourceEntry entry = {"FUZZWAVE", "WAV", data, size};
    overrideResource(&entry);
    SoundObject* sound = createSoundObject(device, "FUZZWAVE", 1 + control % 4);
    overrideResource(nullptr);
    if (!sound) return 0;
    if (!parsed) std::abort();  // an object from bytes the reader refused

    playAll(sound, control);
    mix();
    device->loseAllBuffers();  // as when another program takes the sound device
    playAll(sound, control);
    mix();
    freeSoundObject(sound);
    headless.playedSounds.clear();  // the record of labelled plays would grow for the whole run
    return 0;
}
