// Sound objects: one effect's samples and the N buffers that can sound it at once.
#pragma once
#include <cstdint>
#include <vector>

class SoundBuffer;
class SoundDevice;

struct SoundObject {
    const uint8_t* sampleData;  // points into the built-in resource (not copied)
    uint32_t sampleSize;
    uint32_t bufferCount;               // N, at least 1
    uint32_t next;                      // the buffer to try first
    std::vector<SoundBuffer*> buffers;  // 0 made from the resource, 1 .. N-1 duplicates of it
};

// Flags of every effect buffer: static, with frequency, pan and volume control.
constexpr uint32_t kWaveBufferFlags = 0x100E2;

extern SoundDevice* soundDevice;  // the one sound device; null until initSound makes it

// Copies size bytes into the buffer from its start; false when anything is missing or the
// lock fails.
bool fillWaveBuffer(SoundBuffer* buffer, const uint8_t* data, uint32_t size);
// A buffer made and filled from the named wave resource and labelled with its name, or null.
SoundBuffer* createWaveBuffer(SoundDevice* device, const char* name);
// Null when there is no device, the resource is missing or unplayable, or a buffer fails.
SoundObject* createSoundObject(SoundDevice* device, const char* name, uint32_t bufferCount);
void freeSoundObject(SoundObject* sound);  // null is ignored
// The buffer a play request should start, or null (request dropped). May stop and rewind
// a playing buffer, and restores and refills a lost one.
SoundBuffer* pickBuffer(SoundObject* sound);
