// The sound device and the twelve sound objects: made at start-up, released at shutdown.
#include "platform/sound_device.h"
#include "sound/mix_balance.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"

SoundObject *COLORSWITCH, *EXPLOSIONFLYER, *EXPLOSIONBIG, *EXPLOSIONFEIND, *BOUNCESOUND, *COOLMANN, *COOLFRAU, *TSCHIRP,
    *FLUSHSOUND, *WOOSH, *BLEEP1, *BLEEP10;

struct SoundSlot {
    const char* name;  // the resource
    uint32_t buffers;  // how many copies can sound at once
    SoundObject** handle;
};

// In creation order.
static const SoundSlot kSounds[] = {
    {"COLORSWITCH", 1, &COLORSWITCH},
    {"EXPLOSIONFLYER", 3, &EXPLOSIONFLYER},
    {"EXPLOSIONBIG", 1, &EXPLOSIONBIG},
    {"EXPLOSIONFEIND", 4, &EXPLOSIONFEIND},
    {"BOUNCESOUND", 2, &BOUNCESOUND},
    {"COOLMANN", 1, &COOLMANN},
    {"COOLFRAU", 1, &COOLFRAU},
    {"TSCHIRP", 1, &TSCHIRP},
    {"FLUSHSOUND", 3, &FLUSHSOUND},
    {"WOOSH", 1, &WOOSH},
    {"BLEEP1", 3, &BLEEP1},
    {"BLEEP10", 2, &BLEEP10},
};

void initSound(Window* window) {
    soundAvailable = 1;
    if (createSoundDevice(&soundDevice) != kOk) {
        soundDevice = nullptr;
        soundAvailable = 0;
        return;
    }
    if (soundDevice->setCooperativeLevel(window, kSoundCoopNormal) != kOk) {
        releaseSoundDevice(soundDevice);
        soundDevice = nullptr;
        soundAvailable = 0;
        return;
    }
    // A sound that cannot be built stays missing; the others play.
    for (const SoundSlot& s : kSounds) *s.handle = createSoundObject(soundDevice, s.name, s.buffers);
    initMusic();
    setUpMixBalance();
}

void releaseSound() {
    if (!soundDevice) return;
    releaseMusic();
    for (const SoundSlot& s : kSounds) {
        freeSoundObject(*s.handle);
        *s.handle = nullptr;
    }
    releaseSoundDevice(soundDevice);
    soundDevice = nullptr;
}
