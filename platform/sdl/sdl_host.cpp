// The SDL host: a full-screen-desktop window showing the picture letterboxed, keyboard and mouse,
// window-system events as window messages, the clock, audio output, message boxes.
#include "platform/sdl/sdl_host.h"

#include <SDL2/SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/input.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/sdl/frame_pacing.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/sdl/sdl_x11_bands.h"
#include "platform/sound_device.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

constexpr int kAudioRate = 44100;
constexpr int kAudioFrames = 1024;
constexpr int kWheelNotch = 120;  // one wheel notch, as the mouse layer counts it
constexpr int kDefaultRefreshHz = 60;

// True when the comma-separated SDL_VIDEODRIVER list names this driver.
bool videoDriverRequested(const char* driver) {
    const char* list = std::getenv("SDL_VIDEODRIVER");
    if (!list || !driver) return false;
    const size_t n = std::strlen(driver);
    for (const char* p = list; *p;) {
        const char* end = std::strchr(p, ',');
        const size_t len = end ? size_t(end - p) : std::strlen(p);
        if (len == n && SDL_strncasecmp(p, driver, n) == 0) return true;
        if (!end) break;
        p = end + 1;
    }
    return false;
}

SdlHostOptions options;

// A reported refresh rate outside 20..500 Hz (0: unknown) is not believed; the default stays.
bool believableRefresh(int hz) { return hz >= 20 && hz <= 500; }

// ALSA prints its own lines on stderr when it finds no sound card, before SDL reports the failure
// (our one line). Its error handler is the library's own switch for that; SDL loads the same copy.
void quietAlsaHandler(const char*, int, const char*, int, const char*, ...) {}
void quietSoundLibrary() {
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quietAlsaHandler);
}

// Guards the mixer's state between the game thread and the audio thread. Our own lock rather
// than the device's, so that the game may start sounds while the device is still being opened.
std::mutex mixerLock;

