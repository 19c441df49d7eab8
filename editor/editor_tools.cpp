// The tool keys, the line, rectangle and fill tools, and the marks the tools draw.
#include "editor/editor_tools.h"

#include "core/classic.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "editor/clipboard_cells.h"
#include "editor/paint_outline.h"
#include "editor/selection.h"
#include "editor/tool_shapes.h"
#include "graphics/playfield.h"
#include "graphics/screen_shapes.h"
#include "graphics/tool_marks.h"
#include "level/grid.h"
#include "level/level_link.h"
#include "level/level_undo.h"

namespace {

// Turns key presses and the held left button into tool work on the level, and draws the marks that
// show it. The editor's step calls runToolKeys first, then runToolButton in each frame where a
// tool other than the brush owns the button. What a press started is kept between frames in
// toolDrag and the drag cells, which the preview reads too, so it shows what the release would
// paint. Undo and redo cut that work short through dropToolDrag. Key presses leave their message
// in toolNotice until takeToolNotice collects it.
constexpr int kWindowRight = 632;
constexpr ColorRef kSignDark = rgb(0, 0, 0), kSignLight = rgb(255, 255, 255);

Tool tool() { return Tool(editorTool); }

bool ctrlHeld(const uint8_t keys[256]) { return keyIsDown(keys, kKeyLCtrl) || keyIsDown(keys, kKeyRCtrl); }

// Choosing Select again keeps the selection; choosing another tool clears it. The notice is stored
// as Name, and its text is looked up from the tool in use when it is taken.
void chooseTool(Tool chosen) {
    if (chosen != Tool::Select) clearSelection();
    editorTool = int(chosen);
    toolNoticeDue = 1;
    toolNotice = int(ToolNotice::Name);
}

// The line or the rectangle from the press's cell to the drag's, as its release would paint it.
std::vector<CellSpot> shapeCells() {
    if (tool() == Tool::Line) return lineCells(dragColumn, dragRow, dragEndColumn, dragEndRow);
    // Shift is read at each call, so it can change during a drag: what counts for the painted
    // shape is whether it is down in the frame of the release.
    return rectangleCells(dragColumn, dragRow, dragEndColumn, dragEndRow, shiftHeld());
}

// The shape's cells take the selected tile, as one undo step.
void paintShape() {
    // A step still open from an earlier change is closed first, or the shape would join it and be
    // undone with it.
    closeUndoStep();
    openUndoStep();
    for (const CellSpot& cell : shapeCells()) writeToolCell(cell.column, cell.row, currentTile);
    closeUndoStep();
}

// The region of the clicked cell's code takes the selected tile, as one undo step; nothing when
// it holds that tile already.
void fillAt(int column, int row) {
    // The mask compares the cell's low byte as 0..255, whatever the sign of the stored value.
    // Returning here also keeps a click that changes nothing from opening an undo step.
    if ((levelCell(column, row) & 0xFF) == currentTile) return;
    closeUndoStep();
    openUndoStep();
    for (const CellSpot& cell : fillRegion(levelBuffer, column, row)) writeToolCell(cell.column, cell.row, currentTile);
    closeUndoStep();
}

// Playfield pixels less the view's offset; a cell scrolled off to the left comes out negative.
int cellScreenX(int column, int vx) { return column * kTileWidth - vx; }
int cellScreenY(int row, int vy) { return row * kTileHeight - vy; }

// The line or rectangle being dragged: its cells with the tile see-through, framed.
void drawShapePreview(int vx, int vy) {
    for (const CellSpot& cell : shapeCells())
        drawCellSeeThrough(cellScreenX(cell.column, vx), cellScreenY(cell.row, vy), cell.column, cell.row, currentTile);
    if (tool() == Tool::Line) return;
    // A drag can run in either direction, so the smaller cell is the corner: from column 7 back to
    // column 3, c0 is 3 and columns is 7 - 3 + 1 = 5.
    const int c0 = dragColumn < dragEndColumn ? dragColumn : dragEndColumn;
    const int r0 = dragRow < dragEndRow ? dragRow : dragEndRow;
    const int columns = (dragColumn < dragEndColumn ? dragEndColumn - dragColumn : dragColumn - dragEndColumn) + 1;
    const int rows = (dragRow < dragEndRow ? dragEndRow - dragRow : dragRow - dragEndRow) + 1;
    markScreenRect(cellScreenX(c0, vx), cellScreenY(r0, vy), columns * kTileWidth, rows * kTileHeight);
}

// The tool's sign in a small dark box beside the cursor's cell: a slanted line, a filled or (with
// Shift) hollow square, a bucket with a drop, a dotted square; four arrows over a selection.
void drawToolSign(int vx, int vy) {
    constexpr int kSize = 17;
    const int column = paintColumn(), row = paintRow();
    int x = cellScreenX(column + 1, vx) + 1, y = cellScreenY(row + 1, vy) + 1;
    // The box flips to the cell's other side when it would not fit: at x = 616 it would end at
    // 633, past 632. The bottom edge is handled the same way on its own.
    if (x + kSize > kWindowRight) x = cellScreenX(column, vx) - kSize - 1;
    if (y + kSize > 480) y = cellScreenY(row, vy) - kSize - 1;
    fillScreenRect(x, y, kSize, kSize, kSignDark);
    outlineScreenRect(x, y, kSize, kSize, kSignLight);
    // Both ends are inside the square: with x = 100, l is 103 and r is 113, which makes 11 pixels.
    const int l = x + 3, t = y + 3, r = x + kSize - 4, b = y + kSize - 4;  // the sign's 11 x 11 square
    const int mx = x + kSize / 2, my = y + kSize / 2;
    switch (tool()) {
    case Tool::Brush: break;
    case Tool::Line:
        // The first pass draws the diagonal itself, the second a line one pixel to either side of
        // it, for a thicker stroke.
        for (int i = 0; i < 2; ++i) {
            drawScreenLine(l + i, b, r, t + i, kSignLight);
            drawScreenLine(l, b - i, r - i, t, kSignLight);
        }
        break;
    case Tool::Rectangle:
        if (shiftHeld()) {
            outlineScreenRect(l, t, 11, 11, kSignLight);
            outlineScreenRect(l + 1, t + 1, 9, 9, kSignLight);
        } else {
            fillScreenRect(l, t, 11, 11, kSignLight);
        }
        break;
    case Tool::Fill:
        drawScreenLine(l + 1, t + 4, l + 4, t + 1, kSignLight);  // the handle
        drawScreenLine(l + 4, t + 1, l + 7, t + 4, kSignLight);
        fillScreenRect(l, t + 4, 9, 7, kSignLight);      // the bucket
        fillScreenRect(r - 1, t + 6, 2, 3, kSignLight);  // the drop
        break;
    case Tool::Select:
        if (selectionShown && floatColumns == 0 && inSelection(column, row)) {
            drawScreenLine(mx, t, mx, b, kSignLight);
            drawScreenLine(l, my, r, my, kSignLight);
            for (int i = 1; i <= 2; ++i) {  // the arrow heads
                drawScreenLine(mx - i, t + i, mx + i, t + i, kSignLight);
                drawScreenLine(mx - i, b - i, mx + i, b - i, kSignLight);
                drawScreenLine(l + i, my - i, l + i, my + i, kSignLight);
                drawScreenLine(r - i, my - i, r - i, my + i, kSignLight);
            }
        } else {
            // Dashes of two pixels start at 0, 4 and 8 along each side.
            for (int i = 0; i < 11; i += 4) {
                fillScreenRect(l + i, t, 2, 1, kSignLight);
                fillScreenRect(l + i, b, 2, 1, kSignLight);
                fillScreenRect(l, t + i, 1, 2, kSignLight);
                fillScreenRect(r, t + i, 1, 2, kSignLight);
            }
        }
        break;
    }
}

}  // namespace

