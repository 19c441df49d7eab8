// What the editor calls each tile: a name and its role in play, one short line for the palette.
#pragma once
#include <string>

#include "level/tile_codes.h"

// "orange fruit: the orange ball breaks it", "gate: opens when touched from the side", ...
// Every code has a line; codes with no role in a level say so.
std::string tileName(TileCode code);
