// The display object: modes, the flipping primary surface, off-screen surfaces and restore.
#include "platform/display.h"

#include <algorithm>

#include "platform/host.h"

Result createDisplay(Display** out) {
    *out = nullptr;
    if (faultHits(FaultOp::DisplayCreate)) return kFail;
    *out = new Display();
    return kOk;
}

void releaseDisplayObject(Display* display) { delete display; }

Display::~Display() {
    if (back_) pictureReleased(*back_);
    for (Surface* s : surfaces_) delete s;
}

Result Display::setCooperativeLevel(Window* window, uint32_t) {
    if (faultHits(FaultOp::DisplayCooperativeLevel) || !window) return kFail;
    return kOk;
}

Result Display::setDisplayMode(int width, int height, int bitsPerPixel) {
    if (bitsPerPixel != 16 && bitsPerPixel != 32) return kModeUnsupported;
    if (!host().acceptsMode(width, height, bitsPerPixel)) return kModeRefused;
    modeWidth_ = width;
    modeHeight_ = height;
    modeBits_ = bitsPerPixel;
    return kOk;
}

Result Display::createPrimarySurface(Surface** front) {
    *front = nullptr;
    if (faultHits(FaultOp::CreatePrimarySurface) || modeWidth_ == 0) return kFail;
    front_ = new Surface(modeWidth_, modeHeight_, modeBits_);
    back_ = new Surface(modeWidth_, modeHeight_, modeBits_);
    surfaces_.push_back(front_);
    surfaces_.push_back(back_);
    *front = front_;
    return kOk;
}

Result Display::getAttachedSurface(Surface* front, Surface** back) {
    *back = nullptr;
    if (faultHits(FaultOp::GetAttachedSurface) || !front || front != front_) return kFail;
    *back = back_;
    return kOk;
}

Result Display::createSurface(int width, int height, Surface** out) {
    *out = nullptr;
    if (faultHits(FaultOp::CreateSurface) || width <= 0 || height <= 0) return kFail;
    *out = new Surface(width, height, modeBits_);
    surfaces_.push_back(*out);
    return kOk;
}

void Display::releaseSurface(Surface* surface) {
    if (!surface) return;
    if (surface == front_) {  // the back buffer goes with the primary surface
        if (back_) pictureReleased(*back_);
        releaseSurface(back_);
        front_ = back_ = nullptr;
    }
    auto it = std::find(surfaces_.begin(), surfaces_.end(), surface);
    if (it == surfaces_.end()) return;
    surfaces_.erase(it);
    delete surface;
}

Result Display::restoreAllSurfaces() {
    for (Surface* s : surfaces_) s->restore();
    return kOk;
}

Result Display::flip() {
    if (!front_ || !back_) return kFail;
    if (front_->isLost() != kOk || back_->isLost() != kOk) return kSurfaceLost;
    if (host().flipStillDrawing()) return kStillDrawing;
    // The host takes the picture at once (it copies or converts it), so the back buffer is
    // shown in place: no page exchange, and the next frame draws into the same memory.
    host().present(*back_);
    return kOk;
}

void Display::loseAllSurfaces() {
    for (Surface* s : surfaces_) s->markLost();
}