void audioCallback(void*, Uint8* stream, int bytes) {
    std::lock_guard<std::mutex> hold(mixerLock);
    mixSoundOutput(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
}

// The audio device, opened on a thread of its own (opening can take a tenth of a second), so
// the first picture does not wait for it. 0 while not (or not yet) open.
SDL_AudioDeviceID openAudioDevice() {
    if (!options.browserPage) quietSoundLibrary();  // a page has no ALSA to quiet
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "vorbelline: no sound (%s)\n", SDL_GetError());
        return 0;
    }
    SDL_AudioSpec want, have;
    SDL_zero(want);
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kAudioFrames;
    want.callback = audioCallback;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts
    if (!device) {
        std::fprintf(stderr, "vorbelline: no sound device (%s)\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

// Writes one byte in every page of the window surface, so the first present does not stop for
// the system to map them; runs beside the rest of the start-up.
void touchPages(uint8_t* pixels, size_t bytes) {
    const size_t page = 4096;
    for (size_t at = 0; at < bytes; at += page) pixels[at] = 0;
}

class SdlHost : public Host {
public:
    void desktopSize(int* width, int* height) override;
    bool openWindow(const char* title) override;
    void closeWindow() override;
    bool acceptsMode(int, int, int bitsPerPixel) override { return bitsPerPixel == 16 || bitsPerPixel == 32; }
    void present(const Surface& picture) override;
    void pumpEvents() override;
    bool readKeyboard(uint8_t keys[256]) override;
    bool readMouse(MouseState* state) override;
    bool fullScreen(bool* on) override {
        if (!window_) return false;
        *on = fullScreen();
        return true;
    }
    uint32_t ticks() override { return SDL_GetTicks(); }
    void messageBox(const char* caption, const char* text) override;
    bool openAudio(int* sampleRate) override;
    void closeAudio() override;
    void lockAudio() override { mixerLock.lock(); }
    void unlockAudio() override { mixerLock.unlock(); }
    bool readPointer(int* x, int* y) override;
    bool setClipboardText(const char* text) override { return window_ && SDL_SetClipboardText(text) == 0; }
    bool clipboardText(std::string* text) override;

private:
    bool initVideo();
    void setIcon();
    void paceToRefresh();
    void takePointer();
    void setFullScreen(bool on);
    void windowedSize(int* w, int* h);
    bool createWindow(const char* title);
    bool fullScreen() const;
    bool pointerPlaced() const;
    void startAudioOpener();
    void finishPageTouch();
    void checkPresent(const Surface& picture, PresentKind kind);

    bool videoTried_ = false, videoReady_ = false;
    int desktopW_ = 640, desktopH_ = 480, refreshHz_ = kDefaultRefreshHz;
    SDL_Window* window_ = nullptr;
    SdlPresenter presenter_;
    bool visibleDisplay_ = false;  // message boxes can be shown
    bool focused_ = false;
    enum class Pointer { Free, Confined, Relative };
    Pointer pointer_ = Pointer::Free;          // how the window holds the pointer
    bool hiddenKeys_[SDL_NUM_SCANCODES] = {};  // keys of Alt+Enter, kept from the game until released
    // For quickKeys: a key tapped (let go within kQuickKeyMs of its press) while presents_ was
    // N - 1 shows down through the frame that ends in present N, until the first event pump after
    // it. So a tap between two frames is seen, and so is a chord's modifier let go a frame before
    // its key is seen.
    static constexpr uint32_t kQuickKeyMs = 100;
    uint32_t keyDownAt_[SDL_NUM_SCANCODES] = {};
    uint64_t keyShownUntil_[SDL_NUM_SCANCODES] = {};
    uint64_t presents_ = 0, presentsBeforePump_ = 0;
    int32_t mouseX_ = 0, mouseY_ = 0, wheel_ = 0;
    bool ownFullScreen_ = false;  // full screen by the state set before the window was shown, not SDL's
    bool pointerKnown_ = false;
    int pointerX_ = 0, pointerY_ = 0;  // in window coordinates
    // Where the last button went down, for the frame that sees the press: the motion that came
    // after it in the same batch of events is not where the user clicked.
    bool pressPending_ = false, pressShown_ = false;
    int pressX_ = 0, pressY_ = 0;
    uint32_t pressTicks_ = 0;
    uint8_t buttons_[4] = {};
    bool pressedSinceRead_[4] = {};  // for quickClicks, with the press's ticks
    uint32_t pressedAt_[4] = {};
    PaceState pace_;
    bool presented_ = false;  // the first picture has gone out
    bool audioWanted_ = false;
    std::thread audioOpener_, pageToucher_;
    std::atomic<SDL_AudioDeviceID> audio_{0};
    std::FILE* presentLog_ = nullptr;    // VORBELLINE_PRESENT_LOG: one line per present, for measuring
    std::FILE* presentCheck_ = nullptr;  // VORBELLINE_PRESENT_CHECK: each present read back and compared
    long presentsChecked_ = 0;
};

bool SdlHost::initVideo() {
    if (videoTried_) return videoReady_;
    videoTried_ = true;
    // NOTE: without a Wayland display SDL would still try Wayland, whose library prints its own
    // complaint; ask for X11 (or the console) directly then.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!options.browserPage && !std::getenv("SDL_VIDEODRIVER") && (!wayland || !*wayland))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    if (options.browserPage) SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");  // SDL never waits itself
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "vorbelline: no display to open a window on (DISPLAY is not set, or its X "
                     "server cannot be reached)\n");
        return false;
    }
    videoReady_ = true;
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        endOnDisplayLoss(options.onLostDisplay);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        desktopW_ = mode.w;
        desktopH_ = mode.h;
        if (believableRefresh(mode.refresh_rate)) refreshHz_ = mode.refresh_rate;
    }
    return true;
}

void SdlHost::desktopSize(int* width, int* height) {
    initVideo();
    *width = desktopW_;
    *height = desktopH_;
}

void SdlHost::setIcon() {
    const ResourceEntry* icon = findResource("101", "ICON");
    if (!icon) return;
    SDL_RWops* rw = SDL_RWFromConstMem(icon->data, int(icon->size));
    SDL_Surface* s = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!s) {
        std::fprintf(stderr, "vorbelline: icon not decoded (%s)\n", SDL_GetError());
        return;
    }
    SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 255, 255, 0));  // exact yellow is transparent
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

