// The picture sent to an X11 window through one shared-memory image, a band of rows at a time.
// SDL's window surface is a copy of the whole window (8 MiB at 1920 x 1080, 32 MiB at 3840 x 2160);
// the band image uses about 768 KiB of its rows until a busy picture asks for them all (at most
// 6 MiB: the whole picture at 1920 x 1080), so one round trip takes in a present.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

struct X11Bands;

// The band sender for the window: null off X11, without the shared-memory extension, on a display
// that cannot attach our memory (a remote one), or at a depth other than 16 or 32 bits a pixel.
X11Bands* openX11Bands(SDL_Window* window);
void closeX11Bands(X11Bands* b);
// The window's pixel format (an SDL_PIXELFORMAT_ value), as the band's pixels are written.
uint32_t bandsPixelFormat(const X11Bands* b);
// Makes the band image at least `width` pixels wide and, memory allowing, `height` rows high (one
// picture on the window); false when it cannot be made. A new image has only its first part in
// use (about 768 KiB, never fewer than 32 rows).
bool prepareBands(X11Bands* b, int width, int height);
uint8_t* bandPixels(X11Bands* b);
int bandPitch(const X11Bands* b);
// The rows in use.
int bandRows(const X11Bands* b);
// Takes every row of the image into use; its memory is touched now, not during a present.
void useAllBandRows(X11Bands* b);
// Puts rows [srcY, srcY + h) and columns [srcX, srcX + w) of the band image at (dstX, dstY) in the
// window. The image must not be written again until finishBands.
void sendBand(X11Bands* b, int srcX, int srcY, int dstX, int dstY, int w, int h);
// Paints a rectangle of the window black (the letterbox bars).
void blackenWindowRect(X11Bands* b, int x, int y, int w, int h);
// Waits until the display has taken in everything sent: the band image may be written again.
void finishBands(X11Bands* b);
