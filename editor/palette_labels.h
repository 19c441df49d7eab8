// Our additions to the palette: its dark backing, the crossed-out empty entries, the hovered entry.
#pragma once

// Before the sprites while the palette is shown: the dark panel behind the entries and a
// crossed-out cell for every empty entry (they erase). Nothing under --classic.
void drawPaletteBacking();
// After the entries: the outline on the entry under the palette cursor. Nothing under --classic.
void drawPaletteHover();
// The entry 0..24 under the palette cursor, or -1 in the strips above and left of the entries.
int paletteEntryUnderCursor();
// The crossed-out cell that stands for the empty tile, with its top-left at screen (x, y).
void drawCrossedCell(int x, int y);
// With our additions the editor's cursor is that crossed-out cell while the empty tile (the
// eraser) is selected; under --classic it flickers through random tiles.
bool eraserCursorShown();
