// In a browser there is no X display: the SDL host's X11 asks all answer "not here", so it
// presents through SDL's own paths.
#include "platform/sdl/sdl_x11.h"
#include "platform/sdl/sdl_x11_bands.h"

DirectRendering displayDirectRendering(SDL_Window*) { return DirectRendering::Unknown; }
void endOnDisplayLoss(void (*)()) {}
bool readWindowPixels(SDL_Window*, int, int, std::vector<uint32_t>*) { return false; }
bool markFullScreenBeforeShown(SDL_Window*) { return false; }
void endMarkedFullScreen(SDL_Window*) {}

X11Bands* openX11Bands(SDL_Window*) { return nullptr; }
void closeX11Bands(X11Bands*) {}
uint32_t bandsPixelFormat(const X11Bands*) { return 0; }
bool prepareBands(X11Bands*, int, int) { return false; }
uint8_t* bandPixels(X11Bands*) { return nullptr; }
int bandPitch(const X11Bands*) { return 0; }
int bandRows(const X11Bands*) { return 0; }
void useAllBandRows(X11Bands*) {}
void sendBand(X11Bands*, int, int, int, int, int, int) {}
void blackenWindowRect(X11Bands*, int, int, int, int) {}
void finishBands(X11Bands*) {}
