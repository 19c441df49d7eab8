// The program window and its message queue: posting, peeking, dispatching, default processing.
#include "platform/window.h"

#include <cstdio>
#include <deque>

#include "platform/host.h"

// Runs one program window over the host, with a first-in, first-out message queue between them.
// Messages are posted at the back, read from the front and dispatched to the window's procedure,
// and the host is pumped only when the queue is empty. The tick count comes from the host or from
// a fixed clock moved by hand.
static std::deque<WindowMessage> queue;
static Window theWindow;
static bool windowOpen = false;

int screenWidth() {
    int w = 0, h = 0;
    host().desktopSize(&w, &h);
    return w;
}

int screenHeight() {
    int w = 0, h = 0;
    host().desktopSize(&w, &h);
    return h;
}

Window* createWindow(const char* title, WindowProc proc, int, int) {
    if (windowOpen || !host().openWindow(title)) return nullptr;
    theWindow = Window{proc, false};
    windowOpen = true;
    return &theWindow;
}

void destroyWindow(Window* window) {
    if (!window || window->destroyed) return;
    // Set before the procedure runs, so a nested destroyWindow returns at once and dispatchMessage
    // drops messages still queued for this window.
    window->destroyed = true;
    window->proc(window, kMsgDestroy, 0, 0);
    host().closeWindow();
    windowOpen = false;
}

Window* programWindow() { return windowOpen ? &theWindow : nullptr; }

void hideCursor() {}  // the hosts never show a pointer over the window

bool peekMessage(WindowMessage* out) {
    if (queue.empty()) host().pumpEvents();
    if (queue.empty()) return false;
    *out = queue.front();
    return true;
}

bool getMessage(WindowMessage* out) {
    while (queue.empty()) host().pumpEvents();
    *out = queue.front();
    queue.pop_front();
    return out->message != kMsgQuit;
}

void dispatchMessage(const WindowMessage& m) {
    if (m.window && !m.window->destroyed) m.window->proc(m.window, m.message, m.wParam, m.lParam);
}

void postMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    queue.push_back(WindowMessage{window, message, wParam, lParam});
}

// Queued behind the messages already waiting, so those are handled before getMessage returns
// false.
void postQuitMessage(int exitCode) { queue.push_back(WindowMessage{nullptr, kMsgQuit, uintptr_t(exitCode), 0}); }

intptr_t defWindowProc(Window* window, uint32_t message, uintptr_t, intptr_t) {
    // Closing goes on to send kMsgDestroy to the window's own procedure; other messages are
    // ignored.
    if (message == kMsgClose) destroyWindow(window);
    return 0;
}

void resetWindowSystem() {
    queue.clear();
    windowOpen = false;
}

void messageBox(Window*, const char* text, const char* caption) {
    std::fprintf(stderr, "vorbelline: %s\n", text);  // the caption is the box's title
    host().messageBox(caption, text);
}

static bool clockFixed = false;
static uint32_t fixedTicks = 0;

uint32_t tickCount() { return clockFixed ? fixedTicks : host().ticks(); }

void useFixedClock(bool on) {
    // Starts from the host's current time so ticks do not jump; switching on again while already
    // on keeps the fixed time.
    if (on && !clockFixed) fixedTicks = host().ticks();
    clockFixed = on;
}

// Unsigned arithmetic wraps as the tick count does: 0xFFFFFFF8 becomes 7.
void advanceFixedClock() { fixedTicks += 15; }

void debugOutput(const char* text) { std::fputs(text, stderr); }
