// The sound keys: each acts once when pressed, not again until it is released.
#include "app/sound_keys.h"

#include <algorithm>
#include <cstdio>

#include "app/settings.h"
#include "core/classic.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "sound/music.h"
#include "ui/notice.h"

static constexpr uint8_t kKeyM = 0x32, kKeyMinus = 0x0C, kKeyEquals = 0x0D;  // plus is on the equals key
static constexpr uint8_t kKeyKpMinus = 0x4A, kKeyKpPlus = 0x4E;

static char volumeText[48];  // the notice shows it; it lives for the whole run

// True on the frame a key (one of two) goes down.
static bool pressed(bool down, bool* held) {
    const bool now = down && !*held;
    *held = down;
    return now;
}

void soundKeys(const uint8_t keys[256]) {
    if (classicMode) return;
    // The level dialogs take typed digits; these keys are none of them, so they work everywhere.
    if (pressed(keyIsDown(keys, kKeyM), &musicKeyHeld)) {
        musicOn = !musicOn;
        showNotice(musicOn ? "music on" : "music off");
        saveSettings();
    }
    const bool down = pressed(keyIsDown(keys, kKeyMinus) || keyIsDown(keys, kKeyKpMinus), &downKeyHeld);
    const bool up = pressed(keyIsDown(keys, kKeyEquals) || keyIsDown(keys, kKeyKpPlus), &upKeyHeld);
    if (down == up) return;
    const int step = up ? 1 : -1;
    effectsVolume = std::clamp(effectsVolume + step, 0, kVolumeSteps);
    musicVolume = std::clamp(musicVolume + step, 0, kVolumeSteps);
    if (effectsVolume == musicVolume)
        std::snprintf(volumeText, sizeof volumeText, "volume %d of %d", effectsVolume, kVolumeSteps);
    else std::snprintf(volumeText, sizeof volumeText, "volume effects %d, music %d", effectsVolume, musicVolume);
    showNotice(volumeText);
    saveSettings();
}
