// The text grid of where the ball got to.
#include "solver/reach_map.h"

#include <algorithm>

#include "level/tile_codes.h"

// Cells are stored column by column but written row by row, so column 2, row 3 is read at 2 *
// kLevelRows + 3. With a proof, visited and broken are never read.
std::string reachMap(const int cells[kCellCount], const uint8_t* visited, const uint8_t* broken, const Reach* proof) {
    std::string text;
    for (int r = 0; r < kLevelRows; ++r) {
        for (int c = 0; c < kLevelColumns; ++c) {
            const int i = c * kLevelRows + r;
            const TileCode code = cells[i] & 0xFF;
            // Start cells of the ball, airships and crawlers are empty in play.
            const bool solid = isSolid(code) && !isPlayerStart(code) && !isSliderStart(code) && !isCrawlerStart(code);
            char mark = solid ? '#' : '.';
            // Tested before the ball's reach, so a broken block the ball later passed through
            // still shows as a block.
            if (isCountedBlock(code)) {
                if (proof) {
                    const bool never =
                        std::find(proof->neverBroken.begin(), proof->neverBroken.end(), i) != proof->neverBroken.end();
                    mark = never ? 'X' : '*';
                } else {
                    mark = broken[i] ? '*' : '?';
                }
            } else if (proof ? proof->ball[i] && !solid : visited[i]) {
                // A proof's ball includes solid cells cut at a corner; those stay "#", while solid
                // cells visited in play turn "o".
                mark = 'o';
            }
            text += mark;
        }
        text += '\n';
    }
    return text;
}
