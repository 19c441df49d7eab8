// The display object: exclusive full-screen cooperation, display modes, surfaces, flip and restore.
#pragma once
#include <vector>

#include "platform/surface.h"

struct Window;

constexpr uint32_t kCoopExclusiveFullscreen = 0x11;

class Display {
public:
    Result setCooperativeLevel(Window* window, uint32_t flags);
    // Accepts 16 and 32 bits unless the host refuses the mode; other depths are unsupported.
    Result setDisplayMode(int width, int height, int bitsPerPixel);
    // The primary surface and its one back buffer, both of the display mode's size.
    Result createPrimarySurface(Surface** front);
    Result getAttachedSurface(Surface* front, Surface** back);
    // An off-screen surface in the display's pixel format.
    Result createSurface(int width, int height, Surface** out);
    void releaseSurface(Surface* surface);
    Result restoreAllSurfaces();
    // Shows the back buffer's picture: may answer kStillDrawing (retry) or kSurfaceLost.
    Result flip();

    int modeWidth() const { return modeWidth_; }
    int modeHeight() const { return modeHeight_; }
    int modeBits() const { return modeBits_; }
    Surface* front() const { return front_; }
    Surface* back() const { return back_; }
    // Every surface loses its memory, as when the user switches away from the program.
    void loseAllSurfaces();

    ~Display();

private:
    int modeWidth_ = 0, modeHeight_ = 0, modeBits_ = 16;
    Surface* front_ = nullptr;
    Surface* back_ = nullptr;
    std::vector<Surface*> surfaces_;
};

Result createDisplay(Display** out);
void releaseDisplayObject(Display* display);
