// The bitmap font of the tile sheet: glyphs, menu items, numbers, printed lines, screen tiles.
#pragma once
#include "level/tile_codes.h"

// Every operation draws straight onto the back buffer in screen pixels; a failed copy is ignored.
// printLine writes at textCursorX, textCursorY (shared state).

void drawGlyph(char ch, int x, int y);
// A string from (x, y); with highlight every cell stands on the blue block, caps included.
void drawMenuItem(const char* text, int x, int y, bool highlight);
// value 0..999 as three digits with leading zeros; a highlight has a right cap only.
void drawNumber(int value, int x, int y, bool highlight);
// A string at the text cursor, which then moves to the next line; fromTop starts at (10, 20).
void printLine(const char* text, bool fromTop);
// One tile of the sheet at a screen position, clipped to the screen; 34 and 46..50 draw nothing.
void drawScreenTile(int x, int y, TileCode code);

// Where the character's 10 x 14 glyph cell lies in the tile sheet (false for a space); for m and
// w, *rightPart is the left of their right part's cell in the first row (its first 5 columns
// show), else -1.
bool glyphCell(char ch, int* left, int* top, int* rightPart);
// Pixels a string advances the pen: 10 a character, 15 for m and w.
int textWidth(const char* text);
// The glyph number of a character (0..48, and with our additions 49..59 for : + / ? ! ' " = < > _);
// space has none (-1); any other character is 0, the 'a'.
int glyphOf(char ch);
