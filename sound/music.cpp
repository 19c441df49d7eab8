// The music tracks and the jingle: buffers in the mixer's music group, one looping at a time.
// The tracks are Ogg Vorbis, decoded into their buffers a piece a frame; a wave resource of the
// same name plays as it is.
#include "sound/music.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/classic.h"
#include "platform/resources.h"
#include "platform/sound_device.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"
#include "sound/vorbis_track.h"

SoundObject *MUSICPLAY, *MUSICEDIT, *JINGLE;

static SoundObject* playingTrack = nullptr;         // the track looping now
static constexpr uint32_t kFadeMs = 40;             // tracks come and go this softly, with no click
static int appliedEffects = -1, appliedMusic = -1;  // the steps the mixer has
static VorbisTrack trackDecoders[2];                // play's and the editor's, open until decoded
static std::vector<int16_t> jingleSamples;          // the decoded jingle, to refill a lost buffer

static constexpr const char* kTrackNames[2] = {"MUSICPLAY", "MUSICEDIT"};
// The decoding goes on by at least this many frames a call while any are left (about 8 s of
// music a second at 60 frames a second), and keeps the playing track this far ahead of its
// cursor however slowly frames come.
static constexpr uint32_t kDecodeChunkFrames = 4096;
static constexpr uint32_t kDecodeLeadMs = 500;

int volumeStepAttenuation(int step) {
    if (step <= 0) return kVolumeSilent;
    if (step >= kVolumeSteps) return kVolumeFull;
    return -300 * (kVolumeSteps - step);
}

