// The one interface that differs between a real run (SDL) and a test run (headless).
//
// The platform stand-ins (display, input, window, clock, sound device) call the current host;
// game code never calls it directly. A real host keeps no test state: the test hooks at the end
// have bodies that fail nothing and record nothing, and only the headless host overrides them.
#pragma once
#include <cstdint>
#include <string>

class Surface;
struct MouseState;

// Platform operations a test can make fail (see Host::faultHits).
enum class FaultOp {
    DisplayCreate,
    DisplayCooperativeLevel,
    CreatePrimarySurface,
    GetAttachedSurface,
    CreateSurface,
    InputCreate,
    CreateDevice,
    SetDataFormat,
    InputCooperativeLevel,
    SoundCreate,
    SoundCooperativeLevel,
    SoundRestore,
    Count
};

class Host {
public:
    virtual ~Host() = default;

    // The desktop size, read before any mode change.
    virtual void desktopSize(int* width, int* height) = 0;
    // Opens the program window; false (with the reason on stderr) when there is no display.
    virtual bool openWindow(const char* title) = 0;
    virtual void closeWindow() = 0;
    // Whether the display shows this mode (the headless host can be told to refuse modes).
    virtual bool acceptsMode(int width, int height, int bitsPerPixel) = 0;
    // Shows the picture (the back buffer, whole display mode) paced to the display's refresh as
    // a page flip is. The host must take the picture before it returns, or (a test host) before
    // the next frame draws or pictureReleased returns: the back buffer is drawn in place.
    virtual void present(const Surface& picture) = 0;
    // True when this flip must answer "still drawing" (never on a real display).
    virtual bool flipStillDrawing() { return false; }

    // Turns waiting window-system events into window messages and input state.
    virtual void pumpEvents() = 0;
    // The 256-byte key state in scan codes; false while the window lacks focus.
    virtual bool readKeyboard(uint8_t keys[256]) = 0;
    // Movement since the previous read and the buttons; false while the window lacks focus.
    virtual bool readMouse(MouseState* state) = 0;
    // Where the pointer is over the picture, in picture pixels (outside 0 .. width-1 or height-1
    // over the bars), for a cursor that stays with the pointer; false where the mouse gives
    // relative movement only, or while the window lacks focus.
    virtual bool readPointer(int* /*x*/, int* /*y*/) { return false; }

    // The system clipboard's text: set it, or read it; false where there is none or it fails.
    virtual bool setClipboardText(const char* /*text*/) { return false; }
    virtual bool clipboardText(std::string* /*text*/) { return false; }

    // Whether the window fills the screen now; false when the host cannot tell (headless).
    virtual bool fullScreen(bool* /*on*/) { return false; }

    virtual uint32_t ticks() = 0;
    virtual void messageBox(const char* caption, const char* text) = 0;

    // Opens the audio output: stereo signed 16-bit at *sampleRate frames a second, filled by
    // mixSoundOutput (platform/sound_device.h) from the host's audio thread. False: no device.
    virtual bool openAudio(int* sampleRate) = 0;
    virtual void closeAudio() = 0;
    // Guard the mixer's shared state against the audio thread.
    virtual void lockAudio() = 0;
    virtual void unlockAudio() = 0;

    // Test hooks. Called by each operation that a test can make fail: true when this call of op
    // must fail.
    virtual bool faultHits(FaultOp /*op*/) { return false; }
    // A labelled sound buffer started playing (name is its label, pan -10000 .. 10000, volume in
    // hundredths of a decibel, frequency in Hz). Called on the game thread, outside the audio lock.
    virtual void soundStarted(const char* /*name*/, int /*pan*/, int /*volume*/, int /*frequency*/) {}
    // The surface last given to present is about to be freed (the display or its primary
    // surface is released). A host that reads presented pictures later takes its copy now.
    virtual void pictureReleased(const Surface& /*picture*/) {}
};

Host& host();
void setHost(Host* host);
// The current host's faultHits; false while no host is set (a bare surface or decoder needs none).
bool faultHits(FaultOp op);
// The current host's pictureReleased; nothing while no host is set.
void pictureReleased(const Surface& picture);
