// The default mode's balance, and which sounds duck the music.
#include "sound/mix_balance.h"

#include <cmath>

#include "core/classic.h"
#include "platform/sound_device.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"

static constexpr int kBounceLift = 600;  // hundredths of a decibel: the bus trim undone

static float decibels(float db) { return std::pow(10.0f, db / 20.0f); }

MixBalance defaultMixBalance() {
    MixBalance b;
    b.effectsTrim = decibels(-6.0f);
    b.copyWindowSeconds = 0.03f;
    b.musicTrim = decibels(-3.0f);
    b.duckGain = decibels(-4.5f);
    b.duckAttackSeconds = 0.02f;
    b.duckReleaseSeconds = 0.4f;
    b.truePeak = true;
    // Under -1 dBTP with room for the interpolation's own error and the gain's glide.
    b.ceiling = 32768.0f * decibels(-1.3f);
    b.releaseSeconds = 0.2f;
    return b;
}

// Every buffer of the sound ducks the music.
static void ducks(SoundObject* sound) {
    if (!sound) return;
    for (SoundBuffer* b : sound->buffers)
        if (b) b->setDucksMusic(true);
}

void setUpMixBalance() {
    if (classicMode || !soundDevice) return;
    soundDevice->setMixBalance(defaultMixBalance());
    // The explosions, the completion's voices and the jingle carry the scene: the music makes room.
    // The bounce is the player's own pulse, quiet and frequent: it keeps its level, over the music.
    if (BOUNCESOUND)
        for (SoundBuffer* b : BOUNCESOUND->buffers)
            if (b) b->setMixTrim(kBounceLift);
    for (SoundObject* s : {EXPLOSIONFLYER, EXPLOSIONBIG, EXPLOSIONFEIND, COOLMANN, COOLFRAU, TSCHIRP, JINGLE}) ducks(s);
}
