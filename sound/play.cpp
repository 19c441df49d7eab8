// Play requests: fire and forget, silent whenever the sound or the device is missing.
#include <climits>

#include "platform/sound_device.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"

// Truncation toward zero, kept inside int so that no float is out of range for the cast.
static int truncateToInt(float value) {
    if (!(value > float(INT_MIN))) return INT_MIN;  // also NaN
    if (value >= float(INT_MAX)) return INT_MAX;
    return int(value);
}

void playSound(SoundObject* sound, float pan) {
    if (!soundAvailable) return;
    SoundBuffer* buffer = pickBuffer(sound);
    if (!buffer) return;
    buffer->setPan(truncateToInt(pan * 10000.0f));
    buffer->play(0, 0, 0);
}

void playSoundTuned(SoundObject* sound, float pan, float volume, float frequencyOffset) {
    if (!soundAvailable) return;
    SoundBuffer* buffer = pickBuffer(sound);
    if (!buffer) return;
    buffer->setPan(truncateToInt(pan * 10000.0f));
    buffer->setVolume(truncateToInt(volume));
    buffer->setFrequency(kFrequencyOriginal);
    uint32_t rate = 0;
    buffer->getFrequency(&rate);
    // A sum the device cannot play is refused and the wave's own rate stays.
    const int tuned = truncateToInt(float(rate) + frequencyOffset);
    if (tuned > 0) buffer->setFrequency(uint32_t(tuned));
    buffer->play(0, 0, 0);
}
