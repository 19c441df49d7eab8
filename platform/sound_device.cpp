// The sound device and its buffers: format checks, locks, play state and controls, the mix.
#include "platform/sound_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/host.h"
#include "platform/little_endian.h"

// The device whose buffers the audio output plays; one at a time, as there is one output.
static SoundDevice* openDevice = nullptr;

// Largest sample memory one buffer may have.
static constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;

namespace {

// Holds the audio thread off for the lifetime of the guard.
struct AudioGuard {
    // The audio callback runs mixSoundOutput under this same lock, so whatever is changed inside a
    // guard is seen by the mix either wholly or not at all.
    AudioGuard() { host().lockAudio(); }
    ~AudioGuard() { host().unlockAudio(); }
    AudioGuard(const AudioGuard&) = delete;
    AudioGuard& operator=(const AudioGuard&) = delete;
};

struct PcmFormat {
    int channels, bits, blockAlign;
    uint32_t rate;
};

// The format fields this device needs, or false for a format it cannot play.
bool readPcmFormat(const uint8_t* f, uint32_t length, PcmFormat* out) {
    // The last field read is two bytes at offset 14, hence 16 bytes at least.
    if (!f || length < 16) return false;
    const uint16_t tag = readLe16(f), channels = readLe16(f + 2);
    const uint16_t blockAlign = readLe16(f + 12), bits = readLe16(f + 14);
    const uint32_t rate = readLe32(f + 4), byteRate = readLe32(f + 8);
    // Tag 1 is plain PCM.
    if (tag != 1) return false;
    if (channels != 1 && channels != 2) return false;
    if (bits != 8 && bits != 16) return false;
    if (rate < 1000 || rate > 200000) return false;
    // The derived fields must agree with the others: 16-bit stereo at 44100 Hz needs a blockAlign
    // of 4 and a byteRate of 176400. The rate was bounded above, so the product cannot overflow.
    if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign) return false;
    *out = {channels, bits, blockAlign, rate};
    return true;
}

}  // namespace

Result createSoundDevice(SoundDevice** out) {
    *out = nullptr;
    // A second device is refused while one is open.
    if (faultHits(FaultOp::SoundCreate) || openDevice) return kFail;
    int rate = 0;
    if (!host().openAudio(&rate)) return kFail;
    if (rate <= 0) {
        // The output did open, so it is closed again before failing.
        host().closeAudio();
        return kFail;
    }
    SoundDevice* device = new SoundDevice();
    device->outputRate_ = rate;
    {
        // The device has its output rate before it is published here; from then on the callback
        // may mix from it.
        AudioGuard guard;
        openDevice = device;
    }
    *out = device;
    return kOk;
}

void releaseSoundDevice(SoundDevice* device) {
    if (!device) return;
    {
        // Unhooked first, so a callback that still comes before closeAudio writes silence and does
        // not reach a device being deleted.
        AudioGuard guard;
        if (openDevice == device) openDevice = nullptr;
    }
    host().closeAudio();
    delete device;
}

SoundDevice::~SoundDevice() {
    // Deleted directly: release() would erase from buffers_ while this loop walks it.
    for (SoundBuffer* b : buffers_) delete b;
}

// Only checks that there is a window; the level is ignored.
Result SoundDevice::setCooperativeLevel(Window* window, uint32_t) {
    if (faultHits(FaultOp::SoundCooperativeLevel) || !window) return kFail;
    return kOk;
}

