// The frame driver: one call of runFrame is one frame of the program.
#pragma once

void runFrame();
// The same frame without its picture (nothing drawn or presented, no recovery file kept): the
// clear check runs play through it, thousands of frames a second.
void runFrameUnseen();
// One step of the level-start key sequence: release, press, release Space or a Shift key.
void startWaitKeys();
// Derives frameFactor from the last two tick readings and reads the clock.
void updateFrameTiming();
// From the editor into play at once, as a Tab press and release does at the end of a frame.
void startTestPlay();
