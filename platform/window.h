// The window, its message queue and procedure, message boxes, the tick count and debugger output.
#pragma once
#include <cstdint>

// Window messages the program sends, posts or handles.
enum : uint32_t {
    kMsgDestroy = 0x0002,
    kMsgActivate = 0x0006,
    kMsgClose = 0x0010,
    kMsgQuit = 0x0012,
    kMsgKeyDown = 0x0100,
};
constexpr uintptr_t kVirtualKeyF12 = 0x7B;

struct Window;
using WindowProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

struct WindowMessage {
    Window* window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

struct Window {
    WindowProc proc;
    bool destroyed;
};

// The screen size before any mode change.
int screenWidth();
int screenHeight();
// Opens the program's one full-screen window; null when there is no display.
Window* createWindow(const char* title, WindowProc proc, int width, int height);
void destroyWindow(Window* window);  // sends kMsgDestroy to the procedure
Window* programWindow();             // the open window, or null
void hideCursor();

bool peekMessage(WindowMessage* out);  // a message is waiting (not removed)
bool getMessage(WindowMessage* out);   // false for kMsgQuit
void dispatchMessage(const WindowMessage& message);
void postMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void postQuitMessage(int exitCode);
intptr_t defWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Forget every waiting message and window (a fresh run in the same process).
void resetWindowSystem();

// Shows a message with an OK button and waits for the user.
void messageBox(Window* window, const char* text, const char* caption);

uint32_t tickCount();  // milliseconds, wrapping at 2^32
// While on, tickCount stands still but for advanceFixedClock, 15 ms a call: a recorded way
// through a level plays exactly as it was found, whatever the display's pace.
void useFixedClock(bool on);
void advanceFixedClock();
void debugOutput(const char* text);  // stderr
