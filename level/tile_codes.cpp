// The tile code table: ranges of codes with their role and solidity.
#include "level/tile_codes.h"

namespace {

struct TileRange {
    int first, last;
    TileRole role;
    bool solid;
    bool coloured = false;  // the run's codes are the six colours in order
};

// Every code 0..255 falls in exactly one row.
constexpr TileRange kTileRanges[] = {
    {0, 12, TileRole::Wall, true},                 // ground, plant, stone, striped walls
    {13, 13, TileRole::HardBlock, true},           // wooden block
    {14, 14, TileRole::Skull, true},               // skull on brown
    {15, 20, TileRole::Skull, true, true},         // skulls on the six colours
    {21, 26, TileRole::CountedBlock, true, true},  // six fruits on their colours
    {27, 27, TileRole::CountedBlock, true},        // rainbow block
    {28, 33, TileRole::ColourSwitch, true, true},  // colour gems
    {34, 34, TileRole::Empty, false},
    {35, 40, TileRole::PlayerStart, true, true},  // coloured balls
    {41, 41, TileRole::PlayerSprite, true},       // ice ball
    {42, 42, TileRole::SliderStart, true},        // airship heading right
    {43, 43, TileRole::SpritePart, true},
    {44, 44, TileRole::SliderStart, true},  // airship heading left
    {45, 45, TileRole::SpritePart, true},
    {46, 50, TileRole::TeleportEntry, false},  // star patterns
    {51, 55, TileRole::TeleportExit, false},   // spirals
    {56, 56, TileRole::Bomb, true},
    {57, 57, TileRole::Ice, true},
    {58, 58, TileRole::WalkerDoor, false},  // brick archway
    {59, 59, TileRole::Whirlpool, true},
    {60, 64, TileRole::SpritePart, true},    // lower halves of the star patterns
    {65, 72, TileRole::Creature, true},      // walker frames (72 unused)
    {73, 77, TileRole::CrawlerStart, true},  // crawler frames that start crawlers
    {78, 80, TileRole::Creature, true},      // further crawler frames (80 unused)
    {81, 81, TileRole::ArrowUp, false},
    {82, 82, TileRole::ArrowDown, false},
    {83, 84, TileRole::Decoration, false},      // diamond pattern; 83 is an opened gate
    {85, 100, TileRole::BackgroundCell, true},  // 87..94 double as the spark's frames
    {101, 103, TileRole::Wall, true},           // pipes
    {104, 110, TileRole::Gate, true},           // numbered star badges
    {111, 121, TileRole::Unused, true},         // sinking ball, start banner
    {122, 125, TileRole::Wall, true},           // dark panel, striped tiles
    {126, 134, TileRole::Unused, true},         // logo
    {135, 139, TileRole::Wall, true},           // striped tiles, panel edges
    {140, 148, TileRole::Unused, true},         // logo
    {149, 193, TileRole::Wall, true},           // panel edges and corners, backdrop strips
    {194, 194, TileRole::Unused, true},         // plain white
    {195, 195, TileRole::Wall, true},           // panel corner
    {196, 255, TileRole::NoPicture, true},      // font strip, nothing above
};

struct TileTable {
    TileInfo info[256];
    constexpr TileTable() : info{} {
        for (const TileRange& r : kTileRanges)
            for (int c = r.first; c <= r.last; ++c)
                info[c] = TileInfo{r.role, r.solid, r.coloured ? c - r.first : -1, c - r.first};
    }
};

constexpr TileTable kTileTable;
constexpr TileInfo kOutsideTable{TileRole::NoPicture, true, -1, 0};

}  // namespace

const TileInfo& tileInfo(TileCode code) {
    if (code < 0 || code > 255) return kOutsideTable;
    return kTileTable.info[code];
}

bool isSolid(TileCode code) { return tileInfo(code).solid; }
