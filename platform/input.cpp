// Keyboard and mouse devices reading the host's input state.
#include "platform/input.h"

#include <cstring>

#include "platform/host.h"

// Creates keyboard and mouse devices that hold only their set-up state and fetch input from the
// current host on each read. A device needs setDataFormat, then acquire, before getDeviceState
// delivers anything. Creation and the set-up calls before acquire ask faultHits first, so a test
// can fail each of them.
Result createInputSystem(uint32_t, InputSystem** out) {
    *out = nullptr;
    if (faultHits(FaultOp::InputCreate)) return kFail;
    static InputSystem system;
    *out = &system;
    return kOk;
}

Result InputSystem::createDevice(DeviceKind kind, InputDevice** out) {
    *out = nullptr;
    if (faultHits(FaultOp::CreateDevice)) return kFail;
    *out = new InputDevice(kind);
    return kOk;
}

void InputSystem::releaseDevice(InputDevice* device) { delete device; }

Result InputDevice::setDataFormat(DataFormat format) {
    if (faultHits(FaultOp::SetDataFormat)) return kFail;
    // Both sides ask "is it the keyboard?", so equal answers mean that format and device agree.
    const bool matches = (format == DataFormat::Keyboard) == (kind_ == DeviceKind::Keyboard);
    if (!matches) return kFail;
    formatSet_ = true;
    return kOk;
}

Result InputDevice::setCooperativeLevel(Window* window, uint32_t) {
    if (faultHits(FaultOp::InputCooperativeLevel) || !window) return kFail;
    return kOk;
}

Result InputDevice::acquire() {
    if (!formatSet_) return kFail;
    acquired_ = true;
    return kOk;
}

bool readPointerInPicture(int* x, int* y) { return host().readPointer(x, y); }

Result InputDevice::getDeviceState(uint32_t size, void* data) {
    std::memset(data, 0, size);
    if (!acquired_) return kNotAcquired;
    if (kind_ == DeviceKind::Keyboard) {
        if (size < 256) return kFail;
        // Lost focus is reported as kNotAcquired, but acquired_ stays set, so reads succeed again
        // once the host has focus, without another acquire.
        return host().readKeyboard(static_cast<uint8_t*>(data)) ? kOk : kNotAcquired;
    }
    if (size < sizeof(MouseState)) return kFail;
    return host().readMouse(static_cast<MouseState*>(data)) ? kOk : kNotAcquired;
}
