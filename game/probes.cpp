// Reading and breaking the cells around a walker or crawler.
#include "game/probes.h"

#include "game/block_hits.h"
#include "level/grid.h"

int probeAt(float x, float y, ProbeOffset at) { return cellAt(int(x + float(at.dx)), int(y + float(at.dy))); }

void hitAtOffset(float x, float y, ProbeOffset at) {
    hitBlock(int(x + float(at.dx)), int(y + float(at.dy)), kPanByPosition);
}