Result SoundDevice::createSoundBuffer(const BufferDescription& d, SoundBuffer** out) {
    *out = nullptr;
    PcmFormat f;
    if (!readPcmFormat(d.format, d.formatBytes, &f)) return kFail;
    if (d.bytes == 0 || d.bytes > kMaxBufferBytes) return kFail;
    SoundBuffer* b = new SoundBuffer(this);
    // Filled with silence, which is 128 for unsigned 8-bit samples and 0 for 16-bit. Shared
    // ownership lets duplicates play the same memory after the original is released.
    b->memory_ = std::make_shared<std::vector<uint8_t>>(d.bytes, uint8_t(f.bits == 8 ? 128 : 0));
    b->flags_ = d.flags;
    b->ownRate_ = f.rate;
    b->blockAlign_ = f.blockAlign;
    // A raw pointer into the vector, so the vector must never be resized while a voice uses it.
    b->voice_.samples = b->memory_->data();
    b->voice_.frames = d.bytes / uint32_t(f.blockAlign);  // a trailing part frame is not played
    b->voice_.channels = f.channels;
    b->voice_.bits = f.bits;
    b->voice_.rate = f.rate;
    if (!openVoiceResampler(&b->voice_, outputRate_)) {
        delete b;
        return kFail;
    }
    // Taken only now, as the buffer was private until here. The mix walks buffers_ and fills
    // playing_, so neither may be reallocated under it.
    AudioGuard guard;
    buffers_.push_back(b);
    playing_.reserve(buffers_.size());
    *out = b;
    return kOk;
}

Result SoundDevice::duplicateSoundBuffer(SoundBuffer* original, SoundBuffer** out) {
    *out = nullptr;
    if (!original || original->device_ != this) return kFail;
    SoundBuffer* b = new SoundBuffer(this);
    {
        // The mix may be moving the original's voice along, so it is copied under the lock.
        AudioGuard guard;
        b->voice_ = original->voice_;
    }
    b->voice_.resampler = nullptr;  // its own, not the original's
    b->voice_.playing = false;
    b->voice_.position = 0;
    if (!openVoiceResampler(&b->voice_, outputRate_)) {
        delete b;
        return kFail;
    }
    AudioGuard guard;
    // The samples are shared, not copied: what is written through one buffer's lock is heard from
    // the other too. Play state, pan, volume and rate are each buffer's own from here on.
    b->memory_ = original->memory_;
    b->flags_ = original->flags_;
    b->ownRate_ = original->ownRate_;
    b->blockAlign_ = original->blockAlign_;
    b->lost_ = original->lost_;
    b->label_ = original->label_;
    b->trim_ = original->trim_;
    buffers_.push_back(b);
    playing_.reserve(buffers_.size());
    *out = b;
    return kOk;
}

void SoundDevice::loseAllBuffers() {
    AudioGuard guard;
    for (SoundBuffer* b : buffers_) {
        b->lost_ = true;
        b->voice_.playing = false;
        // Duplicates share memory, so it may be filled more than once, to the same effect.
        std::fill(b->memory_->begin(), b->memory_->end(), uint8_t(b->voice_.bits == 8 ? 128 : 0));
    }
}

void SoundBuffer::release() {
    {
        // Out of the list before the delete, so the next mix cannot pick up its voice. The
        // caller's pointer is dead afterwards.
        AudioGuard guard;
        auto& list = device_->buffers_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delete this;
}

// Gives the caller up to two regions, treating the memory as a ring. With 1000 bytes, offset 900
// and 300 wanted, region1 is the last 100 bytes and region2 the first 200. Success keeps the audio
// thread waiting until unlock, so the time between the two should be short; failure gives the
// audio lock back at once.
Result SoundBuffer::lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1, void** region2,
                         uint32_t* bytes2, uint32_t) {
    *region1 = nullptr;
    *bytes1 = 0;
    if (region2) *region2 = nullptr;
    if (bytes2) *bytes2 = 0;
    const uint32_t size = uint32_t(memory_->size());
    host().lockAudio();
    Result r = kOk;
    if (lost_) r = kBufferLost;
    else if (locked_ || bytes == 0 || bytes > size || offset >= size) r = kFail;
    else if (bytes > size - offset && (!region2 || !bytes2)) r = kFail;  // wraps, but no room for it
    if (r != kOk) {
        host().unlockAudio();
        return r;
    }
    locked_ = true;
    *region1 = memory_->data() + offset;
    *bytes1 = std::min(bytes, size - offset);
    if (bytes > *bytes1) {
        *region2 = memory_->data();
        *bytes2 = bytes - *bytes1;
    }
    return kOk;  // the audio lock is held until unlock
}

