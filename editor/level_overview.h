// The whole level at once: the 792 x 600 playfield scaled into the screen while Space is held.
#pragma once

// True in the editor, with the menu and palette closed, while Space is held. Always false
// under --classic, where Space does nothing in the editor.
bool levelOverviewWanted();
// Replaces the back buffer with the whole playfield at 4/5 size, centred, the view's window and
// the paint cell marked.
void drawLevelOverview(int viewX, int viewY);
