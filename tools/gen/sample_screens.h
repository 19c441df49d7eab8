// Mock 640 x 480 game screens built from the resources, for judging the art in context.
#pragma once
#include "image.h"

// A play screen on background pattern `pattern`: many tiles, sprites, the start banner and the menu panel.
Image sample_play_screen(const Image& tiles, const Image& back, int pattern);

// The instructions page: tile 122 everywhere and the page's text.
Image sample_instructions(const Image& tiles);
