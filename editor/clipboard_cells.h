// The editor's copies on the system clipboard, as level links: a copy of some cells carries its
// rectangle, a copy of the whole level is the whole level's link.
#pragma once
#include "editor/tool_shapes.h"

// The level's cells from (left, top) to (right, bottom) as a link on the clipboard; false when
// there is no clipboard.
bool putCellsOnClipboard(int left, int top, int right, int bottom);
// The cells of the level link on the clipboard: those of its rectangle, or the whole level's.
// False when the clipboard holds no level link (or there is none).
bool cellsFromClipboard(CellBlock* out);
