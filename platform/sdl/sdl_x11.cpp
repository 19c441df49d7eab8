// X11 specifics of the SDL host: direct-rendering check, our own handlers for a lost display, the
// full-screen state before the window is shown, and reading the window back.
#include "platform/sdl/sdl_x11.h"

#include <SDL2/SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

// The SDL host's direct talk with X11, going through the Display that SDL opened. Each entry point
// first asks SDL for the native handles and gives up when the window is not an X11 one; without
// X11 in the SDL build, stubs give the same answers. The error handlers are process-wide and end
// the program, so any later X request can finish it. The full-screen calls work as a pair: one
// sets the state on a window not yet shown, the other asks the window manager to drop it.
DirectRendering displayDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version to know the layout of the struct it fills, so it must be set before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return DirectRendering::Unknown;
    int opcode, event, error;
    // One extension present is enough for Yes. This asks what the server offers, not whether a GPU
    // context can really be made.
    for (const char* name : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(info.info.x11.display, name, &opcode, &event, &error)) return DirectRendering::Yes;
    return DirectRendering::No;
#else
    (void)window;
    return DirectRendering::Unknown;
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Set by endOnDisplayLoss before the handlers are installed, so they find it ready; null means
// nothing to run.
void (*lastWords)() = nullptr;

[[noreturn]] void endForGood() {
    // _Exit need not flush stdio, so the line just printed is pushed out first.
    std::fflush(stderr);
    if (lastWords) lastWords();  // keeps the program's work; does not return
    // Skips atexit handlers and static destructors, which could call X again on the dead
    // connection or inside Xlib.
    std::_Exit(1);
}

// NOTE: Xlib calls these from inside any X call; they must not return into the program (an
// I/O error handler that returns makes Xlib exit with its own lines), and must not call X.
int onDisplayLost(Display*) {
    std::fputs("vorbelline: the display went away (the X server closed the connection)\n", stderr);
    endForGood();
}

int onDisplayError(Display*, XErrorEvent* e) {
    // BadWindow or BadDrawable: another client destroyed our window.
    const char* what = e->error_code == BadWindow || e->error_code == BadDrawable ? "the program's window was destroyed"
                                                                                  : "the display refused a request";
    // Only the codes are printed: turning them into text with XGetErrorText would mean using the
    // display from inside its own error handler.
    std::fprintf(stderr, "vorbelline: %s (X error %d, request %d)\n", what, int(e->error_code), int(e->request_code));
    endForGood();
}

}  // namespace
#endif

void endOnDisplayLoss(void (*beforeExit)()) {
#if defined(SDL_VIDEO_DRIVER_X11)
    lastWords = beforeExit;
    // Both handlers belong to the whole process, not to one display. The band image swaps the
    // second one out for a moment while it tries to attach its memory, then puts it back.
    XSetIOErrorHandler(onDisplayLost);
    XSetErrorHandler(onDisplayError);
#else
    (void)beforeExit;
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
// Writes the two handles only on success; callers leave theirs uninitialised and must test the
// result first.
bool x11Window(SDL_Window* window, Display** display, ::Window* xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}
}  // namespace
#endif

bool readWindowPixels(SDL_Window* window, int width, int height, std::vector<uint32_t>* out) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display;
    ::Window xwindow;
    if (!x11Window(window, &display, &xwindow)) return false;
    XImage* image = XGetImage(display, xwindow, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return false;
    // The copy below takes four bytes a pixel, so an image of any other size is refused and `out`
    // is left as it was.
    const bool ok = image->bits_per_pixel == 32;
    if (ok) {
        out->resize(size_t(width) * height);
        // Row by row, because the server's rows may be padded: the source steps by bytes_per_line,
        // the target by exactly width pixels.
        for (int y = 0; y < height; ++y)
            std::memcpy(&(*out)[size_t(y) * width], image->data + size_t(y) * image->bytes_per_line, size_t(width) * 4);
    }
    XDestroyImage(image);
    return ok;
#else
    (void)window, (void)width, (void)height, (void)out;
    return false;
#endif
}

bool markFullScreenBeforeShown(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display;
    ::Window xwindow;
    if (!x11Window(window, &display, &xwindow)) return false;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    // Append keeps states already on the window. Format 32 means an array of longs to Xlib, which
    // is why an Atom can be passed as it is.
    XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(&full),
                    1);
    // Xlib only queues requests; the flush sends the property off without waiting for a reply.
    XFlush(display);
    return true;
#else
    (void)window;
    return false;
#endif
}

void endMarkedFullScreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display;
    ::Window xwindow;
    if (!x11Window(window, &display, &xwindow)) return;
    // Zeroed, so data.l[2] stays 0: there is no second state to change.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xwindow;
    e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 0;  // remove
    e.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    e.xclient.data.l[3] = 1;  // a normal application
    // Sent to the root window with the substructure masks, where the window manager listens. Once
    // a window is shown the manager looks after its state, so it is asked rather than the property
    // being edited.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    XFlush(display);
#else
    (void)window;
#endif
}
