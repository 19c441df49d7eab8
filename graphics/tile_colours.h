// The mean colour of every tile picture and background pattern, for small pictures of a level.
#pragma once
#include "level/tile_codes.h"
#include "platform/surface.h"

// Measures TileSurface and backgroundSurface; call after every load of their bitmaps (start-up
// and the restore of lost surfaces). Until a measurement succeeds there are no colours.
void measureTileColours();
bool tileColoursMeasured();
// The mean colour of a cell holding code in a level whose background byte is backgroundByte, as
// the playfield shows it: the tile's yellow lets the background through, a background cell
// shows its own pattern, empty cells and codes without a picture show the level's pattern.
ColorRef cellMeanColour(TileCode code, int backgroundByte);
