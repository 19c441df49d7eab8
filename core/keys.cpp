// The keyboard snapshot and the key groups the menu screens share.
#include "core/keys.h"

#include "core/devices.h"

#include <cstring>

// The keys a found way plays in the editor's clear check, while it plays.
static bool keysScripted = false;
static uint8_t scriptedKeys[256];

void readUserKeys(uint8_t keys[256]) {
    if (!keyboardDevice || keyboardDevice->getDeviceState(256, keys) != kOk)
        for (int i = 0; i < 256; ++i) keys[i] = 0;
}

void readKeys(uint8_t keys[256]) {
    if (keysScripted) std::memcpy(keys, scriptedKeys, 256);
    else readUserKeys(keys);
}

bool scriptedKeysSet() { return keysScripted; }

void setScriptedKeys(const uint8_t* keys) {
    keysScripted = keys != nullptr;
    if (keys) std::memcpy(scriptedKeys, keys, 256);
}

static bool anyDown(const uint8_t keys[256], const uint8_t* codes, int count) {
    for (int i = 0; i < count; ++i)
        if (keyIsDown(keys, codes[i])) return true;
    return false;
}

static constexpr uint8_t kSelectKeys[] = {kKeyReturn, kKeyKpEnter, kKeyLShift, kKeyRShift, kKeySpace};
static constexpr uint8_t kMoveKeys[] = {kKeyUp,  kKeyDown, kKeyLeft, kKeyRight,     kKeyKp8,
                                        kKeyKp2, kKeyKp4,  kKeyKp6,  kKeyBackspace, kKeyDelete};

bool selectKeyDown(const uint8_t keys[256]) { return anyDown(keys, kSelectKeys, 5); }

bool menuKeyDown(const uint8_t keys[256]) { return selectKeyDown(keys) || anyDown(keys, kMoveKeys, 10); }

int digitKeyDown(const uint8_t keys[256]) {
    // Scan codes 0x02..0x0A are the digits 1..9, 0x0B is 0.
    for (int code = kKey1; code <= kKey0; ++code)
        if (keyIsDown(keys, code)) return code == kKey0 ? 0 : code - kKey1 + 1;
    return -1;
}
