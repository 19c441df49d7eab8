// The editor's tile palette overlay.
#pragma once

void drawPalette();
