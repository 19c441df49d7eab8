// The platform objects the program owns: window, display and its surfaces, input devices.
#pragma once
#include "platform/display.h"
#include "platform/input.h"
#include "platform/window.h"

extern Window* mainWindow;
extern Display* displayObject;
extern Surface* frontSurface;
extern Surface* backBuffer;
extern Surface* TileSurface;
extern Surface* backgroundSurface;
extern Surface* gameSurface1;
extern Surface* gameSurface2;
extern Surface* gameSurface3;
extern Surface* gameSurface4;
extern Surface* startCardSurface;  // the first start card, drawn once (ui/start_card.cpp)
extern InputSystem* inputSystem;
extern InputDevice* mouseDevice;
extern InputDevice* keyboardDevice;