Result SoundBuffer::unlock(void*, uint32_t, void*, uint32_t) {
    // Without a matching lock the host's lock is left alone; the regions passed back are not
    // looked at.
    if (!locked_) return kFail;
    locked_ = false;
    host().unlockAudio();
    return kOk;
}

Result SoundBuffer::getStatus(uint32_t* status) {
    AudioGuard guard;
    *status = (voice_.playing ? kStatusPlaying : 0) | (lost_ ? kStatusLost : 0);
    return kOk;
}

Result SoundBuffer::play(uint32_t, uint32_t, uint32_t flags) {
    int pan, volume, rate;
    {
        // The guard ends before the host is told of the start, so the values it needs are copied
        // out here.
        AudioGuard guard;
        if (lost_) return kBufferLost;
        if (!voice_.playing) {  // a buffer already playing plays on from where it is
            restartVoice(&voice_);
            // Worked out once at each fresh start and kept for that run; a later change of trim or
            // balance waits for the next start.
            voice_.mixGain = trim_ * copyGainNow();
        }
        voice_.playing = true;
        voice_.loop = (flags & kPlayLooping) != 0;
        pan = voice_.pan, volume = voice_.volume, rate = int(voice_.rate);
    }
    // The label is only written on this thread, so it is read outside the lock.
    if (!label_.empty()) host().soundStarted(label_.c_str(), pan, volume, rate);
    return kOk;
}

// The gain for a sound started while copies of it are still near their beginning. Copies are
// buffers sharing the same sample memory. The caller must hold the audio lock.
float SoundBuffer::copyGainNow() const {
    const float window = device_->mixState_.balance.copyWindowSeconds;
    if (window <= 0.0f) return 1.0f;
    // Positions are frames in 32.32 fixed point. A window of 0.05 s at 22050 Hz gives 1102 whole
    // frames, shifted up to compare with them.
    const uint64_t recent = uint64_t(window * float(voice_.rate)) << 32;
    int copies = 1;
    for (const SoundBuffer* b : device_->buffers_)
        copies += b != this && b->memory_ == memory_ && b->voice_.playing && b->voice_.position < recent;
    return copyGain(copies);
}

Result SoundBuffer::stop() {
    AudioGuard guard;
    voice_.playing = false;
    // Clears any fade under way; the position stays where it was.
    voice_.fade = 1.0f;
    voice_.fadeStep = 0.0f;
    return kOk;
}

// The change of the fade's gain a frame for a fade of ms; at least one frame long.
static float fadeStepFor(uint32_t ms, int outputRate) {
    // 10 ms at 48000 Hz is 480 frames, a step of 1/480; 0 ms counts as one frame, a step of 1.
    const float frames = std::max(1.0f, float(ms) * float(outputRate) / 1000.0f);
    return 1.0f / frames;
}

Result SoundBuffer::fadeIn(uint32_t ms) {
    AudioGuard guard;
    if (!voice_.playing) return kFail;
    voice_.fade = 0.0f;
    // The sign is the direction: negative rises from 0, positive in fadeOut falls.
    voice_.fadeStep = -fadeStepFor(ms, device_->outputRate_);
    return kOk;
}

Result SoundBuffer::fadeOut(uint32_t ms) {
    AudioGuard guard;
    if (!voice_.playing) return kFail;
    // Starts from the present gain, so fading out halfway through a fade-in does not jump.
    voice_.fadeStep = fadeStepFor(ms, device_->outputRate_);
    return kOk;
}

Result SoundBuffer::setCurrentPosition(uint32_t byteOffset) {
    AudioGuard guard;
    if (byteOffset >= memory_->size()) return kFail;
    // Rounded down to a whole frame: byte 10 with a blockAlign of 4 is frame 2, which
    // getCurrentPosition reports as byte 8.
    voice_.position = uint64_t(byteOffset / uint32_t(blockAlign_)) << 32;
    return kOk;
}

Result SoundBuffer::getCurrentPosition(uint32_t* byteOffset) {
    AudioGuard guard;
    *byteOffset = uint32_t(voice_.position >> 32) * uint32_t(blockAlign_);
    return kOk;
}

