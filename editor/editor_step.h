// The editor's step: the cursor, painting, the palette, backgrounds and fill.
#pragma once

// Runs the editor's input for one frame; the frame driver calls it in the editor instead of
// the player's step, after the Esc check, while the menu is closed.
void editorStep();
