// PLACEHOLDER until the sprite renderer lands.
#include "graphics/sprites.h"

void drawSprites(int, int, GameObject*) {}
