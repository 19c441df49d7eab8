// The state list's rows of the editor: the cursor, the palette, the open undo step's kind.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/state_rows.h"

// Holds the editor's values as one row list, which the lines below turn into a record and global
// names, and which resetSharedState turns into assignments, so each start value is written once.
// Because STATE_OWNERS names this list, snapshots carry these values, editorChange included, while
// the undo stacks and undoStepOpen belong to HistoryState and stay out. Selection bounds are
// inclusive: columns 2 to 5 are 4 wide. Both code arrays hold 480 cells, a full 24 x 20 level, and
// run row by row, whereas LevelBuffer runs column by column: index 1 is the next column here but
// the next row there, so copies must convert indices.
#define EDITOR_ROWS(V, A, R, o)                                                                             \
    V(o, uint8_t, editorMode, 1, "the editor is active; 0 is play")                                         \
    V(o, uint8_t, paletteShown, 0, "the editor's palette is shown")                                         \
    V(o, int, currentTile, 34, "the editor's selected tile code")                                           \
    V(o, int, palettePage, 0, "the editor's palette page 0..3 (F1..F4)")                                    \
    V(o, int, paletteCursorX, 0, "the palette cursor's screen x, kept in 150..335")                         \
    V(o, int, paletteCursorY, 0, "the palette cursor's screen y, kept in 80..255")                          \
    V(o, int, savedCursorX, 0, "the editor cursor's x when the palette opened")                             \
    V(o, int, savedCursorY, 0, "the editor cursor's y when the palette opened")                             \
    V(o, int, lastPaletteTile, 0, "the selected tile when the palette last closed")                         \
    V(o, int, tileBeforePalette, 34, "the selected tile when the right button went down")                   \
    V(o, uint8_t, paletteOutside, 0, "the pointer is off the palette's entries: the tile before is kept")   \
    V(o, float, paletteAnim, -12, "slide of the crawler entries in the palette, -12..12")                   \
    V(o, int, editorChange, 0, "the kind of change the open undo step holds; 0 none")                       \
    V(o, int, undoKeyLatch, 0, "one undo or redo per press of Z or Y")                                      \
    V(o, uint8_t, mouseInputDown, 0, "this frame's editor step saw a mouse button down or the wheel turn")  \
    V(o, uint8_t, firstInputSeen, 0, "a key, a button or the wheel was used: the first start card is gone") \
    V(o, uint8_t, strokeCutByUndo, 0, "undo or redo with the left button held: no paint until it is up")    \
    V(o, uint8_t, otherRunKeyHeld, 0, "F6 is down: another run's work opens once a press")                  \
    V(o, uint8_t, otherRunWorkOffered, 0, "the notice has offered another run's work")                      \
    V(o, int, strokeColumn, -1, "the cell the open stroke painted last, -1 none; the next is joined to it") \
    V(o, int, strokeRow, -1, "the row of that cell")                                                        \
    V(o, int, editorTool, 0, "the left button's tool: 0 brush, 1 line, 2 rectangle, 3 fill, 4 select")      \
    V(o, int, toolKeyLatch, 0, "one action per press of a tool, copy, cut, paste, flip or Delete key")      \
    V(o, uint8_t, toolNoticeDue, 0, "a tool or clipboard key acted: its notice is shown next")              \
    V(o, int, toolNotice, 0, "the notice: a ToolNotice (editor/editor_tools.h), 0 the tool's name")         \
    V(o, int, toolLinkError, 0, "why a pasted link was refused: a LinkError, for its notice")               \
    V(o, int, toolDrag, 0, "the held button's tool work: 0 none, 1 shape, 2 selecting, 3 moving, 4 done")   \
    V(o, int, dragColumn, -1, "the cell where the tool's press began: column")                              \
    V(o, int, dragRow, -1, "the cell where the tool's press began: row")                                    \
    V(o, int, dragEndColumn, -1, "the cell the tool's drag is over now: column")                            \
    V(o, int, dragEndRow, -1, "the cell the tool's drag is over now: row")                                  \
    V(o, uint8_t, selectionShown, 0, "a rectangle of cells is selected")                                    \
    V(o, int, selectionLeft, 0, "the selection's first column")                                             \
    V(o, int, selectionTop, 0, "the selection's first row")                                                 \
    V(o, int, selectionRight, 0, "the selection's last column")                                             \
    V(o, int, selectionBottom, 0, "the selection's last row")                                               \
    V(o, int, clipColumns, 0, "the copied cells' width in cells; 0 nothing copied")                         \
    V(o, int, clipRows, 0, "the copied cells' height in cells")                                             \
    A(o, uint8_t, clipCodes, 480, 34, "the copied cells' codes, row by row")                                \
    V(o, int, floatColumns, 0, "the floating cells' width (being pasted or moved); 0 none")                 \
    V(o, int, floatRows, 0, "the floating cells' height")                                                   \
    A(o, uint8_t, floatCodes, 480, 34, "the floating cells' codes, row by row")                             \
    V(o, int, floatGrabColumn, 0, "the floating cell under the cursor: column within them")                 \
    V(o, int, floatGrabRow, 0, "the floating cell under the cursor: row within them")                       \
    V(o, uint8_t, escapeTaken, 0, "Esc dropped floating cells: it opens the menu only after it is let go")  \
    V(o, uint8_t, middleHeld, 0, "the middle button was down at the last mouse read")                       \
    V(o, uint8_t, middleDragged, 0, "the held middle button has moved past a click: it drags the view")     \
    V(o, int, middleStartX, 0, "the pointer's screen x when the middle button went down")                   \
    V(o, int, middleStartY, 0, "the pointer's screen y when the middle button went down")                   \
    V(o, int, middleStartViewX, 0, "viewX when the middle button went down")                                \
    V(o, int, middleStartViewY, 0, "viewY when the middle button went down")                                \
    V(o, int, middleMovedX, 0, "the mouse's movement since the middle button went down: x")                 \
    V(o, int, middleMovedY, 0, "the mouse's movement since the middle button went down: y")                 \
    V(o, uint8_t, gridShown, 0, "G shows a grid over the level in the editor (kept in the settings)")       \
    V(o, uint8_t, gridKeyHeld, 0, "G is down: one switch a press")

// Makes the struct with its fields in row order. A V row's start value becomes the field's
// initialiser; an A row first gets zeros, then the constructor's loop writes its start value, so
// clipCodes goes from 480 zeros to 480 times 34. The instance is defined constinit, so each start
// value must be a constant expression or the build stops. Since the fields are plain numbers and
// arrays of them, with no pointers, assigning one EditorState to another copies it completely. The
// two latches are int because releaseLatch takes an int pointer; a uint8_t flag cannot be passed
// to it.
STATE_OWNER_RECORD(EditorState, EDITOR_ROWS)
extern EditorState editorState;
// Binds a global reference to each field, so writing editorTool changes editorState.editorTool. It
// has to follow the extern line, since the references name the instance. They are bound to its
// storage, so they show the new values after the whole record is overwritten, but they never reach
// into a separate EditorState copy. An array row becomes a reference to the full array, so
// sizeof(clipCodes) is 480 and a range-for loop works. The names share one global scope with the
// other owners' rows: a new row must not reuse a name from another owner, and a local variable
// with the same name hides it.
STATE_OWNER_NAMES(editorState, EDITOR_ROWS)
