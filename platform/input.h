// Keyboard and mouse devices: a 256-byte key state in scan codes and a relative mouse.
#pragma once
#include <cstdint>

#include "platform/result.h"

struct Window;

// Scan codes of the keys the program reads (bit 7 of a key's byte is set while it is down).
enum ScanCode : uint8_t {
    kKeyEsc = 0x01,
    kKey1 = 0x02,
    kKey0 = 0x0B,
    kKeyBackspace = 0x0E,
    kKeyTab = 0x0F,
    kKeyReturn = 0x1C,
    kKeyLShift = 0x2A,
    kKeyV = 0x2F,
    kKeyRShift = 0x36,
    kKeyLAlt = 0x38,
    kKeySpace = 0x39,
    kKeyF1 = 0x3B,
    kKeyF2 = 0x3C,
    kKeyF3 = 0x3D,
    kKeyF4 = 0x3E,
    kKeyF5 = 0x3F,
    kKeyF6 = 0x40,
    kKeyF7 = 0x41,
    kKeyF8 = 0x42,
    kKeyF9 = 0x43,
    kKeyF10 = 0x44,
    kKeyF11 = 0x57,
    kKeyF12 = 0x58,
    kKeyKp8 = 0x48,
    kKeyKp4 = 0x4B,
    kKeyKp6 = 0x4D,
    kKeyKp2 = 0x50,
    kKeyKpEnter = 0x9C,
    kKeyRAlt = 0xB8,
    kKeyUp = 0xC8,
    kKeyLeft = 0xCB,
    kKeyRight = 0xCD,
    kKeyDown = 0xD0,
    kKeyDelete = 0xD3,
    kKeyLCtrl = 0x1D,
    kKeyRCtrl = 0x9D,
    kKeyY = 0x15,
    kKeyZ = 0x2C,  // undo and redo in the editor
    kKeyH = 0x23,
    kKeyPageUp = 0xC9,
    kKeyPageDown = 0xD1,  // the key page; stepping through files
    kKeyB = 0x30,
    kKeyL = 0x26,
    kKeyR = 0x13,
    kKeyF = 0x21,
    kKeyS = 0x1F,  // the editor's tools
    kKeyC = 0x2E,
    kKeyX = 0x2D,  // copy and cut; X also flips floating cells, as Y does
};

struct MouseState {
    int32_t x, y, z;     // movement since the previous read; z is the wheel
    uint8_t buttons[4];  // bit 7 set while down; 0 left, 1 right
};

// a + b held to the int32_t range: movement that piles up between reads saturates instead of
// wrapping around.
inline int32_t addSaturated(int32_t a, int64_t b) {
    const int64_t sum = int64_t(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
}

// The host's readPointer: where the pointer is over the picture, when the host knows it.
bool readPointerInPicture(int* x, int* y);

enum class DeviceKind { Mouse, Keyboard };
enum class DataFormat { Mouse, Keyboard };
constexpr uint32_t kInputExclusiveForeground = 0x5;
constexpr uint32_t kInputNonExclusiveForeground = 0x6;

class InputDevice {
public:
    explicit InputDevice(DeviceKind kind) : kind_(kind) {}
    Result setDataFormat(DataFormat format);
    Result setCooperativeLevel(Window* window, uint32_t flags);
    Result acquire();
    // Keyboard: 256 bytes; mouse: sizeof(MouseState). On failure the buffer is all zero.
    Result getDeviceState(uint32_t size, void* data);
    DeviceKind kind() const { return kind_; }

private:
    DeviceKind kind_;
    bool formatSet_ = false;
    bool acquired_ = false;
};

class InputSystem {
public:
    Result createDevice(DeviceKind kind, InputDevice** out);
    void releaseDevice(InputDevice* device);
};

Result createInputSystem(uint32_t version, InputSystem** out);
