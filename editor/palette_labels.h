// Our additions to the palette: its dark backing, the crossed-out empty entries, the hovered entry.
#pragma once

// Before the sprites while the palette is shown: the dark panel behind the entries and a
// crossed-out cell for every empty entry (they erase). Nothing under --classic.
void drawPaletteBacking();
// After the entries: the outline on the entry under the palette cursor. Nothing under --classic.
void drawPaletteHover();
// The entry 0..24 under the palette cursor, or -1 in the strips above and left of the entries.
int paletteEntryUnderCursor();
