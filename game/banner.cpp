// Start banner: arrives with the banner work.
#include "game/banner.h"

void drawStartBanner(int, int) {}
