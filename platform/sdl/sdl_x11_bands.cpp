// The band image: one MIT-SHM XImage as wide as the picture on the window, put into the window
// piece by piece. XShmPutImage is taken in by the server in place, so after a round trip
// (finishBands) the image is free to be written again. The segment is made as high as the picture
// where memory allows, but only its first rows are touched until they are all taken into use: a
// page of shared memory is ours only once written.
#include "platform/sdl/sdl_x11_bands.h"

#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

struct X11Bands {
    Display* display = nullptr;
    ::Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    uint32_t format = SDL_PIXELFORMAT_UNKNOWN;
    XImage* image = nullptr;  // image->height: the rows made
    int rowsInUse = 0;
    XShmSegmentInfo shm{};
    bool queued = false;  // puts sent since the last round trip
};

namespace {

// About this many bytes of image in use at first, never fewer rows than kMinRows; at most
// kMaxBandBytes made.
constexpr size_t kBandBytes = 768 * 1024, kMaxBandBytes = 6 * 1024 * 1024;
constexpr int kMinRows = 32;

// NOTE: a display that cannot reach our memory (a remote one) refuses the attach with an error;
// Xlib reports it to the one process-wide handler, so a trap stands in while we ask.
bool attachRefused = false;
int trapAttachError(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

void dropImage(X11Bands* b) {
    if (!b->image) return;
    XShmDetach(b->display, &b->shm);
    XSync(b->display, False);
    shmdt(b->shm.shmaddr);
    b->image->data = nullptr;  // the segment is not Xlib's to free
    XDestroyImage(b->image);
    b->image = nullptr;
    b->shm = {};
    b->rowsInUse = 0;
    b->queued = false;
}

// A new image of `width` pixels and up to `height` rows as memory allows, the first ones (about
// kBandBytes) in use; false (and no image) on failure.
bool makeImage(X11Bands* b, int width, int height) {
    XImage* image =
        XShmCreateImage(b->display, b->visual, unsigned(b->depth), ZPixmap, nullptr, &b->shm, unsigned(width), 1);
    if (!image) return false;
    const size_t pitch = size_t(image->bytes_per_line);
    const int first = std::max(kMinRows, int(kBandBytes / pitch));
    const int rows = std::max(first, std::min(height, int(kMaxBandBytes / pitch)));
    image->height = rows;
    const size_t bytes = size_t(image->bytes_per_line) * rows;
    b->shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (b->shm.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    void* at = shmat(b->shm.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(b->shm.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        return false;
    }
    b->shm.shmaddr = image->data = static_cast<char*>(at);
    b->shm.readOnly = True;
    XSync(b->display, False);
    attachRefused = false;
    XErrorHandler previous = XSetErrorHandler(trapAttachError);
    const bool attached = XShmAttach(b->display, &b->shm);
    XSync(b->display, False);
    XSetErrorHandler(previous);
    shmctl(b->shm.shmid, IPC_RMID, nullptr);  // gone once both sides let go of it
    if (!attached || attachRefused) {
        shmdt(at);
        image->data = nullptr;
        XDestroyImage(image);
        b->shm = {};
        return false;
    }
    b->rowsInUse = std::min(first, rows);
    std::memset(at, 0, pitch * size_t(b->rowsInUse));  // the pages are ours now, not at the first present
    b->image = image;
    return true;
}

}  // namespace

X11Bands* openX11Bands(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return nullptr;
    Display* display = info.info.x11.display;
    if (!XShmQueryExtension(display)) return nullptr;
    XWindowAttributes attributes;
    // NOTE: SDL takes a DirectColor visual where there is one, with colour maps that pass the
    // values through unchanged: its pixels are written as a TrueColor visual's.
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) || !attributes.visual ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
        return nullptr;
    auto* b = new X11Bands;
    b->display = display;
    b->window = info.info.x11.window;
    b->visual = attributes.visual;
    b->depth = attributes.depth;
    if (!makeImage(b, 16, 1)) {  // tells whether the display takes our memory and at what depth
        delete b;
        return nullptr;
    }
    const int bits = b->image->bits_per_pixel;
    const bool hostOrder = (b->image->byte_order == LSBFirst) == (SDL_BYTEORDER == SDL_LIL_ENDIAN);
    b->format = SDL_MasksToPixelFormatEnum(bits, uint32_t(b->visual->red_mask), uint32_t(b->visual->green_mask),
                                           uint32_t(b->visual->blue_mask), 0);
    dropImage(b);
    if ((bits != 16 && bits != 32) || !hostOrder || b->format == SDL_PIXELFORMAT_UNKNOWN) {
        delete b;
        return nullptr;
    }
    XGCValues values{};
    values.graphics_exposures = False;
    b->gc = XCreateGC(display, b->window, GCGraphicsExposures, &values);
    return b;
}

void closeX11Bands(X11Bands* b) {
    if (!b) return;
    dropImage(b);
    if (b->gc) XFreeGC(b->display, b->gc);
    delete b;
}

uint32_t bandsPixelFormat(const X11Bands* b) { return b->format; }

bool prepareBands(X11Bands* b, int width, int height) {
    // NOTE: a taller window keeps an image that is already as high as memory allows.
    if (b->image && b->image->width >= width &&
        (b->image->height >= height || size_t(b->image->bytes_per_line) * (b->image->height + 1) > kMaxBandBytes))
        return true;
    finishBands(b);
    dropImage(b);
    return makeImage(b, width, height);
}

uint8_t* bandPixels(X11Bands* b) { return reinterpret_cast<uint8_t*>(b->image->data); }
int bandPitch(const X11Bands* b) { return b->image->bytes_per_line; }
int bandRows(const X11Bands* b) { return b->rowsInUse; }

void useAllBandRows(X11Bands* b) {
    if (b->rowsInUse >= b->image->height) return;
    const size_t pitch = size_t(b->image->bytes_per_line);
    std::memset(bandPixels(b) + pitch * size_t(b->rowsInUse), 0, pitch * size_t(b->image->height - b->rowsInUse));
    b->rowsInUse = b->image->height;
}

void sendBand(X11Bands* b, int srcX, int srcY, int dstX, int dstY, int w, int h) {
    if (w <= 0 || h <= 0) return;
    XShmPutImage(b->display, b->window, b->gc, b->image, srcX, srcY, dstX, dstY, unsigned(w), unsigned(h), False);
    b->queued = true;
}

void blackenWindowRect(X11Bands* b, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    XSetForeground(b->display, b->gc, 0);  // black in a TrueColor visual and SDL's DirectColor maps
    XFillRectangle(b->display, b->window, b->gc, x, y, unsigned(w), unsigned(h));
    b->queued = true;
}

void finishBands(X11Bands* b) {
    if (!b->queued) return;
    XSync(b->display, False);
    b->queued = false;
}

#else  // no X11 in this SDL: the window surface serves

X11Bands* openX11Bands(SDL_Window*) { return nullptr; }
void closeX11Bands(X11Bands*) {}
uint32_t bandsPixelFormat(const X11Bands*) { return SDL_PIXELFORMAT_UNKNOWN; }
bool prepareBands(X11Bands*, int, int) { return false; }
uint8_t* bandPixels(X11Bands*) { return nullptr; }
int bandPitch(const X11Bands*) { return 0; }
int bandRows(const X11Bands*) { return 0; }
void useAllBandRows(X11Bands*) {}
void sendBand(X11Bands*, int, int, int, int, int, int) {}
void blackenWindowRect(X11Bands*, int, int, int, int) {}
void finishBands(X11Bands*) {}

#endif
