// The headless host: scripted keys and mouse, a clock that moves only when told, a record of
// presented frames, and switches that provoke failures. Used by tests, benchmarks and replays.
#pragma once
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/surface.h"

class HeadlessHost : public Host {
public:
    // Switches.
    int desktopWidth = 640, desktopHeight = 480;
    bool hasDisplay = true;
    bool hasAudio = true;
    bool focused = true;
    int stillDrawingAnswers = 0;  // the next flips answer "still drawing" this many times
    bool keepFrames = false;      // copy each presented picture (for screenshots)
    uint32_t tickStep = 15;       // the clock advances this much at every present
    void refuseMode(int width, int height, int bitsPerPixel) { refused.insert({width, height, bitsPerPixel}); }

    // Input for the following reads. Keys that the real window delivers as messages (F12)
    // are posted to the window too.
    void keyDown(uint8_t scanCode);
    void keyUp(uint8_t scanCode);
    void moveMouse(int dx, int dy) { mouse.x += dx, mouse.y += dy; }
    void turnWheel(int dz) { mouse.z += dz; }
    void setButton(int button, bool down) { mouse.buttons[button] = down ? 0x80 : 0; }

    // Record.
    uint32_t clock = 0;
    int framesPresented = 0;
    int presentedWidth = 0, presentedHeight = 0;
    const Surface* lastPicture = nullptr;  // the last presented picture, while the display exists
    Surface lastFrame{1, 1, 16};         // a copy of the last picture when keepFrames is set
    std::vector<std::string> messageBoxes;
    bool windowOpen = false;

    void desktopSize(int* width, int* height) override;
    bool openWindow(const char* title) override;
    void closeWindow() override;
    bool acceptsMode(int width, int height, int bitsPerPixel) override;
    void present(const Surface& picture) override;
    bool flipStillDrawing() override;
    void pumpEvents() override {}
    bool readKeyboard(uint8_t keys[256]) override;
    bool readMouse(MouseState* state) override;
    uint32_t ticks() override { return clock; }
    void messageBox(const char* caption, const char* text) override;
    bool openAudio(int* sampleRate) override;
    void closeAudio() override {}
    void lockAudio() override {}
    void unlockAudio() override {}

private:
    std::set<std::tuple<int, int, int>> refused;
    uint8_t keys_[256] = {};
    MouseState mouse = {};
};
