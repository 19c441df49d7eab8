// Editor palette: arrives with the editor work.
#include "editor/palette.h"

void drawPalette() {}
