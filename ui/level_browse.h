// Stepping a dialog's level number to the previous or next number that has a level file.
#pragma once

// The nearest number before (direction -1) or after (+1) from, over 0..999 and round again, whose
// "level_NNN.lvl" in the current folder is a whole, readable level file; from itself when no
// other number has one.
int steppedLevelNumber(int from, int direction);
