// Fuzz target: the wave reader refuses or reads any bytes within them, and whatever it accepts
// the sound device either refuses or plays without going outside its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/headless/headless_host.h"
#include "platform/sound_device.h"
#include "sound/sound_objects.h"
#include "sound/wave_parse.h"

static bool inside(const uint8_t* p, uint32_t n, const uint8_t* data, size_t size) {
    return p >= data && size_t(p - data) <= size && n <= size - size_t(p - data);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessHost headless;
    static SoundDevice* device = [] {
        setHost(&headless);
        SoundDevice* d = nullptr;
        createSoundDevice(&d);
        return d;
    }();

    WaveImage wave;
    if (!parseWave(data, size, &wave)) return 0;
    if (!inside(wave.format, wave.formatSize, data, size) || wave.formatSize < 14) std::abort();
    if (!inside(wave.sampleData, wave.sampleSize, data, size)) std::abort();

    const BufferDescription description = {kWaveBufferFlags, wave.sampleSize, wave.format, wave.formatSize};
    SoundBuffer* buffer = nullptr;
    if (device->createSoundBuffer(description, &buffer) != kOk) return 0;
    fillWaveBuffer(buffer, wave.sampleData, wave.sampleSize);
    buffer->setFrequency(100 + uint32_t(data[size - 1]) * 700);
    buffer->setPan(int(data[size - 1]) * 80 - 10000);
    buffer->play(0, 0, 0);
    int16_t out[2 * 600];
    mixSoundOutput(out, 600);
    buffer->release();
    return 0;
}
