// The mixer: adds playing voices into stereo 16-bit output, each resampled from its own rate by a
// band-limited resampler, through a look-ahead limiter that keeps every sample under -1 dBFS. A
// balance can lower the effects, duck the music under the voices that carry a scene and make
// the limiter watch true (4x oversampled) peaks.
#pragma once
#include <cstdint>

struct SpeexResamplerState_;

// Voices belong to a group whose volume the user sets: the effects or the music.
enum MixGroup { kGroupEffects = 0, kGroupMusic = 1, kMixGroups = 2 };

// One playing sound as the mixer sees it: its samples, format, rate, gains and play cursor.
struct Voice {
    const uint8_t* samples = nullptr;  // interleaved frames; 8-bit unsigned or 16-bit signed
    uint32_t frames = 0;               // whole frames in samples
    int channels = 1;                  // 1 or 2
    int bits = 8;                      // 8 or 16
    uint32_t rate = 0;                 // playback rate in Hz
    int pan = 0;                       // -10000 (left) .. 10000 (right), hundredths of a decibel
    int volume = 0;                    // 0 .. -10000, hundredths of a decibel
    uint64_t position = 0;             // input frames fed to the resampler, 32.32 fixed point
    bool playing = false;
    bool loop = false;  // starts again from frame 0 at its end, without a gap
    int group = kGroupEffects;
    bool ducksMusic = false;  // while it sounds, the music (but for such voices) is ducked
    float mixGain = 1.0f;     // the balance's own gain: its sound's trim, lower for a copy started with others
    uint32_t tail = 0;        // silent frames still to feed so the resampler empties
    float fade = 1.0f;        // gain of a fade in or out, 0 .. 1
    float fadeStep = 0.0f;    // its change a frame: > 0 fades out (then stops), < 0 in
    SpeexResamplerState_* resampler = nullptr;  // made on the game thread, used by the mixer
};

// The output never leaves +-kMixCeiling: -1.05 dBFS, a little under -1 dBFS for rounding.
constexpr float kMixCeiling = 29000.0f;
// How far the limiter looks ahead (and so delays the output), in output frames: about 2 ms.
constexpr int kLimiterLookahead = 96;

// The true-peak detector's taps: 4x oversampling by a 48-tap windowed sinc, 12 taps for each of
// the three phases between two samples (the fourth phase is the sample itself).
constexpr int kTruePeakTaps = 12;
// How many frames the detector delays the signal: half its taps.
constexpr int kTruePeakDelay = kTruePeakTaps / 2;

// The detector's memory: the last frames of both channels and the peak of the last interval.
struct TruePeakDetector {
    float history[2][16];  // by frame number modulo 16
    uint64_t frame;
    float lastInterval;  // the highest interpolated value between the two frames before
};

// The largest of the frame's own samples and the 4x interpolated values on both sides of it, for
// the frame kTruePeakDelay frames before the one pushed; (left, right) gets that frame.
float pushTruePeak(TruePeakDetector& d, float left, float right, float* delayedLeft, float* delayedRight);

// The limiter's memory between calls; all zero is "no reduction, nothing waiting".
struct Limiter {
    float delayed[2 * kLimiterLookahead];   // frames waiting for their gain
    float reduction[kLimiterLookahead];     // 1 - the window minimum of the needed gains, recent frames
    double reductionSum;                    // their sum, for the moving mean
    float minValue[kLimiterLookahead + 1];  // the window minimum: a queue of rising gains
    uint64_t minFrame[kLimiterLookahead + 1];
    int minHead, minCount;
    uint64_t frame;
    float gainDrop;  // 1 - the gain applied now
    TruePeakDetector truePeak;
    uint64_t deepFrames;  // frames that came out more than 3 dB lowered, for the recordings' figures
};

// How the groups are put together. The default balance is the plain sum through a sample-peak
// limiter with a fast release.
struct MixBalance {
    float effectsTrim = 1.0f;         // the effects bus, on top of the group volume
    float musicTrim = 1.0f;           // the music bus likewise
    float duckGain = 1.0f;            // the music's gain while a ducking voice sounds
    float duckAttackSeconds = 0.02f;  // time to go all the way down
    float duckReleaseSeconds = 0.4f;  // time to come all the way back
    // Copies of one sound started within this time of each other add up as their power, not
    // their amplitude: the n-th gets sqrt(n) - sqrt(n - 1). 0 leaves every copy at full.
    float copyWindowSeconds = 0.0f;
    bool truePeak = false;         // the limiter watches 4x oversampled peaks
    float ceiling = kMixCeiling;   // the limiter holds peaks under this
    float releaseSeconds = 0.06f;  // the limiter's gain rises back with this time constant
};

// The mixer's state besides the voices: the group volumes and the limiter.
struct MixState {
    float groupGain[kMixGroups] = {1.0f, 1.0f};   // as set; the mix glides there within a block
    float groupHeard[kMixGroups] = {1.0f, 1.0f};  // as the last block ended
    Limiter limiter = {};
    MixBalance balance;
    float duckDb = 0.0f;  // the music's ducking now, in dB (0 or less)
};

// The gain of the n-th of n copies of a sound started together (n from 1).
float copyGain(int n);

// Linear gain of an attenuation in hundredths of a decibel; 10000 and more is silence.
float attenuationGain(int hundredths);

// Resampler of a voice for its channels and rate; false when it cannot be made. Game thread.
bool openVoiceResampler(Voice* voice, int outputRate);
void closeVoiceResampler(Voice* voice);
// A new playback rate; the resampler follows from the next output frame on. Game thread.
void setVoiceRate(Voice* voice, uint32_t rate, int outputRate);
// A stopped voice starts: the resampler forgets what it played before.
void restartVoice(Voice* voice);

// What a limiter has done since it was made.
struct LimiterMeter {
    uint64_t frames;      // frames that came out
    uint64_t deepFrames;  // of them, those lowered by more than 3 dB
};
inline LimiterMeter limiterMeter(const Limiter& l) { return {l.frame, l.deepFrames}; }

// Overwrites out (frames of interleaved left/right) with the sum of the playing voices through
// the limiter. A voice that reaches its end, or the end of a fade out, stops and its cursor goes
// back to 0; a looping one goes on from its start.
void mixVoices(Voice* const* voices, int count, int outputRate, MixState* state, int16_t* out, int frames);
