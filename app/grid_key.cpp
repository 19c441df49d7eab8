// The grid key: one switch a press, a notice, and the settings file written.
#include "app/grid_key.h"

#include "app/settings.h"
#include "core/classic.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "ui/notice.h"

static constexpr uint8_t kKeyG = 0x22;

void gridKey(const uint8_t keys[256]) {
    if (classicMode) return;
    const bool down = keyIsDown(keys, kKeyG);
    const bool pressed = down && !gridKeyHeld;
    gridKeyHeld = down;
    if (!pressed) return;
    gridShown = !gridShown;
    showNotice(gridShown ? "grid on" : "grid off");
    saveSettings();
}

bool gridWanted() { return !classicMode && gridShown && editorMode && !menuOpen && !paletteShown; }
