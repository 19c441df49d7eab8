// The platform objects the program owns, and the keyboard read every screen uses.
#include "app/devices.h"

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
InputSystem* inputSystem = nullptr;
InputDevice* mouseDevice = nullptr;
InputDevice* keyboardDevice = nullptr;

void readKeys(uint8_t keys[256]) {
    if (!keyboardDevice || keyboardDevice->getDeviceState(256, keys) != kOk)
        for (int i = 0; i < 256; ++i) keys[i] = 0;
}
