// The editor's grid: the cells' lines, faint, over the composed view (not under --classic).
#pragma once

// Lightens the pixels of the cells' lines on the back buffer's rows [y0, y1) of the view at
// (viewX, viewY), in the view's columns 0..631. composeView draws it with the rows it composes.
void drawGridRows(int viewX, int viewY, int y0, int y1);
