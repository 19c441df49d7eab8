// The view: which 632 x 480 window of the playfield the screen shows, and its composition.
#pragma once
#include "level/grid.h"
#include "platform/screen.h"

// The screen's columns 0..631 show the playfield; the view's corner goes up to (160, 120).
constexpr int kViewWidth = 632, kViewHeight = kScreenHeight;
constexpr int kMaxViewX = kPlayfieldWidth - kViewWidth, kMaxViewY = kPlayfieldHeight - kViewHeight;

// Quadrant 1..4 (top-left, top-right, bottom-left, bottom-right) of a player position.
int quadrantOf(float x, float y);
// Puts the view at the corner of the player's (or cursor's) quadrant at once.
void snapView();
// Moves the view one step toward the corner of the player's quadrant (10 in the editor, 2 in
// play); stands still while an overlay (the menu or the palette) is shown. The editor's view
// follows no quadrant but under --classic: it moves in the editor's step (editor/editor_view.h).
void scrollView(bool overlayShown);
// Copies the visible 632 x 480 window of the four quadrant surfaces to the back buffer; with
// grid, the editor's grid goes over it (as part of the composition: rows kept from an earlier
// frame keep theirs).
void composeView(int viewX, int viewY, bool grid = false);
