// The select tool: the selected rectangle, the copy, the floating cells and their placing.
#include "editor/selection.h"

#include <algorithm>

#include "core/classic.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "editor/clipboard_cells.h"
#include "editor/editor_tools.h"
#include "editor/tool_shapes.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "graphics/tool_marks.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "level/level_undo.h"

namespace {

constexpr int kMarchMs = 60;  // the frame's dashes move on a pixel this often

CellBlock blockOf(int columns, int rows, const uint8_t* codes) {
    CellBlock block;
    block.columns = columns;
    block.rows = rows;
    std::copy(codes, codes + columns * rows, block.codes);
    return block;
}

void keepBlock(const CellBlock& block, int* columns, int* rows, uint8_t* codes) {
    *columns = block.columns;
    *rows = block.rows;
    for (int i = 0; i < block.columns * block.rows; ++i) codes[i] = uint8_t(block.codes[i]);
}

CellBlock selectedBlock() {
    return copyBlock(levelBuffer, selectionLeft, selectionTop, selectionRight, selectionBottom);
}

void selectRectangle(int c0, int r0, int c1, int r1) {
    selectionShown = 1;
    selectionLeft = std::min(c0, c1), selectionRight = std::max(c0, c1);
    selectionTop = std::min(r0, r1), selectionBottom = std::max(r0, r1);
}

void notice(ToolNotice which) {
    toolNoticeDue = 1;
    toolNotice = int(which);
}

// The selected cells become empty; with the cells' placing, when given, in the same undo step.
void emptySelection() {
    for (int column = selectionLeft; column <= selectionRight; ++column)
        for (int row = selectionTop; row <= selectionBottom; ++row) writeToolCell(column, row, kEmptyCode);
}

// The floating cells go down with their top-left cell at (left, top), cut at the level's edges;
// what lands becomes the selection.
void placeFloating(int left, int top) {
    const CellBlock block = blockOf(floatColumns, floatRows, floatCodes);
    for (const PlacedCell& cell : placedCells(block, left, top)) writeToolCell(cell.column, cell.row, cell.code);
    selectRectangle(std::max(left, 0), std::max(top, 0), std::min(left + block.columns, kLevelColumns) - 1,
                    std::min(top + block.rows, kLevelRows) - 1);
    floatColumns = floatRows = 0;
}

// The cells' pictures as the level holds them (after a move is dropped).
void redrawSelection() {
    for (int column = selectionLeft; column <= selectionRight; ++column)
        for (int row = selectionTop; row <= selectionBottom; ++row) {
            drawCell(column, row, kEmptyCode);
            drawCell(column, row, levelCell(column, row) & 0xFF);
        }
}

int screenX(int column, int vx) { return column * kTileWidth - vx; }
int screenY(int row, int vy) { return row * kTileHeight - vy; }

void drawFrameAround(int left, int top, int right, int bottom, int vx, int vy) {
    drawDashedFrame(screenX(left, vx), screenY(top, vy), (right - left + 1) * kTileWidth,
                    (bottom - top + 1) * kTileHeight, int(lastTick / kMarchMs));
}

// The level becomes the one of a link, as one undo step; the selection and floating cells go.
void replaceLevel(const uint8_t bytes[kLevelFileSize]) {
    clearSelection();
    closeUndoStep();
    openUndoStep();
    levelFromBytes(bytes);
    closeUndoStep();
    fillBackground();
    applyLevelBuffer();
    drawPlayfield();
}

}  // namespace

bool inSelection(int column, int row) {
    return selectionShown && column >= selectionLeft && column <= selectionRight && row >= selectionTop &&
           row <= selectionBottom;
}

