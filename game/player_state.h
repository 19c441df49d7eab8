// The player's control state, kept in globals; level set-up resets part of it.
#pragma once

extern float playerVX;     // horizontal velocity, -3..3
extern float playerDirY;   // -1 up, +1 down
extern int verticalSpeed;  // 1, or 2 while Space or a Shift key is held
extern float steerLock;    // 0: the user can steer
extern int iced;           // touched ice, until the next bounce
extern int wildMode;       // touched a bomb, until a bounce ends it
extern int playerColor;    // 0..5; 6 while iced
extern int baseColor;      // the colour every bounce restores
extern int idleFrames;     // frames in a row without a steering key

void resetPlayerState();  // the values at program start
