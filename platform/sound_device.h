// The sound device: static sound buffers mixed into the host's audio output.
#pragma once
#include <cstdint>

// Called by the host's audio thread: fills frames of interleaved stereo signed 16-bit samples
// with the mix of every playing buffer (silence when nothing plays).
void mixSoundOutput(int16_t* stereoOut, int frames);