bool runSelectionKeys(const uint8_t keys[256]) {
    const bool ctrl = keyIsDown(keys, kKeyLCtrl) || keyIsDown(keys, kKeyRCtrl);
    const bool idle = toolDrag == int(ToolDrag::None);
    if (!ctrl && floatColumns > 0 && (keyIsDown(keys, kKeyX) || keyIsDown(keys, kKeyY))) {
        CellBlock block = blockOf(floatColumns, floatRows, floatCodes);
        // Flipped where they float: the cursor keeps its place in the rectangle.
        if (keyIsDown(keys, kKeyX)) flipAcross(&block);
        else flipDown(&block);
        keepBlock(block, &floatColumns, &floatRows, floatCodes);
        return true;
    }
    if (!idle) return false;
    if (ctrl && keyIsDown(keys, kKeyV)) {
        // A level link on the system clipboard (copied here or in another program) comes
        // first: a whole level's replaces the level, a copy of cells floats them. Else the
        // copy kept here.
        ClipboardContent content;
        const ClipboardPaste found = readClipboardForPaste(&content);
        if (found == ClipboardPaste::Level) {
            replaceLevel(content.level);
            notice(ToolNotice::LevelFromLink);
            return true;
        }
        if (found == ClipboardPaste::BadLink) {
            toolLinkError = int(content.error);
            notice(ToolNotice::BadLink);
            return true;
        }
        CellBlock pasted = content.cells;
        if (found == ClipboardPaste::NoLink) pasted = blockOf(clipColumns, clipRows, clipCodes);
        if (pasted.columns == 0) {
            notice(ToolNotice::NothingCopied);
            return true;
        }
        keepBlock(pasted, &floatColumns, &floatRows, floatCodes);
        floatGrabColumn = floatGrabRow = 0;
        selectionShown = 0;
        editorTool = int(Tool::Select);
        notice(ToolNotice::Pasting);
        return true;
    }
    if (!selectionShown || floatColumns > 0) return false;
    if (ctrl && (keyIsDown(keys, kKeyC) || keyIsDown(keys, kKeyX))) {
        keepBlock(selectedBlock(), &clipColumns, &clipRows, clipCodes);
        putCellsOnClipboard(selectionLeft, selectionTop, selectionRight, selectionBottom);
        const bool cut = keyIsDown(keys, kKeyX);
        if (cut) {
            closeUndoStep();
            openUndoStep();
            emptySelection();
            closeUndoStep();
        }
        notice(cut ? ToolNotice::Cut : ToolNotice::Copied);
        return true;
    }
    if (!ctrl && keyIsDown(keys, kKeyDelete)) {
        closeUndoStep();
        openUndoStep();
        emptySelection();
        closeUndoStep();
        return true;
    }
    return false;
}

void pressSelect(int column, int row) {
    if (floatColumns > 0) {  // pasted cells wait for this click
        closeUndoStep();
        openUndoStep();
        placeFloating(column - floatGrabColumn, row - floatGrabRow);
        closeUndoStep();
        toolDrag = int(ToolDrag::Done);
        return;
    }
    if (inSelection(column, row)) {
        // The cells lift: they float under the cursor, and their place shows empty; the level
        // changes only when they are put down.
        keepBlock(selectedBlock(), &floatColumns, &floatRows, floatCodes);
        floatGrabColumn = column - selectionLeft;
        floatGrabRow = row - selectionTop;
        for (int c = selectionLeft; c <= selectionRight; ++c)
            for (int r = selectionTop; r <= selectionBottom; ++r) drawCell(c, r, kEmptyCode);
        toolDrag = int(ToolDrag::Moving);
        return;
    }
    selectRectangle(column, row, column, row);
    toolDrag = int(ToolDrag::Selecting);
}

void dragSelect(int column, int row) {
    if (toolDrag == int(ToolDrag::Selecting)) selectRectangle(dragColumn, dragRow, column, row);
}

void releaseSelect(int column, int row) {
    if (toolDrag == int(ToolDrag::Selecting)) selectRectangle(dragColumn, dragRow, column, row);
    if (toolDrag != int(ToolDrag::Moving) || floatColumns == 0) return;
    // One undo step: the place they leave becomes empty, then they go down where they are now.
    closeUndoStep();
    openUndoStep();
    emptySelection();
    placeFloating(column - floatGrabColumn, row - floatGrabRow);
    closeUndoStep();
}

void dropFloating() {
    if (floatColumns == 0) return;
    if (toolDrag == int(ToolDrag::Moving)) {
        redrawSelection();
        toolDrag = int(ToolDrag::Done);  // the release puts nothing down
    }
    floatColumns = floatRows = 0;
}

void clearSelection() {
    dropFloating();
    selectionShown = 0;
}

bool editorEscapeTaken() {
    if (classicMode || !editorMode) return false;
    uint8_t keys[256];
    readKeys(keys);
    if (!keyIsDown(keys, kKeyEsc)) {
        escapeTaken = 0;
        return false;
    }
    if (escapeTaken) return true;
    if (floatColumns == 0) return false;
    dropFloating();
    escapeTaken = 1;
    return true;
}

void drawSelectionMarks(int vx, int vy, int cursorColumn, int cursorRow) {
    if (floatColumns > 0) {
        const int left = cursorColumn - floatGrabColumn, top = cursorRow - floatGrabRow;
        const CellBlock block = blockOf(floatColumns, floatRows, floatCodes);
        for (const PlacedCell& cell : placedCells(block, left, top))
            drawCellSeeThrough(screenX(cell.column, vx), screenY(cell.row, vy), cell.column, cell.row, cell.code);
        drawFrameAround(std::max(left, 0), std::max(top, 0), std::min(left + block.columns, kLevelColumns) - 1,
                        std::min(top + block.rows, kLevelRows) - 1, vx, vy);
        return;
    }
    if (selectionShown) drawFrameAround(selectionLeft, selectionTop, selectionRight, selectionBottom, vx, vy);
}
