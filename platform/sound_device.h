// The sound device: static sound buffers mixed into the host's audio output.
//
// Stand-in for the one sound device object and its static buffers. Buffer operations come
// from the game thread and take the host's audio lock; the host's audio thread calls
// mixSoundOutput with that lock held.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/sound_mixer.h"

struct Window;

constexpr uint32_t kSoundCoopNormal = 0x1;

// Buffer capabilities; a control that was not asked for fails.
constexpr uint32_t kBufferStatic = 0x2;
constexpr uint32_t kBufferCtrlFrequency = 0x20;
constexpr uint32_t kBufferCtrlPan = 0x40;
constexpr uint32_t kBufferCtrlVolume = 0x80;
constexpr uint32_t kBufferPrecisePosition = 0x10000;

// Status bits.
constexpr uint32_t kStatusPlaying = 0x1;
constexpr uint32_t kStatusLost = 0x2;

constexpr int kPanLeft = -10000, kPanRight = 10000;
constexpr int kVolumeFull = 0, kVolumeSilent = -10000;
constexpr uint32_t kFrequencyOriginal = 0;  // setFrequency: back to the wave's own rate
constexpr uint32_t kFrequencyMin = 100, kFrequencyMax = 200000;

// Play flags.
constexpr uint32_t kPlayLooping = 0x1;  // from the start again at the end, until stopped

struct BufferDescription {
    uint32_t flags;
    uint32_t bytes;         // size of the sample memory
    const uint8_t* format;  // a wave format chunk: tag, channels, rate, byte rate, block align, bits
    uint32_t formatBytes;   // its length; at least 16
};

class SoundDevice;

class SoundBuffer {
public:
    // Locks bytes from offset (wrapping to the start in a second region). On success the
    // audio thread is held off until unlock.
    // NOTE: always unlock a successful lock, and soon: the audio output waits meanwhile.
    Result lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1, void** region2, uint32_t* bytes2,
                uint32_t flags);
    Result unlock(void* region1, uint32_t bytes1, void* region2, uint32_t bytes2);
    Result getStatus(uint32_t* status);                                 // kStatusPlaying, kStatusLost
    Result play(uint32_t reserved, uint32_t priority, uint32_t flags);  // flags 0: once, or kPlayLooping
    Result stop();                                                      // keeps the position
    // A playing buffer comes in from silence over ms, or goes out to silence over ms and then
    // stops (rewound), so that starting and ending a track mid-wave makes no click.
    Result fadeIn(uint32_t ms);
    Result fadeOut(uint32_t ms);
    Result setCurrentPosition(uint32_t byteOffset);
    Result getCurrentPosition(uint32_t* byteOffset);
    Result setPan(int pan);             // kPanLeft .. kPanRight
    Result setVolume(int volume);       // kVolumeSilent .. kVolumeFull
    Result setFrequency(uint32_t hz);   // kFrequencyOriginal or min .. max
    Result getFrequency(uint32_t* hz);  // the playback rate
    Result restore();                   // a lost buffer's memory is back (silent)
    // Every play of a labelled buffer is reported to the host (Host::soundStarted).
    void setLabel(const char* name);
    // Which volume group (effects or music) the buffer plays in; effects by default.
    void setGroup(MixGroup group);
    // While the buffer plays, the music ducks (when the balance ducks at all); off by default.
    void setDucksMusic(bool ducks);
    // A gain of the buffer's own on top of its volume, in hundredths of a decibel (0 .. 10000,
    // up or down), from its next play on; 0 by default.
    void setMixTrim(int volume);
    void release();

private:
    friend class SoundDevice;
    explicit SoundBuffer(SoundDevice* device) : device_(device) {}
    ~SoundBuffer() { closeVoiceResampler(&voice_); }
    SoundBuffer(const SoundBuffer&) = delete;
    // The gain of a copy starting now (the audio lock held): lower when others just started.
    float copyGainNow() const;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    SoundDevice* device_;
    std::shared_ptr<std::vector<uint8_t>> memory_;  // shared with duplicates
    uint32_t flags_ = 0;
    uint32_t ownRate_ = 0;
    int blockAlign_ = 1;
    bool lost_ = false;
    bool locked_ = false;
    std::string label_;
    float trim_ = 1.0f;
    Voice voice_;
};

class SoundDevice {
public:
    Result setCooperativeLevel(Window* window, uint32_t level);
    // Refuses formats it cannot play: not PCM, not 1 or 2 channels of 8 or 16 bits, a rate
    // outside 1000 .. 200000 Hz, an inconsistent block align or byte rate, a short format.
    Result createSoundBuffer(const BufferDescription& description, SoundBuffer** out);
    // A new buffer on the same sample memory, stopped at the start, with the same settings.
    Result duplicateSoundBuffer(SoundBuffer* original, SoundBuffer** out);
    int outputRate() const { return outputRate_; }
    // The volume of every buffer of a group, in hundredths of a decibel (0 full .. -10000 silent).
    Result setGroupVolume(MixGroup group, int volume);
    // How the groups are put together from the next block on: trims, ducking, limiter.
    void setMixBalance(const MixBalance& balance);
    // What the limiter has done so far.
    LimiterMeter limiterMeter();

    // Tests: every buffer loses its memory, as when another program takes the sound hardware.
    void loseAllBuffers();

    ~SoundDevice();

private:
    friend class SoundBuffer;
    friend Result createSoundDevice(SoundDevice** out);
    friend void mixSoundOutput(int16_t* stereoOut, int frames);

    void mix(int16_t* stereoOut, int frames);

    int outputRate_ = 0;
    std::vector<SoundBuffer*> buffers_;
    std::vector<Voice*> playing_;  // scratch for the mixer, sized with buffers_
    MixState mixState_;            // group gains and the limiter, used by the audio thread
};

// Opens the host's audio output. Fails when a device is already open or the host has none.
Result createSoundDevice(SoundDevice** out);
// Releases every buffer still alive and closes the host's audio output.
void releaseSoundDevice(SoundDevice* device);

// Called by the host's audio thread: fills frames of interleaved stereo signed 16-bit samples
// with the mix of every playing buffer (silence when nothing plays).
void mixSoundOutput(int16_t* stereoOut, int frames);
