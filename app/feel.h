// The feel of play, beyond the classic picture: a death flashes the ball white for three frames
// and shakes the view for a quarter second, its edges held; a completion shows "level complete"
// during its pause.
// Off under --classic.
#pragma once

// Once a frame after the simulation: notices a death or a completion that began.
void updateFeel();
// After the sprites, before the overlays: the flash, the shake and the banner on the back buffer.
void drawFeel(int viewX, int viewY);
