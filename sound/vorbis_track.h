// Ogg Vorbis tracks: a compressed built-in image decoded into 16-bit PCM a piece at a time, from
// any frame on, so that a long track is streamed rather than held decoded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct stb_vorbis;

struct VorbisTrack {
    stb_vorbis* decoder = nullptr;  // reads the image, which must outlive the track
    int channels = 0;
    int rate = 0;
    uint32_t frames = 0;   // the whole track's length
    uint32_t decoded = 0;  // the next frame the decoder gives
    int bars = 0;          // the stream's BARS and BARFRAMES comments (0 when absent): its bar layout
    int barFrames = 0;
};

// Reads the stream's headers and length. False for an image that is not Ogg Vorbis, has more
// than two channels, or no length.
bool openVorbisTrack(const uint8_t* image, size_t size, VorbisTrack* track);
void closeVorbisTrack(VorbisTrack* track);
// Decodes up to `frames` more frames into out (interleaved, channels a frame); the count
// decoded, 0 at the end.
uint32_t decodeVorbisFrames(VorbisTrack* track, int16_t* out, uint32_t frames);
// The decoder goes on from that frame (0 .. frames - 1) exactly; false when the stream cannot seek.
bool seekVorbisTrack(VorbisTrack* track, uint32_t frame);
// The decoder starts again from the first frame.
void rewindVorbisTrack(VorbisTrack* track);
// The whole track decoded at once (interleaved); empty when the image does not open.
std::vector<int16_t> decodeVorbisImage(const uint8_t* image, size_t size, VorbisTrack* layout);
