// The SDL host: the real window, input, clock and audio. Only the game's entry point uses it.
#pragma once
#include "platform/host.h"

Host* sdlHost();
