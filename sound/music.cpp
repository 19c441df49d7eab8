// The music tracks and the jingle: buffers in the mixer's music group, one track looping at a
// time. A track is Ogg Vorbis streamed through a ring buffer of a few seconds: each frame decodes
// what the cursor reaches next, round the track's end without a seam, so no track is ever held
// decoded. A wave resource of the same name plays as it is. The jingle is decoded whole.
#include "sound/music.h"

#include <algorithm>
#include <cstring>

#include "core/classic.h"
#include "platform/little_endian.h"
#include "platform/resources.h"
#include "platform/sound_device.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"
#include "sound/vorbis_track.h"
#include "sound/wave_parse.h"

SoundObject *MUSICPLAY, *MUSICEDIT, *JINGLE;

static SoundObject* playingTrack = nullptr;         // the track looping now
static constexpr uint32_t kFadeMs = 40;             // tracks come and go this softly, with no click
static int appliedEffects = -1, appliedMusic = -1;  // the steps the mixer has

// A streamed track: its decoder, open for the run, and the ring frame the next decoded frame
// goes to (the decoder's next frame is the track's frame there).
struct TrackStream {
    VorbisTrack decoder;
    uint32_t writeAt = 0;
};
static TrackStream trackStreams[2];  // play's and the editor's

static constexpr const char* kTrackNames[2] = {"MUSICPLAY", "MUSICEDIT"};
// The ring: 2 s at 32 kHz, kept filled to within a margin of the cursor. A track starts with
// half a second decoded; each frame then decodes at most a quarter of a second more.
static constexpr uint32_t kRingFrames = 1u << 16;
static constexpr uint32_t kRingMargin = 4096;
static constexpr uint32_t kStartMs = 500;
static constexpr uint32_t kFrameDecodeLimit = 8192;
static constexpr uint32_t kDecodeChunkFrames = 4096;

int volumeStepAttenuation(int step) {
    if (step <= 0) return kVolumeSilent;
    if (step >= kVolumeSteps) return kVolumeFull;
    return -300 * (kVolumeSteps - step);
}

