// Loading a level file: its bytes into the LevelBuffer, then the editor shows the new level.
#include "ui/level_load.h"

#include "core/classic.h"
#include "core/objects.h"
#include "core/shared_state.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "graphics/view.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "level/level_undo.h"
#include "level/stored_level.h"
#include "ui/notice.h"

// The loaded level in the editor, with the menus closed. The old level's moving things go with
// it, and the cursor (the player object) drops a death or a teleport that was running, which
// would otherwise go on in the editor.
static void showLoadedLevel() {
    fillBackground();
    applyLevelBuffer();
    snapView();
    drawPlayfield();
    loadDialogOpen = 0;
    menuOpen = 0;
    editorMode = 1;
    if (GameObject* cursor = objectList.head) {
        for (GameObject* o = cursor->next; o;) {
            GameObject* next = o->next;
            removeObject(o);
            o = next;
        }
        dyingTimer(cursor) = 0;
        teleportTimer(cursor) = 0;
        cursor->x = playerX;
        cursor->y = playerY;
        cursor->width = kTileWidth;
        cursor->height = kTileHeight;
        cursor->srcX = cursor->srcY = 0;
    }
}

int loadLevelFrom(const char* path) {
    uint8_t bytes[kLevelFileSize];
    const int error = readLevelBytes(path, bytes);
    if (error) return error;
    openLevelBytes(bytes);
    return 0;
}

void openLevelBytes(const uint8_t bytes[kLevelFileSize]) {
    const bool replacesWork = levelIsUnsaved();
    closeUndoStep();  // a stroke or a held key left open by the menu ends before the load
    openUndoStep();   // a load is one step: undo brings the level before it back
    levelFromBytes(bytes);
    closeUndoStep();
    markLevelStored();
    showLoadedLevel();
    if (replacesWork && !classicMode) showNotice("unsaved level replaced - undo brings it back");
}

void loadLevelFile() {
    char name[14];
    levelFileName(loadDigits, name);
    if (loadLevelFrom(name) != 0) {
        loadFailed = 1;
        return;
    }
    for (int i = 0; i < 3; ++i) saveDigits[i] = loadDigits[i];
}
