// The select tool: a dragged rectangle of cells, copied, cut, emptied, pasted as floating cells
// that follow the cursor and are flipped and placed, or moved by dragging inside it.
#pragma once
#include <cstdint>

// Ctrl+C, Ctrl+X, Ctrl+V, Delete, and X and Y while cells float; true when one of them acted.
bool runSelectionKeys(const uint8_t keys[256]);
// The select tool's left button: press, each frame of the drag, release; the cursor over cell
// (column, row).
void pressSelect(int column, int row);
void dragSelect(int column, int row);
void releaseSelect(int column, int row);
// The floating cells go without being placed; cells being moved show again where they were.
void dropFloating();
// The selection and the floating cells go (another tool was chosen).
void clearSelection();
// Esc while cells float drops them and is the editor's: true from then until Esc is let go, and
// the menu stays shut. Read every frame of the editor.
bool editorEscapeTaken();
// The selection's marching frame, the frame being dragged, and the floating cells see-through.
void drawSelectionMarks(int viewX, int viewY, int cursorColumn, int cursorRow);
// Whether cell (column, row) lies in the selection.
bool inSelection(int column, int row);
