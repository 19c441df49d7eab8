// PLACEHOLDER until the SDL host lands.
#include "platform/sdl_host.h"

Host* sdlHost() { return nullptr; }
