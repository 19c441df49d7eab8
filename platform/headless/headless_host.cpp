// The headless host: everything a test needs to drive and observe the program without a display.
#include "platform/headless/headless_host.h"

#include <cstdio>
#include <cstring>

#include "platform/window.h"

// Stands in for a real screen, input devices and sound, so that code can drive a run and observe
// it. Injected keys and mouse movement change stored state, which the read calls hand over only
// while the host has focus; F12 and a close request are also posted to the program's window, if
// there is one. Output is recorded instead of shown, and each presented picture moves the clock on
// by tickStep.
void HeadlessHost::keyDown(uint8_t scanCode) {
    keys_[scanCode] = 0x80;
    if (scanCode == kKeyF12 && programWindow()) postMessage(programWindow(), kMsgKeyDown, kVirtualKeyF12, 0);
}

void HeadlessHost::keyUp(uint8_t scanCode) { keys_[scanCode] = 0; }

void HeadlessHost::requestClose() {
    if (programWindow()) postMessage(programWindow(), kMsgClose, 0, 0);
}

void HeadlessHost::moveMouse(int32_t dx, int32_t dy) {
    mouse.x = addSaturated(mouse.x, dx);
    mouse.y = addSaturated(mouse.y, dy);
    if (pointerPlaced_) {  // a placed pointer goes with the movement, as a real one does
        pointerX_ = addSaturated(pointerX_, dx);
        pointerY_ = addSaturated(pointerY_, dy);
    }
}

void HeadlessHost::turnWheel(int32_t dz) { mouse.z = addSaturated(mouse.z, dz); }

void HeadlessHost::desktopSize(int* width, int* height) {
    *width = desktopWidth;
    *height = desktopHeight;
}

bool HeadlessHost::openWindow(const char*) {
    if (!hasDisplay) {
        std::fprintf(stderr, "vorbelline: no display to open a window on\n");
        return false;
    }
    windowOpen = true;
    return true;
}

void HeadlessHost::closeWindow() { windowOpen = false; }

bool HeadlessHost::acceptsMode(int width, int height, int bitsPerPixel) {
    return !refused.count({width, height, bitsPerPixel});
}

void HeadlessHost::present(const Surface& picture) {
    ++framesPresented;
    presentedWidth = picture.width();
    presentedHeight = picture.height();
    // Without keepFrames only the address is kept, so the surface must stay alive until
    // pictureReleased is told of it.
    lastPicture = &picture;
    if (keepFrames) copyPicture(picture);
    clock += tickStep;
}

void HeadlessHost::copyPicture(const Surface& picture) {
    // A change of size or depth needs a new surface, since the copy below uses the source's pitch
    // and height for both.
    if (lastFrame.width() != picture.width() || lastFrame.height() != picture.height() ||
        lastFrame.bitsPerPixel() != picture.bitsPerPixel())
        lastFrame = Surface(picture.width(), picture.height(), picture.bitsPerPixel());
    std::memcpy(lastFrame.pixels(), picture.pixels(), size_t(picture.pitch()) * picture.height());
}

// Must run before the surface is freed: the last shown pixels move into lastFrame and the pointer
// is dropped. Other surfaces are ignored.
void HeadlessHost::pictureReleased(const Surface& picture) {
    if (&picture != lastPicture) return;
    copyPicture(picture);
    lastPicture = nullptr;
}

bool HeadlessHost::flipStillDrawing() {
    // Counts down: a value of 2 answers true twice, then false.
    if (stillDrawingAnswers <= 0) return false;
    --stillDrawingAnswers;
    return true;
}

bool HeadlessHost::readKeyboard(uint8_t keys[256]) {
    if (!focused) return false;
    std::memcpy(keys, keys_, 256);
    return true;
}

bool HeadlessHost::readMouse(MouseState* state) {
    if (!focused) return false;
    *state = mouse;
    // Movement is relative, so reading uses it up: moves of 5 and 3 read as 8, then 0. Without
    // focus it keeps adding up.
    mouse.x = mouse.y = mouse.z = 0;
    return true;
}

bool HeadlessHost::readPointer(int* x, int* y) {
    if (!focused || !pointerPlaced_) return false;
    *x = pointerX_;
    *y = pointerY_;
    return true;
}

void HeadlessHost::messageBox(const char* caption, const char* text) {
    messageBoxes.push_back(std::string(caption) + ": " + text);
}

bool HeadlessHost::openAudio(int* sampleRate) {
    *sampleRate = 44100;
    return hasAudio;
}

void HeadlessHost::clearFaults() {
    for (int i = 0; i < int(FaultOp::Count); ++i) failOnCall_[i] = callsSoFar_[i] = 0;
}

bool HeadlessHost::faultHits(FaultOp op) {
    // Counts even when no fault is set; with 3 set, only the third call since clearFaults fails.
    const int calls = ++callsSoFar_[int(op)];
    return failOnCall_[int(op)] != 0 && calls == failOnCall_[int(op)];
}

void HeadlessHost::soundStarted(const char* name, int pan, int volume, int frequency) {
    playedSounds.push_back({name, pan, volume, frequency});
}