Result SoundBuffer::setPan(int pan) {
    // Pan, volume and frequency each work only if the buffer was created with the matching flag.
    if (!(flags_ & kBufferCtrlPan) || pan < kPanLeft || pan > kPanRight) return kFail;
    AudioGuard guard;
    voice_.pan = pan;
    return kOk;
}

Result SoundBuffer::setVolume(int volume) {
    if (!(flags_ & kBufferCtrlVolume) || volume < kVolumeSilent || volume > kVolumeFull) return kFail;
    AudioGuard guard;
    voice_.volume = volume;
    return kOk;
}

Result SoundBuffer::setFrequency(uint32_t hz) {
    if (!(flags_ & kBufferCtrlFrequency)) return kFail;
    if (hz != kFrequencyOriginal && (hz < kFrequencyMin || hz > kFrequencyMax)) return kFail;
    AudioGuard guard;
    // ownRate_ is the rate from the format given at creation, which duplicates inherit.
    setVoiceRate(&voice_, hz == kFrequencyOriginal ? ownRate_ : hz, device_->outputRate_);
    return kOk;
}

Result SoundBuffer::getFrequency(uint32_t* hz) {
    if (!(flags_ & kBufferCtrlFrequency)) return *hz = 0, kFail;
    AudioGuard guard;
    *hz = voice_.rate;
    return kOk;
}

Result SoundBuffer::restore() {
    if (faultHits(FaultOp::SoundRestore)) return kBufferLost;
    AudioGuard guard;
    // Clears the mark only: the samples stay silent until written again, and duplicates keep their
    // own mark.
    lost_ = false;
    return kOk;
}

void SoundBuffer::setLabel(const char* name) {
    AudioGuard guard;
    label_ = name ? name : "";
}

void SoundBuffer::setGroup(MixGroup group) {
    AudioGuard guard;
    voice_.group = group;
}

void SoundBuffer::setMixTrim(int volume) {
    AudioGuard guard;
    // Hundredths of a decibel to a linear factor: 0 gives 1, -2000 gives 0.1, +2000 gives 10.
    trim_ = std::pow(10.0f, float(std::clamp(volume, -10000, 10000)) / 2000.0f);
}

void SoundBuffer::setDucksMusic(bool ducks) {
    AudioGuard guard;
    voice_.ducksMusic = ducks;
}

void SoundDevice::setMixBalance(const MixBalance& balance) {
    AudioGuard guard;
    // Replaces the balance alone; the limiter's state and the group gains carry on.
    mixState_.balance = balance;
}

LimiterMeter SoundDevice::limiterMeter() {
    AudioGuard guard;
    return ::limiterMeter(mixState_.limiter);
}

Result SoundDevice::setGroupVolume(MixGroup group, int volume) {
    // The group indexes an array below, so its range is checked first.
    if (group < 0 || group >= kMixGroups || volume < kVolumeSilent || volume > kVolumeFull) return kFail;
    AudioGuard guard;
    // Volumes are zero or negative, attenuation is positive: -600 is passed as 600.
    mixState_.groupGain[group] = attenuationGain(-volume);
    return kOk;
}

void SoundDevice::mix(int16_t* stereoOut, int frames) {
    // The list is rebuilt for each call, so no voice pointer outlives the lock it was taken under.
    playing_.clear();  // capacity was reserved as buffers were made: no allocation here
    for (SoundBuffer* b : buffers_)
        if (b->voice_.playing) playing_.push_back(&b->voice_);
    mixVoices(playing_.data(), int(playing_.size()), outputRate_, &mixState_, stereoOut, frames);
}

void mixSoundOutput(int16_t* stereoOut, int frames) {
    // NOTE: the caller holds the audio lock (the host's callback does); never lock here.
    if (frames <= 0) return;
    if (openDevice) openDevice->mix(stereoOut, frames);
    else std::memset(stereoOut, 0, sizeof(int16_t) * 2 * size_t(frames));
}
