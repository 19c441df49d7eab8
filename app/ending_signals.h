// Signals that end the program: the unsaved level is written first, from the bytes kept ready.
#pragma once

// Installs the handlers (the real program, before the window system starts). INT and TERM ask
// for the ordinary shutdown after the write; HUP, QUIT, USR1, USR2, ALRM and PIPE, and as a last
// resort SEGV, BUS and ABRT, end the program by the same signal after it.
void keepWorkThroughSignals();
// An INT or TERM arrived: the message loop runs the shutdown.
bool endRequestedBySignal();
// The display connection or the window was lost: write the level and end with exit code 1.
[[noreturn]] void endOnLostDisplay();
