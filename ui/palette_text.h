// The palette's two lines: the page's key and name with the other pages' keys, and the tile's name.
#pragma once

// After the palette entries while the palette is shown. Nothing under --classic.
void drawPaletteText();
