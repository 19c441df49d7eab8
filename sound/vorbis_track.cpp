// Ogg Vorbis decoding through stb_vorbis (Debian's libstb).
#include "sound/vorbis_track.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

// The number after "NAME=" in the stream's comments, or 0.
static int commentNumber(stb_vorbis* decoder, const char* name) {
    // The returned struct only points at strings the decoder owns, so it must not be used after
    // the decoder is closed.
    const stb_vorbis_comment comments = stb_vorbis_get_comment(decoder);
    const size_t length = std::strlen(name);
    for (int i = 0; i < comments.comment_list_length; ++i) {
        const char* c = comments.comment_list[i];
        // The '=' check stops a longer name with the same beginning from matching. For "BARS=16",
        // length is 4, c[4] is '=' and atoi reads "16". The first match wins, and text that is not
        // a number gives 0.
        if (std::strncmp(c, name, length) == 0 && c[length] == '=') return std::atoi(c + length + 1);
    }
    return 0;
}

bool openVorbisTrack(const uint8_t* image, size_t size, VorbisTrack* track) {
    *track = {};
    // stb_vorbis takes the length as an int, so a size above 0x7FFFFFFF would not survive the cast
    // below.
    if (!image || size == 0 || size > 0x7FFFFFFF) return false;
    int error = 0;
    stb_vorbis* decoder = stb_vorbis_open_memory(image, int(size), &error, nullptr);
    if (!decoder) return false;
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    const unsigned int frames = stb_vorbis_stream_length_in_samples(decoder);
    // stb_vorbis reports a length of 0 when it cannot find one. The decoder is not in the track
    // yet, so it has to be closed here.
    if (info.channels < 1 || info.channels > 2 || frames == 0) {
        stb_vorbis_close(decoder);
        return false;
    }
    track->decoder = decoder;
    track->channels = info.channels;
    track->rate = int(info.sample_rate);
    track->frames = frames;
    track->bars = commentNumber(decoder, "BARS");
    track->barFrames = commentNumber(decoder, "BARFRAMES");
    return true;
}

void closeVorbisTrack(VorbisTrack* track) {
    if (track->decoder) stb_vorbis_close(track->decoder);
    *track = {};
}

uint32_t decodeVorbisFrames(VorbisTrack* track, int16_t* out, uint32_t frames) {
    if (!track->decoder || track->decoded >= track->frames) return 0;
    // The check above keeps this subtraction from wrapping. With 1000 frames, 900 decoded and 256
    // asked for, 100 remain.
    frames = std::min(frames, track->frames - track->decoded);
    // The last argument counts 16-bit values, but the result counts frames: 100 stereo frames are
    // passed as 200 and come back as at most 100.
    const int got =
        stb_vorbis_get_samples_short_interleaved(track->decoder, track->channels, out, int(frames) * track->channels);
    if (got <= 0) return 0;
    track->decoded += uint32_t(got);
    return uint32_t(got);
}

bool seekVorbisTrack(VorbisTrack* track, uint32_t frame) {
    // A failed seek leaves decoded as it was; frame == frames is refused because no frame starts
    // there.
    if (!track->decoder || frame >= track->frames) return false;
    if (!stb_vorbis_seek(track->decoder, frame)) return false;
    track->decoded = frame;
    return true;
}

void rewindVorbisTrack(VorbisTrack* track) {
    if (!track->decoder) return;
    stb_vorbis_seek_start(track->decoder);
    track->decoded = 0;
}

std::vector<int16_t> decodeVorbisImage(const uint8_t* image, size_t size, VorbisTrack* layout) {
    VorbisTrack track;
    if (!openVorbisTrack(image, size, &track)) return {};
    std::vector<int16_t> pcm(size_t(track.frames) * size_t(track.channels));
    uint32_t at = 0;
    // Each pass writes behind the frames already held, until a call gives 0 at the end or on a
    // decoding failure.
    while (uint32_t got =
               decodeVorbisFrames(&track, pcm.data() + size_t(at) * size_t(track.channels), track.frames - at))
        at += got;
    // Drops the zeroed tail when the stream gave fewer frames than its stated length.
    pcm.resize(size_t(at) * size_t(track.channels));
    // The caller gets the figures only: the decoder is closed next, so the copy must not keep its
    // pointer.
    if (layout) *layout = track, layout->decoder = nullptr;
    closeVorbisTrack(&track);
    return pcm;
}
