// Asks the X display what the end-to-end test cannot see with xdotool: whether the pointer is
// shown and whether a window holds it; moves the focus away and back.
// Usage: x11_probe pointer | unfocus | focus WINDOW
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: x11_probe pointer | unfocus | focus WINDOW\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x11_probe: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    if (!std::strcmp(argv[1], "pointer")) {
        // Shown: the cursor image at the pointer has a visible pixel. Held: another grab fails.
        bool shown = false;
        if (XFixesCursorImage* c = XFixesGetCursorImage(d)) {
            for (int i = 0; i < c->width * c->height && !shown; ++i) shown = (c->pixels[i] >> 24 & 0xFF) != 0;
            XFree(c);
        }
        const int grab = XGrabPointer(d, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (grab == GrabSuccess) XUngrabPointer(d, CurrentTime);
        std::printf("%s %s\n", shown ? "shown" : "hidden", grab == AlreadyGrabbed ? "held" : "free");
    } else if (!std::strcmp(argv[1], "unfocus")) {
        XSetInputFocus(d, root, RevertToPointerRoot, CurrentTime);
    } else if (!std::strcmp(argv[1], "focus") && argc > 2) {
        XSetInputFocus(d, Window(std::strtoul(argv[2], nullptr, 0)), RevertToPointerRoot, CurrentTime);
    } else {
        std::fprintf(stderr, "x11_probe: unknown command %s\n", argv[1]);
        return 2;
    }
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
