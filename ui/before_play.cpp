// The notice when test play starts a level without a ball start or without a counted block.
#include "ui/before_play.h"

#include "core/classic.h"
#include "level/grid.h"
#include "ui/notice.h"

void noticeBeforePlay() {
    if (classicMode) return;
    bool start = false, counted = false;
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r) {
            const TileCode code = levelCell(c, r) & 0xFF;
            start = start || isPlayerStart(code);
            counted = counted || isCountedBlock(code);
        }
    if (!start && !counted) showNotice("no ball start (top-left), no fruit (never ends)");
    else if (!start) showNotice("no ball start: the ball starts at the top-left");
    else if (!counted) showNotice("no fruit: the level never ends");
}
