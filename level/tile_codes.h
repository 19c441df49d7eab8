// Tile codes: what each code shows and does, as one table.
#pragma once
#include "core/level_records.h"  // TileCode

// What a code is to the game (the picture is the tile sheet's; see docs/art.md).
enum class TileRole {
    Wall,            // solid, only bounces
    HardBlock,       // 13: solid, broken by the player in wild mode and by walkers
    Skull,           // 14: deadly to every colour; 15..20: to its colour
    CountedBlock,    // 21..26 (broken by its colour), 27 (by any): complete the level
    ColourSwitch,    // 28..33: gives the player its colour
    Empty,           // 34
    PlayerStart,     // 35..40
    PlayerSprite,    // 41: the iced ball
    SliderStart,     // 42, 44
    SpritePart,      // 43, 45, 60..64: parts of larger pictures, no role as a cell
    TeleportEntry,   // 46..50
    TeleportExit,    // 51..55
    Bomb,            // 56
    Ice,             // 57
    WalkerDoor,      // 58
    Whirlpool,       // 59
    Creature,        // 65..72, 78..80: animation frames
    CrawlerStart,    // 73..77
    ArrowUp,         // 81
    ArrowDown,       // 82
    Decoration,      // 83, 84: not solid
    BackgroundCell,  // 85..100: shows a background pattern
    Gate,            // 104..110
    Unused,          // pictures the game does not use as cells
    NoPicture,       // 196..255
};

struct TileInfo {
    TileRole role;
    bool solid;
    int colour;  // 0..5 (orange, green, cyan, red, magenta, blue) for a coloured code, else -1
    int index;   // the code's place in its run: entrance or exit number, crawler heading, ...
};

// Single codes and the first codes of runs the game refers to by name.
constexpr TileCode kBorderCode = 0;  // grassy ground; the grid's border holds it
constexpr TileCode kAnyColourSkullCode = 14;
constexpr TileCode kFirstColourSkullCode = 15;  // + colour
constexpr TileCode kFirstFruitBlockCode = 21;   // + colour
constexpr TileCode kRainbowBlockCode = 27;
constexpr TileCode kEmptyCode = 34;
constexpr TileCode kFirstPlayerStartCode = 35;  // + colour; also the ball's sprite
constexpr TileCode kIcedBallCode = 41;
constexpr TileCode kSliderRightCode = 42, kSliderLeftCode = 44;
constexpr TileCode kWhirlpoolCode = 59;
constexpr TileCode kFirstWalkerFrameCode = 65;
constexpr TileCode kFirstCrawlerCode = 73;  // + heading 0..4 as a start; frames run to 79
constexpr TileCode kOpenedGateCode = 83;
constexpr TileCode kFirstGateCode = 104;       // 104..110
constexpr TileCode kFirstBackgroundCode = 85;  // + pattern 0..15
constexpr TileCode kFirstSparkFrameCode = 87;  // 87..94
constexpr TileCode kFirstBannerCode = 117;     // 117..121: the start-wait banner
constexpr TileCode kPanelCode = 122;           // the dark panel
constexpr TileCode kLastEditorCode = 210;      // the editor's codes are 0..210
constexpr int kColourCount = 6, kTeleportCount = 5, kBackgroundCount = 16;

// The row of the table for a code; codes outside 0..255 are unused solid walls.
const TileInfo& tileInfo(TileCode code);
inline TileRole tileRole(TileCode code) { return tileInfo(code).role; }
inline int tileColour(TileCode code) { return tileInfo(code).colour; }
inline int tileIndex(TileCode code) { return tileInfo(code).index; }
bool isSolid(TileCode code);

// The background pattern 0..15 a level's background byte shows: the byte read signed and reduced
// by 16, as set-up reduces it; a negative result has no pattern and shows pattern 0.
inline int shownBackgroundPattern(int backgroundByte) {
    const int reduced = int(static_cast<signed char>(backgroundByte & 0xFF)) % kBackgroundCount;
    return reduced < 0 ? 0 : reduced;
}

inline bool isPlayerStart(TileCode code) { return tileRole(code) == TileRole::PlayerStart; }
inline bool isCountedBlock(TileCode code) { return tileRole(code) == TileRole::CountedBlock; }
inline bool isColourSwitch(TileCode code) { return tileRole(code) == TileRole::ColourSwitch; }
inline bool isSkull(TileCode code) { return tileRole(code) == TileRole::Skull; }
inline bool isGate(TileCode code) { return tileRole(code) == TileRole::Gate; }
inline bool isSliderStart(TileCode code) { return tileRole(code) == TileRole::SliderStart; }
inline bool isTeleportEntry(TileCode code) { return tileRole(code) == TileRole::TeleportEntry; }
inline bool isTeleportExit(TileCode code) { return tileRole(code) == TileRole::TeleportExit; }
inline bool isCrawlerStart(TileCode code) { return tileRole(code) == TileRole::CrawlerStart; }
inline bool isBackgroundCell(TileCode code) { return tileRole(code) == TileRole::BackgroundCell; }
