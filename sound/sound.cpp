// PLACEHOLDER until the sound objects land.
#include "sound/sound.h"

// Keeps the game silent: initSound clears soundAvailable, the twelve handles stay null as
// zero-initialised globals, and play requests return without effect.
uint8_t soundAvailable = 1;
SoundObject *COLORSWITCH, *EXPLOSIONFLYER, *EXPLOSIONBIG, *EXPLOSIONFEIND, *BOUNCESOUND, *COOLMANN, *COOLFRAU,
    *TSCHIRP, *FLUSHSOUND, *WOOSH, *BLEEP1, *BLEEP10;

void initSound(Window*) { soundAvailable = 0; }
void releaseSound() {}
void playSound(SoundObject*, float) {}
void playSoundTuned(SoundObject*, float, float, float) {}
