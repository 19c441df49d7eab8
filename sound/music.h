// Music: a quiet looped track in play, another in the editor, and a jingle when a level is
// completed; the effects' and the music's volume steps. None of it plays under --classic, and a
// missing music resource only means silence.
#pragma once
#include <cstdint>

#include "core/shared_state.h"  // musicOn, effectsVolume, musicVolume, musicResumeAt

struct SoundObject;

extern SoundObject* MUSICPLAY;
extern SoundObject* MUSICEDIT;
extern SoundObject* JINGLE;

constexpr int kVolumeSteps = 10;  // a volume step runs 0 (silent) .. kVolumeSteps (full)

// Hundredths of a decibel of a volume step: full at the top, 3 dB less a step, silence at 0.
int volumeStepAttenuation(int step);

// Made by initSound after the effects (not under --classic), released by releaseSound.
void initMusic();
void releaseMusic();
// Once a frame: the volume steps reach the mixer, and the track that fits the mode loops (the
// editor's or play's; none while the music is off).
void updateMusic();
// The frame of play's or the editor's track now under its cursor: where it goes on from when
// the mode switches back (kept in musicResumeAt).
uint32_t musicTrackFrame(const SoundObject* track);
// The completion jingle, in the music's volume (not while the music is off).
void playJingle();