bool SdlHost::openWindow(const char* title) {
    if (!initVideo()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // NOTE: with no display SDL falls back to its invisible offscreen driver without failing.
    if (driver && std::strcmp(driver, "offscreen") == 0 && !videoDriverRequested("offscreen")) {
        std::fprintf(stderr,
                     "vorbelline: no display to open a window on (DISPLAY is not set, or its X "
                     "server cannot be reached)\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoReady_ = false;
        return false;
    }
    if (!createWindow(title)) {
        std::fprintf(stderr, "vorbelline: cannot open a window (%s)\n", SDL_GetError());
        return false;
    }
    // NOTE: with a logical size SDL would divide relative motion by the window's scale; the mouse
    // device reports the device's own movement, whatever the screen size.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    if (!openPresenter(&presenter_, window_, options.scaling)) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    setIcon();
    SDL_StopTextInput();  // key states only; no text events
    if (presenter_.path == PresentPath::WindowSurface && !options.browserPage) {
        if (SDL_Surface* s = SDL_GetWindowSurface(window_))
            pageToucher_ = std::thread(touchPages, static_cast<uint8_t*>(s->pixels), size_t(s->pitch) * s->h);
    }

    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 && believableRefresh(mode.refresh_rate))
        refreshHz_ = mode.refresh_rate;
    const bool windowless = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    visibleDisplay_ = !windowless;
    focused_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    pointer_ = Pointer::Free;
    takePointer();
    std::fill(std::begin(hiddenKeys_), std::end(hiddenKeys_), false);
    mouseX_ = mouseY_ = wheel_ = 0;
    pointerKnown_ = false;
    presented_ = false;
    std::memset(buttons_, 0, sizeof buttons_);
    startPacing(&pace_, 1000000000 / refreshHz_, presenter_.vsync);
    if (options.gamepads) openGamepads();  // none, or no controller support: the keys alone
    if (const char* path = std::getenv("VORBELLINE_PRESENT_LOG"); path && *path && !presentLog_) {
        presentLog_ = std::fopen(path, "w");
        if (!presentLog_) std::fprintf(stderr, "vorbelline: cannot write the present log %s\n", path);
        else std::fprintf(presentLog_, "# %s (%s)\n", presentPathName(presenter_), presenter_.reason);
    }
    if (const char* v = std::getenv("VORBELLINE_WHOLE_FRAMES"); v && *v == '1') presenter_.sendChangesOnly = false;
    if (const char* path = std::getenv("VORBELLINE_PRESENT_CHECK"); path && *path && !presentCheck_) {
        presentCheck_ = std::fopen(path, "w");
        if (!presentCheck_) std::fprintf(stderr, "vorbelline: cannot write the present check %s\n", path);
    }
    return true;
}

// Full screen: created at the desktop's size and place, borderless and hidden, with the
// full-screen state set before the window is first shown. SDL's own switch on a shown window
// waits up to a tenth of a second for the window manager to answer, for nothing when there is none.
bool SdlHost::createWindow(const char* title) {
    if (options.windowed) {
        int w, h;
        windowedSize(&w, &h);
        window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
        return window_ != nullptr;
    }
    window_ = SDL_CreateWindow(title, 0, 0, desktopW_, desktopH_, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (!window_) return false;
    ownFullScreen_ = markFullScreenBeforeShown(window_);
    if (!ownFullScreen_) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);  // off X11: SDL's own way
    SDL_ShowWindow(window_);
    return true;
}

bool SdlHost::fullScreen() const {
    return window_ && (ownFullScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

void SdlHost::finishPageTouch() {
    if (pageToucher_.joinable()) pageToucher_.join();
}

void SdlHost::startAudioOpener() {
    if (audioOpener_.joinable() || audio_) return;
    if (options.browserPage) {
        audio_ = openAudioDevice();
        return;
    }
    audioOpener_ = std::thread([this] {
        audio_ = openAudioDevice();
        SDL_TLSCleanup();  // SDL's per-thread data (its error text) for a thread SDL did not start
    });
}

// Reads the window back after a present and writes how many pixels differ from a whole-frame
// present of the same picture: one line "present-number kind differing-pixels band-rows", the
// last the shared-memory image's rows in use (0 on another path).
void SdlHost::checkPresent(const Surface& picture, PresentKind kind) {
    const char* kinds[] = {"nothing", "changes", "whole"};
    const long differing = presentedDifference(&presenter_, picture);
    std::fprintf(presentCheck_, "%ld %s %ld %d\n", ++presentsChecked_, kinds[int(kind)], differing,
                 presenter_.x11 ? bandRows(presenter_.x11) : 0);
    std::fflush(presentCheck_);
}

void SdlHost::closeWindow() {
    closeGamepads();
    finishPageTouch();
    if (presentLog_) std::fclose(presentLog_);
    presentLog_ = nullptr;
    if (presentCheck_) std::fclose(presentCheck_);
    presentCheck_ = nullptr;
    closePresenter(&presenter_);
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    visibleDisplay_ = false;
    focused_ = false;
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoReady_ = videoTried_ = false;
}

int64_t clockNs(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void SdlHost::present(const Surface& picture) {
    ++presents_;  // the frame that read a quick key press is over
    const int64_t start = clockNs(CLOCK_MONOTONIC);
    if (!presenter_.window) return;
    finishPageTouch();
    if (!presented_) {  // the sound device opens beside the first frame, never before it
        presented_ = true;
        if (audioWanted_) startAudioOpener();
    }
    const PresentKind kind = presentPicture(&presenter_, picture);
    if (presentCheck_) checkPresent(picture, kind);
    const int64_t shown = clockNs(CLOCK_MONOTONIC);
    const int64_t cpuBefore = presentLog_ ? clockNs(CLOCK_THREAD_CPUTIME_ID) : 0;
    paceToRefresh();
    if (presentLog_) {  // wall clock when shown, the present's own time, the wait and its CPU time
        const int64_t waited = clockNs(CLOCK_MONOTONIC) - shown;
        std::fprintf(presentLog_, "%lld %lld %lld %lld\n", (long long)(clockNs(CLOCK_REALTIME) - waited),
                     (long long)(shown - start), (long long)waited,
                     (long long)(clockNs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore));
    }
}

// Sleeps until the monotonic clock reads `until`: one absolute sleep, no spinning.
void sleepUntil(int64_t until) {
    timespec t{time_t(until / 1000000000), long(until % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {}
}

// A page flip waits for the display's refresh. Where vsync does not hold (Xvfb, the window
// surface, the dummy driver) presenting returns early: wait out the rest of the refresh
// interval, so frame-counted timers keep the display's pace.
void SdlHost::paceToRefresh() {
    if (options.browserPage) return;
    const int64_t now = clockNs(CLOCK_MONOTONIC);
    const int64_t until = paceAfterPresent(&pace_, now);
    if (until > now) sleepUntil(until);
}

// Whether the cursor is placed at the pointer: everywhere but full screen on a 640 x 480
// desktop when asked for relative movement there.
bool SdlHost::pointerPlaced() const {
    return !(options.relativeMouseAt640 && fullScreen() && desktopW_ == 640 && desktopH_ == 480);
}

// The window holds the pointer only while it has the focus and fills the screen (confined to it,
// or taken for relative movement); in a window or in the background the pointer is free, so the
// title bar works.
void SdlHost::takePointer() {
    const Pointer want = !(focused_ && fullScreen()) ? Pointer::Free
                         : pointerPlaced()           ? Pointer::Confined
                                                     : Pointer::Relative;
    if (want != pointer_) {
        SDL_SetRelativeMouseMode(want == Pointer::Relative ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window_, want == Pointer::Confined ? SDL_TRUE : SDL_FALSE);
        pointer_ = want;
    }
    SDL_ShowCursor(focused_ ? SDL_DISABLE : SDL_ENABLE);  // hidden only over the focused window
}

bool SdlHost::clipboardText(std::string* text) {
    if (!window_) return false;
    char* got = SDL_GetClipboardText();  // "" when empty or on failure; always freed
    if (!got) return false;
    *text = got;
    SDL_free(got);
    return true;
}

bool SdlHost::readPointer(int* x, int* y) {
    if (!window_ || !focused_ || !pointerKnown_ || !pointerPlaced()) return false;
    // The mouse read that saw a press gives the pointer where it went down, for a moment.
    constexpr uint32_t kPressShownMs = 100;
    const bool atPress = pressShown_ && SDL_GetTicks() - pressTicks_ < kPressShownMs;
    const int pointerX = atPress ? pressX_ : pointerX_, pointerY = atPress ? pressY_ : pointerY_;
    if (presenter_.path == PresentPath::Renderer) {  // SDL gives the renderer's logical (picture) pixels
        *x = pointerX;
        *y = pointerY;
        return true;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const int pw = presenter_.pictureW > 0 ? presenter_.pictureW : 640;
    const int ph = presenter_.pictureH > 0 ? presenter_.pictureH : 480;
    const PictureRect r = fitPicture(w, h, pw, ph, options.scaling == PictureScaling::Whole);
    if (r.w <= 0 || r.h <= 0) return false;
    // The picture pixel shown at the pointer, as the scaling picks it (rounded down, also left of
    // and above the picture).
    const auto along = [](int at, int start, int shown, int size) {
        const int64_t d = int64_t(at - start) * size;
        return int(d >= 0 ? d / shown : -((-d + shown - 1) / shown));
    };
    *x = along(pointerX, r.x, r.w, pw);
    *y = along(pointerY, r.y, r.h, ph);
    return true;
}

// Twice the picture where that fits on the desktop, else the picture's own size.
void SdlHost::windowedSize(int* w, int* h) {
    SDL_Rect usable{0, 0, desktopW_, desktopH_};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = usable.w >= 2 * kScreenWidth && usable.h >= 2 * kScreenHeight ? 2 : 1;
    *w = scale * kScreenWidth;
    *h = scale * kScreenHeight;
}

void SdlHost::setFullScreen(bool on) {
    finishPageTouch();  // the window surface is about to be replaced
    if (on) {
        // NOTE: without a window manager the X window keeps its size: make it the screen's first.
        SDL_SetWindowPosition(window_, 0, 0);
        SDL_SetWindowSize(window_, desktopW_, desktopH_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        int w, h;
        windowedSize(&w, &h);
        if (ownFullScreen_) {
            endMarkedFullScreen(window_);
            ownFullScreen_ = false;
            SDL_SetWindowBordered(window_, SDL_TRUE);
        } else {
            SDL_SetWindowFullscreen(window_, 0);
        }
        SDL_SetWindowResizable(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    presenterExposed(&presenter_);
    startPacing(&pace_, 1000000000 / refreshHz_, presenter_.vsync);
    takePointer();
}

void SdlHost::pumpEvents() {
    if (!videoReady_) return;
    presentsBeforePump_ = presents_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Window* w = programWindow();
        switch (e.type) {
        case SDL_QUIT:  // the window manager's close, or SIGTERM
            if (w) postMessage(w, kMsgClose, 0, 0);
            break;
        case SDL_KEYDOWN: {
            const SDL_Scancode sc = e.key.keysym.scancode;
            if (!e.key.repeat && sc < SDL_NUM_SCANCODES) keyDownAt_[sc] = SDL_GetTicks();
            if (sc == SDL_SCANCODE_F12 && w) postMessage(w, kMsgKeyDown, kVirtualKeyF12, 0);
            const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
            if (enter && (e.key.keysym.mod & KMOD_ALT) && window_) {
                // Alt+Enter: full screen or window. Its keys stay away from the game until released.
                hiddenKeys_[sc] = hiddenKeys_[SDL_SCANCODE_LALT] = hiddenKeys_[SDL_SCANCODE_RALT] = true;
                if (!e.key.repeat) setFullScreen(!fullScreen());
            }
            break;
        }
        case SDL_KEYUP: {
            const SDL_Scancode sc = e.key.keysym.scancode;
            if (options.quickKeys && sc < SDL_NUM_SCANCODES && SDL_GetTicks() - keyDownAt_[sc] < kQuickKeyMs)
                keyShownUntil_[sc] = presents_ + 1;
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_EXPOSED: presenterExposed(&presenter_); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:  // the window manager may have ended the full screen
                presenterExposed(&presenter_);
                startPacing(&pace_, 1000000000 / refreshHz_, presenter_.vsync);
                takePointer();
                break;
            case SDL_WINDOWEVENT_LEAVE: pointerKnown_ = false; break;  // known again from its next motion
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                if (!focused_) {
                    mouseX_ = mouseY_ = wheel_ = 0;
                    pressPending_ = pressShown_ = false;
                    std::memset(pressedSinceRead_, 0, sizeof pressedSinceRead_);
                }
                presenterExposed(&presenter_);
                takePointer();
                if (w) postMessage(w, kMsgActivate, focused_ ? 1 : 0, 0);
                break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:  // movement in the background is not the program's
            if (!focused_) break;
            mouseX_ = addSaturated(mouseX_, e.motion.xrel);
            mouseY_ = addSaturated(mouseY_, e.motion.yrel);
            pointerX_ = e.motion.x;
            pointerY_ = e.motion.y;
            pointerKnown_ = true;
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: handleGamepadEvent(e); break;
        case SDL_MOUSEWHEEL: {
            if (!focused_) break;
            const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            wheel_ = addSaturated(wheel_, int64_t(notches) * kWheelNotch);  // away from the user is positive
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int index = -1;
            switch (e.button.button) {
            case SDL_BUTTON_LEFT: index = 0; break;
            case SDL_BUTTON_RIGHT: index = 1; break;
            case SDL_BUTTON_MIDDLE: index = 2; break;
            case SDL_BUTTON_X1: index = 3; break;
            }
            if (index >= 0) buttons_[index] = e.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
            if (index >= 0 && e.type == SDL_MOUSEBUTTONDOWN && focused_) {
                pressedSinceRead_[index] = true;
                pressedAt_[index] = SDL_GetTicks();
                pressPending_ = true;
                pressX_ = e.button.x;
                pressY_ = e.button.y;
                pressTicks_ = SDL_GetTicks();
                if (!pointerKnown_) pointerX_ = pressX_, pointerY_ = pressY_, pointerKnown_ = true;
            }
            break;
        }
        default: break;
        }
    }
}

bool SdlHost::readKeyboard(uint8_t keys[256]) {
    if (!window_ || !focused_) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    Uint8 shown[SDL_NUM_SCANCODES] = {};
    count = std::min(count, int(SDL_NUM_SCANCODES));
    for (int i = 0; i < count; ++i) {
        if (hiddenKeys_[i] && !state[i]) hiddenKeys_[i] = false;
        shown[i] = hiddenKeys_[i] ? 0 : (state[i] || keyShownUntil_[i] > presentsBeforePump_);
    }
    mapSdlKeyboard(shown, count, keys);
    if (options.gamepads) addGamepadKeys(readGamepads(), keys);
    return true;
}

bool SdlHost::readMouse(MouseState* state) {
    if (!window_ || !focused_) return false;
    state->x = mouseX_;
    state->y = mouseY_;
    state->z = wheel_;
    std::memcpy(state->buttons, buttons_, sizeof buttons_);
    // A press since the last read shows, if it is recent: a click in play, where nothing reads the
    // mouse, is not a press for the editor's first read after Tab.
    constexpr uint32_t kQuickClickMs = 100;
    for (int i = 0; i < 4; ++i) {
        if (options.quickClicks && pressedSinceRead_[i] && SDL_GetTicks() - pressedAt_[i] < kQuickClickMs)
            state->buttons[i] = 0x80;
        pressedSinceRead_[i] = false;
    }
    mouseX_ = mouseY_ = wheel_ = 0;
    pressShown_ = pressPending_;
    pressPending_ = false;
    return true;
}

void SdlHost::messageBox(const char* caption, const char* text) {
    if (!visibleDisplay_) return;  // the window layer has written it to stderr
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, window_);
}

// The device opens on its own thread beside the first frame (see startAudioOpener); until it is
// open, and if it never opens, the mixer's output goes nowhere and the game runs silently.
bool SdlHost::openAudio(int* sampleRate) {
    closeAudio();
    audioWanted_ = true;
    *sampleRate = kAudioRate;
    if (presented_) startAudioOpener();
    return true;
}

void SdlHost::closeAudio() {
    audioWanted_ = false;
    if (audioOpener_.joinable()) audioOpener_.join();
    if (!audio_) return;
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void setSdlHostOptions(const SdlHostOptions& o) { options = o; }

Host* sdlHost() {
    static SdlHost* theHost = new SdlHost();  // lives for the whole run, like the window system
    return theHost;
}