// Reads the keyboard itself because the drawing and button code that asks has no key array at
// hand.
bool shiftHeld() {
    uint8_t keys[256];
    readKeys(keys);
    return keyIsDown(keys, kKeyLShift) || keyIsDown(keys, kKeyRShift);
}

// Opens no undo step; paintShape and fillAt do that around their loops, and any other caller has
// to see to it as well.
void writeToolCell(int column, int row, int code) {
    drawCell(column, row, kEmptyCode);  // the cell's background, under the tile's yellow
    drawCell(column, row, code);
    levelCell(column, row) = code;
}

void runToolKeys(const uint8_t keys[256]) {
    if (classicMode) return;
    // The order must match Tool, since the index becomes the tool: kKeyR at index 2 gives
    // Tool::Rectangle.
    constexpr uint8_t kToolKeys[] = {kKeyB, kKeyL, kKeyR, kKeyF, kKeyS};
    constexpr uint8_t kOtherKeys[] = {kKeyC, kKeyX, kKeyV, kKeyY, kKeyDelete};
    bool any = false;
    for (uint8_t k : kToolKeys) any = any || keyIsDown(keys, k);
    for (uint8_t k : kOtherKeys) any = any || keyIsDown(keys, k);
    releaseLatch(&toolKeyLatch, any);
    if (!any || toolKeyLatch) return;
    // Tested before the tool keys and without looking at toolDrag, so the link can be copied in
    // the middle of a drag too.
    if (ctrlHeld(keys) && keyIsDown(keys, kKeyL)) {  // the whole level's link, to share
        toolKeyLatch = 1;
        toolNoticeDue = 1;
        toolNotice = int(putLevelOnClipboard() ? ToolNotice::LinkCopied : ToolNotice::NoClipboard);
        return;
    }
    // A tool is not changed in the middle of its work (cells being moved may still be flipped).
    if (!ctrlHeld(keys) && toolDrag == int(ToolDrag::None))
        for (int i = 0; i < 5; ++i)
            if (keyIsDown(keys, kToolKeys[i])) {
                toolKeyLatch = 1;
                chooseTool(Tool(i));
                return;
            }
    // Also reached with Ctrl held or during a drag. When no selection key was acted on, the latch
    // stays open and the keys are looked at again in the next frame.
    if (runSelectionKeys(keys)) toolKeyLatch = 1;
}