static void putLe(uint8_t* p, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

// A silent buffer of 16-bit frames in the music group.
static SoundBuffer* makePcmBuffer(int channels, int rate, uint32_t frames, const char* name) {
    uint8_t format[16] = {};
    const uint32_t block = 2 * uint32_t(channels);
    putLe(format, 1, 2);  // PCM
    putLe(format + 2, uint32_t(channels), 2);
    putLe(format + 4, uint32_t(rate), 4);
    putLe(format + 8, uint32_t(rate) * block, 4);
    putLe(format + 12, block, 2);
    putLe(format + 14, 16, 2);
    const BufferDescription description = {kWaveBufferFlags, frames * block, format, sizeof format};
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

// A wave resource as it is, or an Ogg Vorbis one opened into its stream with a silent ring;
// null when neither is there or plays.
static SoundObject* makeTrack(int i) {
    const char* name = kTrackNames[i];
    if (findResource(name, "WAV")) return makeWaveMusic(name);
    const ResourceEntry* ogg = findResource(name, "OGG");
    VorbisTrack* decoder = &trackStreams[i].decoder;
    if (!ogg || !openVorbisTrack(ogg->data, ogg->size, decoder)) return nullptr;
    SoundBuffer* ring = makePcmBuffer(decoder->channels, decoder->rate, kRingFrames, name);
    if (!ring) {
        closeVorbisTrack(decoder);
        return nullptr;
    }
    return new SoundObject{nullptr, kRingFrames * 2 * uint32_t(decoder->channels), 1, 0, {ring}};
}

static int trackIndex(const SoundObject* track) { return track == MUSICEDIT ? 1 : 0; }

// Bytes a frame of a wave track (a stand-in for a streamed one).
static uint32_t waveBlock(int i) {
    WaveImage wave;
    if (!findWaveResource(kTrackNames[i], &wave) || wave.formatSize < 14) return 1;
    return std::max<uint32_t>(1, readLe16(wave.format + 12));
}

static uint32_t ringCursor(const SoundObject* track, const TrackStream& t) {
    uint32_t at = 0;
    track->buffers[0]->getCurrentPosition(&at);
    return at / (2 * uint32_t(t.decoder.channels)) % kRingFrames;
}

// Frames decoded and not played yet.
static uint32_t framesAhead(const SoundObject* track, const TrackStream& t) {
    return (t.writeAt + kRingFrames - ringCursor(track, t)) % kRingFrames;
}

uint32_t musicTrackFrame(const SoundObject* track) {
    if (!track || track == JINGLE) return 0;
    const int i = trackIndex(track);
    if (track->sampleData) {
        uint32_t at = 0;
        track->buffers[0]->getCurrentPosition(&at);
        return at / waveBlock(i);
    }
    const TrackStream& t = trackStreams[i];
    if (t.decoder.frames == 0) return 0;
    const uint64_t frames = t.decoder.frames, ahead = framesAhead(track, t) % frames;
    return uint32_t((t.decoder.decoded + frames - ahead) % frames);
}

// Decodes `frames` more frames of the track into its ring, going on from its start at its end.
static void streamInto(SoundBuffer* ring, TrackStream* t, uint32_t frames) {
    int16_t scratch[2 * kDecodeChunkFrames];
    const uint32_t block = 2 * uint32_t(t->decoder.channels);
    while (frames > 0) {
        if (t->decoder.decoded >= t->decoder.frames) rewindVorbisTrack(&t->decoder);
        const uint32_t piece = std::min({frames, kDecodeChunkFrames, kRingFrames - t->writeAt});
        const uint32_t got = decodeVorbisFrames(&t->decoder, scratch, piece);
        if (got == 0) {  // a stream shorter than it said: its end is where it stops
            if (t->decoder.decoded == 0) return;
            t->decoder.frames = t->decoder.decoded;
            continue;
        }
        void *region1 = nullptr, *region2 = nullptr;
        uint32_t bytes1 = 0, bytes2 = 0;
        if (ring->lock(t->writeAt * block, got * block, &region1, &bytes1, &region2, &bytes2, 0) == kOk) {
            std::memcpy(region1, scratch, std::min(bytes1, got * block));
            ring->unlock(region1, bytes1, region2, bytes2);
        }
        t->writeAt = (t->writeAt + got) % kRingFrames;
        frames -= got;
    }
}

// Once a frame: the playing track's ring is topped up.
static void streamAhead() {
    if (!playingTrack || playingTrack->sampleData) return;
    TrackStream* t = &trackStreams[trackIndex(playingTrack)];
    if (!t->decoder.decoder) return;
    const uint32_t ahead = framesAhead(playingTrack, *t), full = kRingFrames - kRingMargin;
    if (ahead < full) streamInto(playingTrack->buffers[0], t, std::min(full - ahead, kFrameDecodeLimit));
}

// Starts a track where it was left (a lost buffer restored first), fading in.
static void startTrack(SoundObject* track) {
    const int i = trackIndex(track);
    SoundBuffer* b = track->buffers[0];
    b->stop();                // cuts short a fade out of its own that is still going
    if (track->sampleData) {  // a wave: refilled as any sound when lost
        b = pickBuffer(track);
        if (b) b->setCurrentPosition(musicResumeAt[i] * waveBlock(i));
    } else {
        TrackStream* t = &trackStreams[i];
        uint32_t status = 0;
        if (b->getStatus(&status) == kOk && (status & kStatusLost) && b->restore() != kOk) return;
        if (!t->decoder.decoder) return;
        if (!seekVorbisTrack(&t->decoder, musicResumeAt[i])) rewindVorbisTrack(&t->decoder);
        b->setCurrentPosition(0);
        t->writeAt = 0;
        streamInto(b, t, uint32_t(t->decoder.rate) * kStartMs / 1000);
    }
    if (b) {
        b->play(0, 0, kPlayLooping);
        b->fadeIn(kFadeMs);
    }
}

// The jingle is short: decoded whole straight into its buffer (nothing plays from it meanwhile),
// at start and again when the buffer has lost its memory.
static bool decodeJingle(SoundBuffer* buffer, const ResourceEntry* ogg) {
    VorbisTrack t;
    if (!openVorbisTrack(ogg->data, ogg->size, &t)) return false;
    void *region1 = nullptr, *region2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    const uint32_t block = 2 * uint32_t(t.channels);
    bool ok = buffer->lock(0, t.frames * block, &region1, &bytes1, &region2, &bytes2, 0) == kOk;
    if (ok) {
        int16_t* out = static_cast<int16_t*>(region1);
        const uint32_t frames = std::min(t.frames, bytes1 / block);
        for (uint32_t at = 0; at < frames;) {
            const uint32_t got = decodeVorbisFrames(&t, out + size_t(at) * size_t(t.channels), frames - at);
            if (got == 0) break;
            at += got;
        }
        buffer->unlock(region1, bytes1, region2, bytes2);
    }
    closeVorbisTrack(&t);
    return ok;
}

static SoundObject* makeJingle() {
    if (findResource("JINGLE", "WAV")) return makeWaveMusic("JINGLE");
    const ResourceEntry* ogg = findResource("JINGLE", "OGG");
    VorbisTrack t;
    if (!ogg || !openVorbisTrack(ogg->data, ogg->size, &t)) return nullptr;
    SoundBuffer* buffer = makePcmBuffer(t.channels, t.rate, t.frames, "JINGLE");
    const uint32_t bytes = t.frames * 2 * uint32_t(t.channels);
    closeVorbisTrack(&t);
    if (!buffer) return nullptr;
    if (!decodeJingle(buffer, ogg)) {
        buffer->release();
        return nullptr;
    }
    return new SoundObject{nullptr, bytes, 1, 0, {buffer}};
}

void initMusic() {
    playingTrack = nullptr;
    appliedEffects = appliedMusic = -1;
    if (classicMode || !soundDevice) return;
    MUSICPLAY = makeTrack(0);
    MUSICEDIT = makeTrack(1);
    JINGLE = makeJingle();
}

void releaseMusic() {
    for (SoundObject** s : {&MUSICPLAY, &MUSICEDIT, &JINGLE}) {
        freeSoundObject(*s);
        *s = nullptr;
    }
    for (TrackStream& t : trackStreams) {
        closeVorbisTrack(&t.decoder);
        t.writeAt = 0;
    }
    playingTrack = nullptr;
}

// Remembers where the track is and fades it out; it stops and rewinds itself at the end of the
// fade, and starts again from the remembered place.
static void stopTrack(SoundObject* track) {
    if (!track) return;
    if (track != JINGLE) musicResumeAt[trackIndex(track)] = musicTrackFrame(track);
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
        if (wanted) startTrack(wanted);
        return;
    }
    // A playing track whose buffer lost its memory starts again from about where it was.
    uint32_t status = 0;
    if (playingTrack && playingTrack->buffers[0]->getStatus(&status) == kOk && (status & kStatusLost)) {
        musicResumeAt[trackIndex(playingTrack)] = musicTrackFrame(playingTrack);
        startTrack(playingTrack);
    }
    streamAhead();
}

void playJingle() {
    if (classicMode || !musicOn || !JINGLE) return;
    uint32_t status = 0;
    if (!JINGLE->sampleData && JINGLE->buffers[0]->getStatus(&status) == kOk && (status & kStatusLost)) {
        const ResourceEntry* ogg = findResource("JINGLE", "OGG");
        if (JINGLE->buffers[0]->restore() != kOk || !ogg || !decodeJingle(JINGLE->buffers[0], ogg)) return;
    }
    playSound(JINGLE, 0.0f);
}
