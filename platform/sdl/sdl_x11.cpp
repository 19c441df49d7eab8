// X11 specifics of the SDL host: direct-rendering check and our own handlers for a lost display.
#include "platform/sdl/sdl_x11.h"

#include <SDL2/SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

DirectRendering displayDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return DirectRendering::Unknown;
    int opcode, event, error;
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

// NOTE: Xlib calls these from inside any X call; they must not return into the program (an
// I/O error handler that returns makes Xlib exit with its own lines), and must not call X.
int onDisplayLost(Display*) {
    std::fputs("vorbelline: the display went away (the X server closed the connection)\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

int onDisplayError(Display*, XErrorEvent* e) {
    // BadWindow or BadDrawable: another client destroyed our window.
    const char* what = e->error_code == BadWindow || e->error_code == BadDrawable
                           ? "the program's window was destroyed"
                           : "the display refused a request";
    std::fprintf(stderr, "vorbelline: %s (X error %d, request %d)\n", what, int(e->error_code),
                 int(e->request_code));
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace
#endif

void endOnDisplayLoss() {
#if defined(SDL_VIDEO_DRIVER_X11)
    XSetIOErrorHandler(onDisplayLost);
    XSetErrorHandler(onDisplayError);
#endif
}
