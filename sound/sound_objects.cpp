// Building, freeing and choosing the buffers of sound objects.
#include "sound/sound_objects.h"

#include <algorithm>
#include <cstring>

#include "platform/resources.h"
#include "platform/sound_device.h"
#include "sound/wave_parse.h"

// Turns a named wave resource into a set of device buffers and picks one of them for each play
// request. createSoundObject fills the first buffer through createWaveBuffer and fillWaveBuffer,
// then duplicates it. pickBuffer moves through the set by the object's next index and uses
// fillWaveBuffer again when a buffer has lost its samples, so the object keeps a pointer to the
// resource's sample data.
SoundDevice* soundDevice = nullptr;

bool fillWaveBuffer(SoundBuffer* buffer, const uint8_t* data, uint32_t size) {
    if (!buffer || !data || size == 0) return false;
    void *region1 = nullptr, *region2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    if (buffer->lock(0, size, &region1, &bytes1, &region2, &bytes2, 0) != kOk) return false;
    std::memcpy(region1, data, bytes1);
    // The lock can return its range in two pieces. The second takes the bytes after the first
    // bytes1: with size 100 and bytes1 60, at most 40 are read, so the copy stays inside data.
    if (region2) std::memcpy(region2, data + bytes1, std::min(bytes2, size - bytes1));
    buffer->unlock(region1, bytes1, region2, bytes2);
    return true;
}

SoundBuffer* createWaveBuffer(SoundDevice* device, const char* name) {
    WaveImage wave;
    if (!device || !findWaveResource(name, &wave)) return nullptr;
    const BufferDescription description = {kWaveBufferFlags, wave.sampleSize, wave.format, wave.formatSize};
    SoundBuffer* buffer = nullptr;
    if (device->createSoundBuffer(description, &buffer) != kOk) return nullptr;
    buffer->setLabel(name);
    if (!fillWaveBuffer(buffer, wave.sampleData, wave.sampleSize)) {
        buffer->release();
        return nullptr;
    }
    return buffer;
}

SoundObject* createSoundObject(SoundDevice* device, const char* name, uint32_t bufferCount) {
    if (!device) return nullptr;
    if (bufferCount == 0) bufferCount = 1;
    WaveImage wave;
    if (!findWaveResource(name, &wave)) return nullptr;
    SoundObject* sound = new SoundObject{wave.sampleData, wave.sampleSize, bufferCount, 0, {}};
    // Null entries let freeSoundObject clean up a half-built object on the failure paths below.
    sound->buffers.assign(bufferCount, nullptr);
    sound->buffers[0] = createWaveBuffer(device, name);
    // A sound whose first buffer cannot be made (an unplayable format) stays missing.
    if (!sound->buffers[0]) {
        freeSoundObject(sound);
        return nullptr;
    }
    for (uint32_t i = 1; i < bufferCount; ++i) {
        // A failed duplicate is replaced by a buffer built from the resource. If that fails too,
        // the whole object goes, so a returned object has no null buffers.
        if (device->duplicateSoundBuffer(sound->buffers[0], &sound->buffers[i]) != kOk)
            sound->buffers[i] = createWaveBuffer(device, name);
        if (!sound->buffers[i]) {
            freeSoundObject(sound);
            return nullptr;
        }
    }
    releaseResourcePages();  // the wave is in its buffers now: its pages of the program go
    return sound;
}

void freeSoundObject(SoundObject* sound) {
    if (!sound) return;
    for (SoundBuffer* b : sound->buffers)
        if (b) b->release();
    delete sound;
}

// A failed status read counts as status 0.
static uint32_t statusOf(SoundBuffer* buffer) {
    uint32_t status = 0;
    if (buffer->getStatus(&status) != kOk) status = 0;
    return status;
}

SoundBuffer* pickBuffer(SoundObject* sound) {
    if (!sound || !sound->buffers[sound->next]) return nullptr;
    SoundBuffer* buffer = sound->buffers[sound->next];
    uint32_t status = statusOf(buffer);
    if (status & kStatusPlaying) {
        if (sound->bufferCount == 1) return nullptr;  // a single-buffer sound is never restarted
        // One step only: with three buffers and next at 2, buffer 0 is taken, and cut off if it is
        // playing, even when buffer 1 is idle.
        sound->next = (sound->next + 1) % sound->bufferCount;
        buffer = sound->buffers[sound->next];
        if (!buffer) return nullptr;
        status = statusOf(buffer);
        if (status & kStatusPlaying) {
            buffer->stop();
            buffer->setCurrentPosition(0);
        }
    }
    // status belongs to the buffer finally chosen, which is why it was read again after the step.
    if (status & kStatusLost) {
        if (buffer->restore() != kOk) return nullptr;
        if (!fillWaveBuffer(buffer, sound->sampleData, sound->sampleSize)) return nullptr;
    }
    return buffer;
}
