// Tile codes: what each code shows and does, as one table.
#pragma once

using TileCode = int;

// What a code is to the game (the picture is the tile sheet's; see docs/art.md).
enum class TileRole {
    Wall,           // solid, only bounces
    HardBlock,      // 13: solid, broken by the player in wild mode and by walkers
    Skull,          // 14..20: deadly
    CountedBlock,   // 21..27: must be broken to complete the level
    ColourSwitch,   // 28..33: gives the player its colour
    Empty,          // 34
    PlayerStart,    // 35..40
    PlayerSprite,   // 41: the iced ball
    SliderStart,    // 42, 44
    SpritePart,     // 43, 45, 60..64: parts of larger pictures, no role as a cell
    TeleportEntry,  // 46..50
    TeleportExit,   // 51..55
    Bomb,           // 56
    Ice,            // 57
    WalkerDoor,     // 58
    Whirlpool,      // 59
    Creature,       // 65..72, 78..80: animation frames
    CrawlerStart,   // 73..77
    ArrowUp,        // 81
    ArrowDown,      // 82
    Decoration,     // 83, 84: not solid
    BackgroundCell, // 85..100: shows a background pattern
    Gate,           // 104..110
    Unused,         // pictures the game does not use as cells
    NoPicture,      // 196..255
};

struct TileInfo {
    TileRole role;
    bool solid;
};

// The row of the table for a code; codes outside 0..255 are unused solid walls.
const TileInfo& tileInfo(TileCode code);
bool isSolid(TileCode code);
