// The picture's road to the screen: an accelerated renderer where a GPU serves it, otherwise our
// own conversion and scaling (sharp, nearest-neighbour or whole multiples), on X11 through a
// small shared-memory band image, elsewhere straight into the window surface.
#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "platform/sdl/picture_changes.h"
#include "platform/sdl/picture_scale.h"

class Surface;
struct X11Bands;

enum class PresentPath { Unset, Renderer, X11Bands, WindowSurface };
// What a present sent to the display.
enum class PresentKind { Nothing, Changes, Whole };

struct SdlPresenter {
    SDL_Window* window = nullptr;
    PresentPath path = PresentPath::Unset;
    PictureScaling scaling = PictureScaling::Sharp;
    const char* reason = "";  // why this path
    // Renderer path.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
    bool vsync = false;                // the renderer was asked to wait for the vertical blank
    SDL_Texture* prescaled = nullptr;  // sharp scaling: the picture at a whole multiple, drawn bilinear
    int prescaledW = 0, prescaledH = 0;
    // Band path.
    X11Bands* x11 = nullptr;
    SDL_PixelFormat* x11Format = nullptr;  // the window's pixel format, for the table
    std::vector<int> bandFreeRow;          // for each target column, its first band-image row not written yet
    int bandTrips = 0;                     // round trips of the present under way
    int busyPresents = 0;                  // presents of changes in a row that took more than one
    // Band and window-surface paths.
    SDL_Surface* surface = nullptr;  // the surface the bars were painted on (window-surface path)
    int surfaceW = 0, surfaceH = 0, pictureW = 0, pictureH = 0;  // the window's size and the picture's
    bool repaintAll = true;    // bars and picture must be written again (new surface, exposed)
    uint32_t tableFormat = 0;  // the pixel format the table was built for
    std::vector<uint32_t> table;
    PictureScaler scaler;
    bool sendChangesOnly = true;        // false: every present sends the whole picture
    PictureMemory sent;                 // the picture as last sent, to find what changed
    const Surface* sentFrom = nullptr;  // the surface it was sent from, and that surface's write
    uint64_t sentStamp = 0;             // stamp then: rows stamped later may differ from it
    std::vector<uint8_t> rowsWritten;
    std::vector<PictureBand> bands;
    std::vector<SDL_Rect> rects;
    std::vector<uint32_t> rgbOf565;  // renderer path: 5-6-5 pixel to XRGB8888
};

// Picks the path for the window: our own when the renderer would be software (SDL's software
// renderer, OpenGL on a software rasteriser, no direct rendering on the display). False with
// the reason on stderr when neither works.
bool openPresenter(SdlPresenter* p, SDL_Window* window, PictureScaling scaling);
void closePresenter(SdlPresenter* p);
PresentKind presentPicture(SdlPresenter* p, const Surface& picture);
// Pixels of the window, read back from the display, that differ from what a whole-frame present
// of the picture shows (bars included); -1 where the window cannot be read back.
long presentedDifference(SdlPresenter* p, const Surface& picture);
// The window's contents were lost or its size changed: everything is written at the next present.
void presenterExposed(SdlPresenter* p);
const char* presentPathName(const SdlPresenter& p);
