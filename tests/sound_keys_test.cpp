// The sound keys: M switches the music, minus and plus (main and keypad) step both volumes within
// 0 .. 10; each acts once per press and shows a notice.
#include <gtest/gtest.h>

#include <vector>

#include "additions_fixture.h"
#include "app/sound_keys.h"
#include "core/shared_state.h"

namespace {

constexpr uint8_t kM = 0x32, kMinus = 0x0C, kEquals = 0x0D, kKpMinus = 0x4A, kKpPlus = 0x4E;

// Presses and releases one key over two frames.
void tap(uint8_t key) {
    uint8_t keys[256] = {};
    keys[key] = 0x80;
    soundKeys(keys);
    keys[key] = 0;
    soundKeys(keys);
}

TEST(SoundKeys, EachPressStepsOnceWithinTheRange) {
    AdditionsOn on;
    resetSharedState();
    struct Row {
        uint8_t key;
        int effects, music;  // after the press
    } rows[] = {
        {kMinus, 9, 9}, {kKpMinus, 8, 8}, {kEquals, 9, 9}, {kKpPlus, 10, 10}, {kKpPlus, 10, 10},  // the top holds
    };
    for (const Row& row : rows) {
        noticeMs = 0;
        tap(row.key);
        EXPECT_EQ(effectsVolume, row.effects) << int(row.key);
        EXPECT_EQ(musicVolume, row.music) << int(row.key);
        EXPECT_GT(noticeMs, 0) << "a notice shows the volume";
    }
    // Held down, a key acts once; minus and plus together cancel out.
    uint8_t keys[256] = {};
    keys[kMinus] = 0x80;
    for (int frame = 0; frame < 30; ++frame) soundKeys(keys);
    EXPECT_EQ(effectsVolume, 9);
    keys[kMinus] = 0;
    soundKeys(keys);
    keys[kMinus] = keys[kEquals] = 0x80;
    soundKeys(keys);
    EXPECT_EQ(effectsVolume, 9);
    keys[kMinus] = keys[kEquals] = 0;
    soundKeys(keys);
    for (int i = 0; i < 12; ++i) tap(kMinus);
    EXPECT_EQ(effectsVolume, 0) << "the bottom holds";
    EXPECT_EQ(musicVolume, 0);

    // The two volumes apart (from a file written by hand) each keep their own step.
    effectsVolume = 6;
    musicVolume = 3;
    tap(kEquals);
    EXPECT_EQ(effectsVolume, 7);
    EXPECT_EQ(musicVolume, 4);

    tap(kM);
    EXPECT_EQ(musicOn, 0);
    tap(kM);
    EXPECT_EQ(musicOn, 1);
    resetSharedState();
}

TEST(SoundKeys, ClassicHasNone) {
    resetSharedState();
    for (uint8_t key : {kM, kMinus, kKpPlus}) tap(key);
    EXPECT_EQ(musicOn, 1);
    EXPECT_EQ(effectsVolume, 10);
    EXPECT_EQ(noticeMs, 0);
}

}  // namespace
