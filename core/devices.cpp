// The platform objects the program owns.
#include "core/devices.h"

// Null until assigned, so code that may run earlier must test first.
Window* mainWindow = nullptr;
Display* displayObject = nullptr;
Surface* frontSurface = nullptr;
Surface* backBuffer = nullptr;
Surface* TileSurface = nullptr;
Surface* backgroundSurface = nullptr;
Surface* gameSurface1 = nullptr;
Surface* gameSurface2 = nullptr;
Surface* gameSurface3 = nullptr;
Surface* gameSurface4 = nullptr;
Surface* startCardSurface = nullptr;
InputSystem* inputSystem = nullptr;
InputDevice* mouseDevice = nullptr;
// While this is null, readUserKeys reports every key as up.
InputDevice* keyboardDevice = nullptr;
