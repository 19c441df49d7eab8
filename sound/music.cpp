// The music tracks and the jingle: buffers in the mixer's music group, one looping at a time.
#include "sound/music.h"

#include "core/classic.h"
#include "platform/sound_device.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"

SoundObject *MUSICPLAY, *MUSICEDIT, *JINGLE;

static SoundObject* playingTrack = nullptr;         // the track looping now
static constexpr uint32_t kFadeMs = 40;             // tracks come and go this softly, with no click
static int appliedEffects = -1, appliedMusic = -1;  // the steps the mixer has

int volumeStepAttenuation(int step) {
    if (step <= 0) return kVolumeSilent;
    if (step >= kVolumeSteps) return kVolumeFull;
    return -300 * (kVolumeSteps - step);
}

static SoundObject* makeMusic(const char* name) {
    SoundObject* s = createSoundObject(soundDevice, name, 1);
    if (s) s->buffers[0]->setGroup(kGroupMusic);
    return s;
}

void initMusic() {
    playingTrack = nullptr;
    appliedEffects = appliedMusic = -1;
    if (classicMode || !soundDevice) return;
    MUSICPLAY = makeMusic("MUSICPLAY");
    MUSICEDIT = makeMusic("MUSICEDIT");
    JINGLE = makeMusic("JINGLE");
}

void releaseMusic() {
    for (SoundObject** s : {&MUSICPLAY, &MUSICEDIT, &JINGLE}) {
        freeSoundObject(*s);
        *s = nullptr;
    }
    playingTrack = nullptr;
}

// Fades the track out; it stops and rewinds itself at the end of the fade.
static void stopTrack(SoundObject* track) {
    if (track) track->buffers[0]->fadeOut(kFadeMs);
}

void updateMusic() {
    if (classicMode || !soundDevice || !soundAvailable) return;
    if (effectsVolume != appliedEffects || musicVolume != appliedMusic) {
        soundDevice->setGroupVolume(kGroupEffects, volumeStepAttenuation(effectsVolume));
        soundDevice->setGroupVolume(kGroupMusic, volumeStepAttenuation(musicVolume));
        appliedEffects = effectsVolume;
        appliedMusic = musicVolume;
    }
    SoundObject* wanted = !musicOn ? nullptr : editorMode ? MUSICEDIT : MUSICPLAY;
    if (!musicOn) stopTrack(JINGLE);
    if (wanted == playingTrack) return;
    stopTrack(playingTrack);
    playingTrack = wanted;
    if (!wanted) return;
    // Each track starts from its beginning, cutting short a fade out of its own that is still
    // going; a lost buffer is refilled as for any sound.
    wanted->buffers[0]->stop();
    wanted->buffers[0]->setCurrentPosition(0);
    if (SoundBuffer* b = pickBuffer(wanted)) {
        b->play(0, 0, kPlayLooping);
        b->fadeIn(kFadeMs);
    }
}

void playJingle() {
    if (classicMode || !musicOn) return;
    playSound(JINGLE, 0.0f);
}