bool toolOwnsLeftButton() { return !classicMode && tool() != Tool::Brush; }

// Called in every frame the tool owns the button, so a press, a drag and a release are told apart
// by comparing down with toolDrag.
void runToolButton(bool down, int column, int row) {
    const ToolDrag drag = ToolDrag(toolDrag);
    if (!down) {
        if (drag == ToolDrag::Shape) {
            // The release frame's cell counts as the end of the shape, even if the cursor moved
            // since the last drag frame.
            dragEndColumn = column, dragEndRow = row;
            paintShape();
        }
        if (drag == ToolDrag::Selecting || drag == ToolDrag::Moving) releaseSelect(column, row);
        // Reset only now, because paintShape reads the drag cells. With no drag under way this
        // just repeats the idle state.
        toolDrag = int(ToolDrag::None);
        dragColumn = dragRow = dragEndColumn = dragEndRow = -1;
        return;
    }
    if (drag != ToolDrag::None) {  // the drag goes on
        dragEndColumn = column, dragEndRow = row;
        if (drag == ToolDrag::Selecting || drag == ToolDrag::Moving) dragSelect(column, row);
        return;
    }
    // Start and end begin equal, so a click without movement still makes a shape of one cell.
    dragColumn = dragEndColumn = column;
    dragRow = dragEndRow = row;
    switch (tool()) {
    case Tool::Brush: break;
    case Tool::Line:
    case Tool::Rectangle: toolDrag = int(ToolDrag::Shape); break;
    case Tool::Fill:
        fillAt(column, row);
        // Done keeps a held button from filling again in each following frame; only the release
        // leads back to None.
        toolDrag = int(ToolDrag::Done);
        break;
    case Tool::Select: pressSelect(column, row); break;  // sets toolDrag
    }
}

// On true the undo code sets strokeCutByUndo, which makes the held button count as up until it is
// let go. With toolDrag already None, that counted release paints nothing.
bool dropToolDrag() {
    if (toolDrag == int(ToolDrag::None)) return false;
    if (toolDrag == int(ToolDrag::Moving)) dropFloating();
    toolDrag = int(ToolDrag::None);
    dragColumn = dragRow = dragEndColumn = dragEndRow = -1;
    return true;
}

const char* takeToolNotice() {
    // There is room for one notice, so a later key press replaces one not yet taken.
    if (!toolNoticeDue) return nullptr;
    toolNoticeDue = 0;
    switch (ToolNotice(toolNotice)) {
    case ToolNotice::Copied: return "copied";
    case ToolNotice::Cut: return "cut";
    case ToolNotice::Pasting: return "paste: click places, x/y flip, esc drops";
    case ToolNotice::NothingCopied: return "nothing copied yet";
    case ToolNotice::LinkCopied: return "level link copied";
    case ToolNotice::NoClipboard: return "no clipboard - link not copied";
    case ToolNotice::LevelFromLink: return "level from a link";
    case ToolNotice::BadLink: return linkErrorText(LinkError(toolLinkError));
    case ToolNotice::Name: break;
    }
    switch (tool()) {
    case Tool::Brush: return "brush";
    case Tool::Line: return "line";
    case Tool::Rectangle: return "rectangle (shift: outline only)";
    case Tool::Fill: return "fill";
    case Tool::Select: return "select: drag, ctrl+c/x/v, delete";
    }
    return nullptr;
}

void drawToolMarks(int vx, int vy) {
    if (classicMode || !editorMode || paletteShown || menuOpen) return;
    if (toolDrag == int(ToolDrag::Shape)) drawShapePreview(vx, vy);
    drawSelectionMarks(vx, vy, paintColumn(), paintRow());
    // Drawn last so that the sign lies over the preview and the selection's marks; it is left out
    // while cells float.
    if (tool() != Tool::Brush && floatColumns == 0) drawToolSign(vx, vy);
}
