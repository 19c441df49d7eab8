// The headless host: scripted keys and mouse, a clock that moves only when told, a record of
// presented frames and played sounds, and switches that provoke failures. Used by tests,
// benchmarks and replays.
#pragma once
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/surface.h"

// One start of a labelled sound buffer.
struct PlayedSound {
    std::string name;  // the label of the buffer (the sound's resource name)
    int pan;           // -10000 .. 10000
    int volume;        // hundredths of a decibel, 0 = full
    int frequency;     // playback rate in Hz
    int frame = 0;     // the replay tool's frame that started it (from 1); 0 elsewhere
};

class HeadlessHost : public Host {
public:
    // Switches.
    int desktopWidth = 640, desktopHeight = 480;
    bool hasDisplay = true;
    bool hasAudio = true;
    bool focused = true;
    int stillDrawingAnswers = 0;  // the next flips answer "still drawing" this many times
    bool keepFrames = false;      // copy each presented picture into lastFrame
    uint32_t tickStep = 15;       // the clock advances this much at every present
    void refuseMode(int width, int height, int bitsPerPixel) { refused.insert({width, height, bitsPerPixel}); }
    // The n-th call (from 1, counted since this host was made or clearFaults) of op fails.
    void injectFault(FaultOp op, int nthCall) { failOnCall_[int(op)] = nthCall; }
    void clearFaults();

    // Input for the following reads. Keys that the real window delivers as messages (F12)
    // are posted to the window too. Movement adds up until the mouse is read, held to the
    // int32_t range.
    void keyDown(uint8_t scanCode);
    // The window manager's close button, as the real window delivers it.
    void requestClose();
    void keyUp(uint8_t scanCode);
    void moveMouse(int32_t dx, int32_t dy);
    void turnWheel(int32_t dz);
    void setButton(int button, bool down) { mouse.buttons[button] = down ? 0x80 : 0; }
    // A pointer over the picture at (x, y), as a real window reports it (moveMouse then moves it
    // too); clearPointer: relative movement only (the default).
    void placePointer(int x, int y) {
        pointerPlaced_ = true;
        pointerX_ = x;
        pointerY_ = y;
    }
    void clearPointer() { pointerPlaced_ = false; }
    // The clipboard's text, kept in the host; hasClipboard false: no clipboard at all.
    bool hasClipboard = true;
    std::string clipboard;
    bool setClipboardText(const char* text) override {
        if (hasClipboard) clipboard = text;
        return hasClipboard;
    }
    bool clipboardText(std::string* text) override {
        if (hasClipboard) *text = clipboard;
        return hasClipboard;
    }

    // Record.
    uint32_t clock = 0;
    int framesPresented = 0;
    int presentedWidth = 0, presentedHeight = 0;
    const Surface* lastPicture = nullptr;  // the last presented picture, while the display exists
    Surface lastFrame{1, 1, 16};           // a copy of the last picture: at each present with keepFrames,
                                           // else once, when the display lets the picture go
    // The last presented picture, read in place while the display holds it unchanged (between
    // frames), else the copy taken when the display released it. Costs no copy per frame.
    const Surface& shownPicture() const { return lastPicture ? *lastPicture : lastFrame; }
    std::vector<std::string> messageBoxes;
    bool windowOpen = false;
    std::vector<PlayedSound> playedSounds;  // every labelled buffer started; its owner clears it

    void desktopSize(int* width, int* height) override;
    bool openWindow(const char* title) override;
    void closeWindow() override;
    bool acceptsMode(int width, int height, int bitsPerPixel) override;
    void present(const Surface& picture) override;
    bool flipStillDrawing() override;
    void pumpEvents() override {}
    bool readKeyboard(uint8_t keys[256]) override;
    bool readMouse(MouseState* state) override;
    bool readPointer(int* x, int* y) override;
    uint32_t ticks() override { return clock; }
    void messageBox(const char* caption, const char* text) override;
    bool openAudio(int* sampleRate) override;
    void closeAudio() override {}
    void lockAudio() override {}
    void unlockAudio() override {}
    bool faultHits(FaultOp op) override;
    void soundStarted(const char* name, int pan, int volume, int frequency) override;
    void pictureReleased(const Surface& picture) override;

private:
    std::set<std::tuple<int, int, int>> refused;
    uint8_t keys_[256] = {};
    MouseState mouse = {};
    bool pointerPlaced_ = false;
    int pointerX_ = 0, pointerY_ = 0;
    int failOnCall_[int(FaultOp::Count)] = {};
    int callsSoFar_[int(FaultOp::Count)] = {};
    void copyPicture(const Surface& picture);
};
