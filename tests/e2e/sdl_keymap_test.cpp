// The SDL host's key table: the scan codes the program reads, and the state it builds from SDL's.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/sdl/sdl_keymap.h"
#include "tools/replay/script.h"

namespace {

// SDL scancodes are the USB keyboard usage numbers; written out here, as the game code never
// includes SDL.
enum Usage : int {
    kA = 4,
    kM = 16,
    kQ = 20,
    kS = 22,
    kV = 25,
    kZ = 29,
    k1 = 30,
    k9 = 38,
    k0 = 39,
    kReturn = 40,
    kEscape = 41,
    kBackspace = 42,
    kTab = 43,
    kSpace = 44,
    kF1 = 58,
    kF4 = 61,
    kF5 = 62,
    kF8 = 65,
    kF10 = 67,
    kF11 = 68,
    kF12 = 69,
    kInsert = 73,
    kHome = 74,
    kPageUp = 75,
    kDelete = 76,
    kEnd = 77,
    kPageDown = 78,
    kRight = 79,
    kLeft = 80,
    kDown = 81,
    kUp = 82,
    kKpEnter = 88,
    kKp2 = 90,
    kKp4 = 92,
    kKp6 = 94,
    kKp7 = 95,
    kKp8 = 96,
    kKp0 = 98,
    kLCtrl = 224,
    kLShift = 225,
    kLAlt = 226,
    kRCtrl = 228,
    kRShift = 229,
    kRAlt = 230,
    kAudioPlay = 261,
    kUsageCount = 512,
};

struct Expected {
    int usage;
    int code;
};

// The keys the game and its menus read, with their scan codes, and neighbours whose codes are
// easy to confuse (set-1 numbering, extended keys + 0x80).
const Expected kExpected[] = {
    {kEscape, 0x01},   {k1, 0x02},      {k9, 0x0A},     {k0, 0x0B},      {kBackspace, 0x0E}, {kTab, 0x0F},
    {kReturn, 0x1C},   {kLShift, 0x2A}, {kV, 0x2F},     {kRShift, 0x36}, {kLAlt, 0x38},      {kSpace, 0x39},
    {kF1, 0x3B},       {kF4, 0x3E},     {kF5, 0x3F},    {kF8, 0x42},     {kF10, 0x44},       {kF11, 0x57},
    {kF12, 0x58},      {kKp8, 0x48},    {kKp4, 0x4B},   {kKp6, 0x4D},    {kKp2, 0x50},       {kKpEnter, 0x9C},
    {kUp, 0xC8},       {kLeft, 0xCB},   {kRight, 0xCD}, {kDown, 0xD0},   {kDelete, 0xD3},    {kA, 0x1E},
    {kS, 0x1F},        {kQ, 0x10},      {kZ, 0x2C},     {kM, 0x32},      {kLCtrl, 0x1D},     {kRCtrl, 0x9D},
    {kRAlt, 0xB8},     {kKp7, 0x47},    {kKp0, 0x52},   {kHome, 0xC7},   {kPageUp, 0xC9},    {kEnd, 0xCF},
    {kPageDown, 0xD1}, {kInsert, 0xD2},
};

TEST(SdlKeymap, KeysHaveTheirScanCodes) {
    for (const Expected& e : kExpected) EXPECT_EQ(scanCodeForSdl(e.usage), e.code) << "usage " << e.usage;
    EXPECT_EQ(scanCodeForSdl(0), 0);
    EXPECT_EQ(scanCodeForSdl(kAudioPlay), 0);
}

// Two SDL keys sharing a code would make one key read as another (Right Alt as Left Alt, say).
TEST(SdlKeymap, NoTwoKeysShareACode) {
    std::set<int> seen;
    int mapped = 0;
    for (int usage = 0; usage < kUsageCount; ++usage) {
        const int code = scanCodeForSdl(usage);
        if (!code) continue;
        ++mapped;
        EXPECT_TRUE(seen.insert(code).second) << "code " << code << " again for usage " << usage;
    }
    EXPECT_GE(mapped, 100);  // the whole main block, function keys, keypad and navigation keys
}

// A replay script can hold every key the real window can deliver, by a name that reads back as it.
TEST(SdlKeymap, ReplayToolNamesEveryKey) {
    for (int usage = 0; usage < kUsageCount; ++usage) {
        const int code = scanCodeForSdl(usage);
        if (!code) continue;
        const std::string name = keyNameOf(code);
        EXPECT_FALSE(name.empty()) << "no replay name for code " << code << " (usage " << usage << ")";
        EXPECT_EQ(keyScanCode(name), code) << name;
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) EXPECT_GT(keyScanCode(std::string(1, letter)), 0) << letter;
}

TEST(SdlKeymap, StateSetsBit7OfTheKeysDown) {
    std::vector<uint8_t> sdl(kUsageCount, 0);
    sdl[kLAlt] = 1;
    sdl[kF4] = 1;
    sdl[kAudioPlay] = 1;  // no code: ignored
    uint8_t keys[256];
    std::fill(keys, keys + 256, 0x55);  // every byte is written
    mapSdlKeyboard(sdl.data(), int(sdl.size()), keys);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(keys[i], i == 0x38 || i == 0x3E ? 0x80 : 0) << "byte " << i;
}

// SDL says how long its array is; keys beyond it are up and never read.
TEST(SdlKeymap, ShortStateArrayIsNotReadPastItsEnd) {
    std::vector<uint8_t> sdl(kF1, 1);  // ends before the function keys
    uint8_t keys[256];
    mapSdlKeyboard(sdl.data(), int(sdl.size()), keys);
    EXPECT_EQ(keys[0x1E], 0x80);  // A
    EXPECT_EQ(keys[0x3B], 0);     // F1
    EXPECT_EQ(keys[0xC8], 0);     // Up
}

}  // namespace
