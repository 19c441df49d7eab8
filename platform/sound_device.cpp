// PLACEHOLDER until the sound device lands: silence.
#include "platform/sound_device.h"

#include <cstring>

void mixSoundOutput(int16_t* stereoOut, int frames) { std::memset(stereoOut, 0, sizeof(int16_t) * 2 * size_t(frames)); }
