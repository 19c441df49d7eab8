// The wave image reader: chunk order, padding, short and broken chunks, truncated images.
#include <gtest/gtest.h>

#include <cstring>

#include "sound/wave_parse.h"
#include "sound_wave_fixture.h"

using namespace wavefixture;

namespace {

const Bytes kFmt = pcmFormat(1, 11025, 8);
const Bytes kData = {1, 2, 3, 4, 5};  // odd: padded in the image

struct ParseRow {
    const char* what;
    Bytes image;
    bool ok;
};

std::vector<ParseRow> parseRows() {
    const Chunk fmt{"fmt ", kFmt}, data{"data", kData};
    const Chunk list{"LIST", {'I', 'N', 'F'}};  // odd length, padded
    Bytes shortFmt = kFmt;
    shortFmt.resize(13);
    Bytes minimalFmt = kFmt;
    minimalFmt.resize(14);
    Bytes notWave = riffImage({fmt, data});
    notWave[8] = 'X';
    Bytes notRiff = riffImage({fmt, data});
    notRiff[0] = 'X';
    Bytes dataPastEnd = riffImage({fmt, data});
    dataPastEnd[dataPastEnd.size() - 6 - 4] = 7;  // data length 7, body 5 + pad 1 present
    Bytes headerCut = riffImage({fmt, {"LIST", {}}});
    headerCut.resize(headerCut.size() - 4);
    return {
        {"fmt then data", riffImage({fmt, data}), true},
        {"data then fmt", riffImage({data, fmt}), true},
        {"odd LIST between", riffImage({fmt, list, data}), true},
        {"odd LIST before both", riffImage({list, fmt, data}), true},
        {"LIST and cue after data", riffImage({fmt, data, list, {"cue ", {0, 0, 0, 0}}}), true},
        {"second short fmt skipped", riffImage({fmt, {"fmt ", {1}}, data}), true},
        {"fmt of 14 bytes", riffImage({{"fmt ", minimalFmt}, data}), true},
        {"fmt of 13 bytes", riffImage({{"fmt ", shortFmt}, data}), false},
        {"no data", riffImage({fmt, list}), false},
        {"no fmt", riffImage({data}), false},
        {"not WAVE", notWave, false},
        {"not RIFF", notRiff, false},
        {"data length past the image", dataPastEnd, false},
        {"chunk header cut by the end", headerCut, false},
        {"data past the RIFF size", riffImage({fmt, data}, 4 + 8 + 16 + 8 + 2), false},
        {"RIFF size beyond the image", riffImage({fmt, data}, 0x7FFFFFFF), true},
        {"RIFF size too small for any chunk", riffImage({fmt, data}, 4), false},
        {"empty", {}, false},
    };
}

TEST(WaveParse, ChunkWalk) {
    for (const ParseRow& row : parseRows()) {
        WaveImage w;
        const bool ok = parseWave(row.image.data(), row.image.size(), &w);
        EXPECT_EQ(ok, row.ok) << row.what;
        if (!ok) {
            EXPECT_EQ(w.format, nullptr) << row.what;
            EXPECT_EQ(w.sampleData, nullptr) << row.what;
            continue;
        }
        ASSERT_GE(w.formatSize, 14u) << row.what;
        EXPECT_EQ(0, std::memcmp(w.format, kFmt.data(), 14)) << row.what;
        ASSERT_EQ(w.sampleSize, kData.size()) << row.what;
        EXPECT_EQ(Bytes(w.sampleData, w.sampleData + w.sampleSize), kData) << row.what;
    }
}

// Every prefix of an image is read inside its own bytes, and succeeds exactly when the data
// chunk (the later of the two) is whole; the trailing chunk after it does not matter.
TEST(WaveParse, TruncatedImages) {
    const Bytes full = riffImage({{"fmt ", kFmt}, {"LIST", {9, 9, 9, 9}}, {"data", kData}, {"DISP", {1, 2}}});
    const size_t dataEnd = 12 + (8 + 16) + (8 + 4) + (8 + kData.size());
    for (size_t n = 0; n <= full.size(); ++n) {
        const Bytes prefix(full.begin(), full.begin() + long(n));  // exact size, for the sanitizers
        WaveImage w;
        EXPECT_EQ(parseWave(prefix.data(), prefix.size(), &w), n >= dataEnd) << n << " bytes";
    }
}

}  // namespace
