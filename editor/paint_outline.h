// The outline on the cell the left button would paint.
#pragma once

// The cell the left button paints with the cursor where it is (the cell under its middle).
int paintColumn();
int paintRow();
// A thin dark-and-light frame on that cell, in the editor with the palette and menu closed,
// after the sprites. Nothing under --classic.
void drawPaintOutline(int viewX, int viewY);