static void putLe(uint8_t* p, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

// A silent buffer for the whole of a decoded stream, in the music group.
static SoundBuffer* makeTrackBuffer(const VorbisTrack& t, const char* name) {
    uint8_t format[16] = {};
    const uint32_t block = 2 * uint32_t(t.channels);
    putLe(format, 1, 2);  // PCM
    putLe(format + 2, uint32_t(t.channels), 2);
    putLe(format + 4, uint32_t(t.rate), 4);
    putLe(format + 8, uint32_t(t.rate) * block, 4);
    putLe(format + 12, block, 2);
    putLe(format + 14, 16, 2);
    const BufferDescription description = {kWaveBufferFlags, t.frames * block, format, sizeof format};
    SoundBuffer* buffer = nullptr;
    if (soundDevice->createSoundBuffer(description, &buffer) != kOk) return nullptr;
    buffer->setLabel(name);
    buffer->setGroup(kGroupMusic);
    return buffer;
}

static SoundObject* makeWaveMusic(const char* name) {
    SoundObject* s = createSoundObject(soundDevice, name, 1);
    if (s) s->buffers[0]->setGroup(kGroupMusic);
    return s;
}

// A wave resource as it is, or an Ogg Vorbis one opened into `decoder` with its buffer still
// silent; null when neither is there or plays.
static SoundObject* makeMusic(const char* name, VorbisTrack* decoder) {
    if (findResource(name, "WAV")) return makeWaveMusic(name);
    const ResourceEntry* ogg = findResource(name, "OGG");
    if (!ogg || !openVorbisTrack(ogg->data, ogg->size, decoder)) return nullptr;
    SoundBuffer* buffer = makeTrackBuffer(*decoder, name);
    if (!buffer) {
        closeVorbisTrack(decoder);
        return nullptr;
    }
    const uint32_t bytes = decoder->frames * 2 * uint32_t(decoder->channels);
    return new SoundObject{nullptr, bytes, 1, 0, {buffer}};
}

// A decoded track's buffer that lost its memory is restored and decoded again from the start.
static void recoverLostTrack(SoundObject* sound, VorbisTrack* decoder, const char* name) {
    uint32_t status = 0;
    if (sound->buffers[0]->getStatus(&status) != kOk || !(status & kStatusLost)) return;
    closeVorbisTrack(decoder);
    const ResourceEntry* ogg = findResource(name, "OGG");
    if (sound->buffers[0]->restore() == kOk && ogg) openVorbisTrack(ogg->data, ogg->size, decoder);
}

// Decodes up to `frames` more frames of a track into its buffer; the decoder closes at the end.
static void decodeInto(SoundBuffer* buffer, VorbisTrack* decoder, uint32_t frames) {
    int16_t scratch[2 * kDecodeChunkFrames];
    const uint32_t block = 2 * uint32_t(decoder->channels);
    while (frames > 0) {
        const uint32_t at = decoder->decoded;
        const uint32_t got = decodeVorbisFrames(decoder, scratch, std::min(frames, kDecodeChunkFrames));
        if (got == 0) break;
        frames -= std::min(frames, got);
        void *region1 = nullptr, *region2 = nullptr;
        uint32_t bytes1 = 0, bytes2 = 0;
        if (buffer->lock(at * block, got * block, &region1, &bytes1, &region2, &bytes2, 0) != kOk) continue;
        std::memcpy(region1, scratch, std::min(bytes1, got * block));
        buffer->unlock(region1, bytes1, region2, bytes2);
    }
    if (decoder->decoded >= decoder->frames || frames > 0) {  // the whole stream, or all it holds
        closeVorbisTrack(decoder);
        releaseResourcePages();
    }
}

// Once a frame: the playing track is decoded far enough ahead of its cursor, and whatever of the
// tracks is left goes on by a chunk (the playing one first).
static void decodeAhead() {
    SoundObject* objects[2] = {MUSICPLAY, MUSICEDIT};
    int order[2] = {0, 1};
    if (playingTrack == MUSICEDIT) std::swap(order[0], order[1]);
    for (int i : order) {
        VorbisTrack* d = &trackDecoders[i];
        if (!objects[i] || objects[i]->sampleData) continue;  // missing, or a wave
        recoverLostTrack(objects[i], d, kTrackNames[i]);
        if (!d->decoder) continue;
        uint32_t frames = kDecodeChunkFrames;
        if (objects[i] == playingTrack) {
            uint32_t cursor = 0;
            objects[i]->buffers[0]->getCurrentPosition(&cursor);
            const uint32_t wanted = cursor / (2 * uint32_t(d->channels)) + uint32_t(d->rate) * kDecodeLeadMs / 1000;
            if (wanted > d->decoded) frames = std::max(frames, wanted - d->decoded);
        }
        decodeInto(objects[i]->buffers[0], d, frames);
        return;
    }
}

// The jingle is short: decoded whole, and kept to refill a lost buffer.
static SoundObject* makeJingle() {
    if (findResource("JINGLE", "WAV")) return makeWaveMusic("JINGLE");
    const ResourceEntry* ogg = findResource("JINGLE", "OGG");
    if (!ogg) return nullptr;
    VorbisTrack layout;
    jingleSamples = decodeVorbisImage(ogg->data, ogg->size, &layout);
    if (jingleSamples.empty()) return nullptr;
    layout.frames = uint32_t(jingleSamples.size() / size_t(layout.channels));
    SoundBuffer* buffer = makeTrackBuffer(layout, "JINGLE");
    if (!buffer) return nullptr;
    const uint32_t bytes = uint32_t(jingleSamples.size() * sizeof(int16_t));
    const uint8_t* data = reinterpret_cast<const uint8_t*>(jingleSamples.data());
    fillWaveBuffer(buffer, data, bytes);
    return new SoundObject{data, bytes, 1, 0, {buffer}};
}

void initMusic() {
    playingTrack = nullptr;
    appliedEffects = appliedMusic = -1;
    if (classicMode || !soundDevice) return;
    MUSICPLAY = makeMusic(kTrackNames[0], &trackDecoders[0]);
    MUSICEDIT = makeMusic(kTrackNames[1], &trackDecoders[1]);
    JINGLE = makeJingle();
}

void releaseMusic() {
    for (SoundObject** s : {&MUSICPLAY, &MUSICEDIT, &JINGLE}) {
        freeSoundObject(*s);
        *s = nullptr;
    }
    for (VorbisTrack& d : trackDecoders) closeVorbisTrack(&d);
    jingleSamples.clear();
    jingleSamples.shrink_to_fit();
    playingTrack = nullptr;
}

static int trackIndex(const SoundObject* track) { return track == MUSICEDIT ? 1 : 0; }

// Remembers where the track is and fades it out; it stops and rewinds itself at the end of the
// fade, and starts again from the remembered place.
static void stopTrack(SoundObject* track) {
    if (!track) return;
    uint32_t at = 0;
    if (track != JINGLE && track->buffers[0]->getCurrentPosition(&at) == kOk) musicResumeAt[trackIndex(track)] = at;
    track->buffers[0]->fadeOut(kFadeMs);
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
    if (wanted != playingTrack) {
        stopTrack(playingTrack);
        playingTrack = wanted;
        if (wanted) {
            // The track goes on where it was left, cutting short a fade out of its own that is
            // still going; a lost buffer is refilled as for any sound.
            wanted->buffers[0]->stop();
            wanted->buffers[0]->setCurrentPosition(musicResumeAt[trackIndex(wanted)]);
            decodeAhead();
            if (SoundBuffer* b = pickBuffer(wanted)) {
                b->play(0, 0, kPlayLooping);
                b->fadeIn(kFadeMs);
            }
            return;
        }
    }
    decodeAhead();
}

void playJingle() {
    if (classicMode || !musicOn) return;
    playSound(JINGLE, 0.0f);
}
