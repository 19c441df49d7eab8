// The frame driver: one call of runFrame is one frame of the program.
#pragma once

void runFrame();
// One step of the level-start key sequence: release, press, release Space or a Shift key.
void startWaitKeys();
// Derives frameFactor from the last two tick readings and reads the clock.
void updateFrameTiming();
