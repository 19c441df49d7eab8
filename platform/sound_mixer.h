// The mixer: adds playing voices into stereo 16-bit output, each resampled from its own rate.
#pragma once
#include <cstdint>

// One playing sound as the mixer sees it: its samples, format, rate, gains and play cursor.
struct Voice {
    const uint8_t* samples = nullptr;  // interleaved frames; 8-bit unsigned or 16-bit signed
    uint32_t frames = 0;               // whole frames in samples
    int channels = 1;                  // 1 or 2
    int bits = 8;                      // 8 or 16
    uint32_t rate = 0;                 // playback rate in Hz
    int pan = 0;                       // -10000 (left) .. 10000 (right), hundredths of a decibel
    int volume = 0;                    // 0 .. -10000, hundredths of a decibel
    uint64_t position = 0;             // play cursor in frames, 32.32 fixed point
    bool playing = false;
};

// Linear gain of an attenuation in hundredths of a decibel; 10000 and more is silence.
float attenuationGain(int hundredths);

// Overwrites out (frames of interleaved left/right) with the sum of the playing voices,
// saturated. A voice that reaches its end stops and its cursor goes back to 0.
void mixVoices(Voice* const* voices, int count, int outputRate, int16_t* out, int frames);
