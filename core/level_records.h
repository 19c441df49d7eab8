// The level's records that the state list holds: the grid as played, the level as stored, a
// snapshot of the level for the undo history. The functions on them live in level/.
#pragma once

using TileCode = int;

constexpr int kTileWidth = 33, kTileHeight = 30;
constexpr int kLevelColumns = 24, kLevelRows = 20;
constexpr int kPlayfieldWidth = kLevelColumns * kTileWidth, kPlayfieldHeight = kLevelRows * kTileHeight;  // 792 x 600
constexpr int kGridBorder = 1;  // grid cell (c + 1, r + 1) is playfield cell (c, r)
constexpr int kGridColumns = kLevelColumns + 2 * kGridBorder, kGridRows = kLevelRows + 2 * kGridBorder;
constexpr int kUndoSteps = 128;  // undo steps kept; older ones are forgotten

// 26 x 22 codes, column by column (index = column * 22 + row); the border holds 0.
struct TileGrid {
    TileCode cells[kGridColumns * kGridRows];
};

// 24 x 20 entries, column by column (index = column * 20 + row); the low 8 bits are the code.
struct LevelBuffer {
    int cells[kLevelColumns * kLevelRows];
};

// The level file's bytes: 480 cells row by row, then the background byte.
struct LevelFileBytes {
    unsigned char bytes[kLevelColumns * kLevelRows + 1];
};

struct LevelSnapshot {
    LevelBuffer buffer;
    int backgroundIndex;
};

// A stack in a ring: pushing onto a full stack forgets its oldest entry.
struct SnapshotStack {
    LevelSnapshot entries[kUndoSteps];
    int top;    // index after the newest entry
    int count;  // entries kept
};
