// The editor's step: palette pages, the background and fill keys, the palette on the right
// button, the cursor, the wheel and painting with the left button.
#include "editor/editor_step.h"

#include <vector>

#include "core/classic.h"
#include "core/devices.h"
#include "core/keys.h"
#include "core/objects.h"
#include "core/shared_state.h"
#include "editor/editor_tools.h"
#include "editor/editor_view.h"
#include "editor/paint_outline.h"
#include "editor/palette.h"
#include "editor/tool_shapes.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "level/grid.h"
#include "level/level_undo.h"
#include "level/tile_codes.h"
#include "platform/input.h"

namespace {

constexpr float kCursorMaxX = 760, kCursorMaxY = 570;  // the cursor's top-left stays on the playfield
// The point of the cursor that picks the cell (and the palette entry): where the pointer is.
constexpr int kCursorPointX = 16, kCursorPointY = 14;

// The kind of change the open undo step holds. A step lasts while one kind goes on (a stroke
// from press to release, F5 or F8 held) and ends when it stops or another kind begins.
// editorChange holds it.
enum class Change { None, Stroke, Background, Fill };

void beginChange(Change kind) {
    if (Change(editorChange) != kind) closeUndoStep();
    editorChange = int(kind);
    openUndoStep();
}

void endChange() {
    closeUndoStep();
    editorChange = int(Change::None);
}

int clampInt(long long v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : int(v); }
float clampFloat(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

void choosePage(const uint8_t keys[256]) {
    constexpr uint8_t kPageKeys[kPalettePages] = {kKeyF1, kKeyF2, kKeyF3, kKeyF4};
    for (int page = 0; page < kPalettePages; ++page)
        if (keyIsDown(keys, kPageKeys[page])) palettePage = page;  // the last one down wins
}

MouseState readMouse() {
    MouseState mouse{};
    if (!mouseDevice || mouseDevice->getDeviceState(sizeof mouse, &mouse) != kOk) mouse = MouseState{};
    return mouse;
}

bool buttonDown(const MouseState& mouse, int button) { return (mouse.buttons[button] & 0x80) != 0; }

// Right button held: the cursor moves over the palette and picks the entry under it.
void runPaletteMode(const MouseState& mouse) {
    if (!paletteShown) {
        savedCursorX = int(playerX);
        savedCursorY = int(playerY);
        tileBeforePalette = currentTile;
    }
    paletteShown = 1;
    paletteAnim += 0.5f * frameFactor;
    if (paletteAnim >= 12) paletteAnim = -12;
    int px, py;
    const bool pointer = readPointerInPicture(&px, &py);
    const long long x = pointer ? px - kCursorPointX : static_cast<long long>(paletteCursorX) + mouse.x;
    const long long y = pointer ? py - kCursorPointY : static_cast<long long>(paletteCursorY) + mouse.y;
    paletteCursorX = clampInt(x, kPaletteCursorMinX, kPaletteCursorMaxX);
    paletteCursorY = clampInt(y, kPaletteCursorMinY, kPaletteCursorMaxY);
    playerX = float(paletteCursorX);
    playerY = float(paletteCursorY);
    // With our additions a pointer off the entries (beside, below, or in the strips) keeps the
    // tile selected before the right button went down, so letting go there changes nothing.
    // Without a pointer the cursor, kept in its range, is off them only in the strips.
    const bool onEntries = pointer ? paletteGridHolds(x, y) : paletteGridHolds(paletteCursorX, paletteCursorY);
    paletteOutside = !classicMode && !onEntries;
    currentTile = paletteOutside ? tileBeforePalette : paletteTileAt(paletteCursorX, paletteCursorY);
}

void paintStrokeCell(int column, int row) {
    drawCell(column, row, kEmptyCode);  // the cell's background, under the tile's yellow
    drawCell(column, row, currentTile);
    levelCell(column, row) = currentTile;
}

// The cells of the straight line from (c0, r0), painted the frame before, to (c1, r1), each
// once; with the two the same, that cell.
void paintStrokeLine(int c0, int r0, int c1, int r1) {
    const std::vector<CellSpot> cells = lineCells(c0, r0, c1, r1);
    for (size_t i = cells.size() > 1 ? 1 : 0; i < cells.size(); ++i) paintStrokeCell(cells[i].column, cells[i].row);
}

// Right button up: the cursor moves over the playfield, the wheel steps, the left button paints.
void runCursorMode(const MouseState& mouse) {
    if (paletteShown) {
        lastPaletteTile = currentTile;
        paletteShown = 0;
        playerX = float(savedCursorX);
        playerY = float(savedCursorY);
    }
    // Where the host knows the pointer, the cursor sits under it on the screen (the view's
    // window over the level added); otherwise it moves by the mouse's own movement.
    int px, py;
    if (readPointerInPicture(&px, &py)) {
        playerX = clampFloat(float(px + viewX - kCursorPointX), 0, kCursorMaxX);
        playerY = clampFloat(float(py + viewY - kCursorPointY), 0, kCursorMaxY);
    } else {
        playerX = clampFloat(playerX + float(mouse.x), 0, kCursorMaxX);
        playerY = clampFloat(playerY + float(mouse.y), 0, kCursorMaxY);
        keepCursorInView();
    }
    // One step a frame, whatever the amount.
    if (mouse.z < 0) --currentTile;
    if (mouse.z > 0) ++currentTile;
    if (currentTile < 0) currentTile = kLastEditorCode;
    if (currentTile > kLastEditorCode) currentTile = 0;
    // After an undo or redo with the button held, the button must come up before it paints
    // again: the held button is not a new stroke.
    if (!buttonDown(mouse, 0)) strokeCutByUndo = 0;
    if (toolOwnsLeftButton()) {
        // Line, rectangle, fill and select work from the press to the release.
        runToolButton(buttonDown(mouse, 0) && !strokeCutByUndo, paintColumn(), paintRow());
        strokeColumn = strokeRow = -1;
    } else if (buttonDown(mouse, 0) && !strokeCutByUndo) {
        // The cell under the cursor's middle; always inside the level. A cursor that moved more
        // than a cell since the last frame leaves no gap: every cell on the straight line from
        // the stroke's last cell is painted too.
        const int column = paintColumn(), row = paintRow();
        beginChange(Change::Stroke);
        if (strokeColumn < 0) paintStrokeCell(column, row);
        else paintStrokeLine(strokeColumn, strokeRow, column, row);
        strokeColumn = column;
        strokeRow = row;
    } else {
        strokeColumn = strokeRow = -1;
    }
}

// Ctrl+Z undoes, Ctrl+Y or Ctrl+Shift+Z redoes; true when the keys were meant for that (the
// step then ends, as for F5 and F8).
bool runUndoKeys(const uint8_t keys[256]) {
    const bool ctrl = keyIsDown(keys, kKeyLCtrl) || keyIsDown(keys, kKeyRCtrl);
    const bool shift = keyIsDown(keys, kKeyLShift) || keyIsDown(keys, kKeyRShift);
    const bool z = keyIsDown(keys, kKeyZ), y = keyIsDown(keys, kKeyY);
    releaseLatch(&undoKeyLatch, z || y);
    if (!ctrl || !(z || y)) return false;
    if (undoKeyLatch) return true;
    undoKeyLatch = 1;
    const bool changed = (z && !shift) ? undoLevelChange() : redoLevelChange();
    // A stroke still open means the left button was down at the last mouse read.
    if (Change(editorChange) == Change::Stroke) strokeCutByUndo = 1;  // cleared once the button is up
    if (dropToolDrag()) strokeCutByUndo = 1;                          // a tool's press likewise
    if (changed) {
        fillBackground();
        applyLevelBuffer();
        drawPlayfield();
    }
    return true;
}

// The first key, button or wheel notch takes the first start card away.
// The mouse's part is kept for the notice line too (mouseInputDown).
void noteFirstInput(const uint8_t keys[256], const MouseState* mouse) {
    for (int i = 0; i < 256 && !firstInputSeen; ++i)
        if (keyIsDown(keys, i)) firstInputSeen = 1;
    const bool used = mouse && (buttonDown(*mouse, 0) || buttonDown(*mouse, 1) || buttonDown(*mouse, 2) || mouse->z);
    if (used) firstInputSeen = mouseInputDown = 1;
}

}  // namespace

void editorStep() {
    uint8_t keys[256];
    readKeys(keys);
    noteFirstInput(keys, nullptr);
    choosePage(keys);
    if (runUndoKeys(keys)) return;
    runToolKeys(keys);
    // F5 and F8 act in every frame they are held, and the mouse waits. A run of frames with
    // the key held is one undo step.
    if (keyIsDown(keys, kKeyF5)) {
        beginChange(Change::Background);
        // The pattern after the one shown, so a stored byte outside 0..15 steps on from what
        // the user sees.
        backgroundIndex = (shownBackgroundPattern(backgroundIndex) + 1) % kBackgroundCount;
        fillBackground();
        applyLevelBuffer();
        drawPlayfield();
        return;
    }
    if (keyIsDown(keys, kKeyF8)) {
        beginChange(Change::Fill);
        fillLevel();
        applyLevelBuffer();
        drawPlayfield();
        return;
    }
    const MouseState mouse = readMouse();
    noteFirstInput(keys, &mouse);
    editorViewStep(keys, mouse);  // the view first: the cursor is placed on the view the frame shows
    // A painting stroke, from the left button's press to its release, is one undo step.
    if (buttonDown(mouse, 1) || !buttonDown(mouse, 0)) endChange();
    if (buttonDown(mouse, 1)) runPaletteMode(mouse);
    else runCursorMode(mouse);
    // The cursor is the head of the object list.
    if (objectList.head) {
        objectList.head->x = playerX;
        objectList.head->y = playerY;
    }
}
