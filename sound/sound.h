// Sound effects: twelve sound objects, each with several buffers, and the play requests.
#pragma once
#include <cstdint>

struct Window;
struct SoundObject;

#include "core/sound_state.h"  // soundAvailable

// The twelve sounds, named by their resources; null while missing (then they play nothing).
extern SoundObject* COLORSWITCH;
extern SoundObject* EXPLOSIONFLYER;
extern SoundObject* EXPLOSIONBIG;
extern SoundObject* EXPLOSIONFEIND;
extern SoundObject* BOUNCESOUND;
extern SoundObject* COOLMANN;
extern SoundObject* COOLFRAU;
extern SoundObject* TSCHIRP;
extern SoundObject* FLUSHSOUND;
extern SoundObject* WOOSH;
extern SoundObject* BLEEP1;
extern SoundObject* BLEEP10;

void initSound(Window* window);
void releaseSound();
void playSound(SoundObject* sound, float pan);  // pan -1 left .. +1 right
// volume in hundredths of a decibel (0 full), frequencyOffset in Hz added to the wave's rate.
void playSoundTuned(SoundObject* sound, float pan, float volume, float frequencyOffset);
