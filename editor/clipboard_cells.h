// The editor's copies on the system clipboard, as level links: a copy of some cells carries its
// rectangle (the whole level's too, so that it pastes as cells), and the whole level goes there
// as its own link.
#pragma once
#include <cstdint>

#include "editor/tool_shapes.h"
#include "level/level_file.h"
#include "level/level_link.h"

// The level's cells from (left, top) to (right, bottom) as a link on the clipboard; false when
// there is no clipboard.
bool putCellsOnClipboard(int left, int top, int right, int bottom);
// The whole level's link (with the browser page's address) on the clipboard; false when there
// is no clipboard.
bool putLevelOnClipboard();

// What the clipboard held for a paste.
enum class ClipboardPaste {
    NoLink,   // no clipboard, or text that is no link: the copy kept here is pasted
    Cells,    // a copy of some cells
    Level,    // a whole level's link (no cell rectangle in it)
    BadLink,  // text with "#l=" that is no good link
};
struct ClipboardContent {
    CellBlock cells;                     // for Cells
    uint8_t level[kLevelFileSize] = {};  // for Level
    LinkError error = LinkError::None;   // for BadLink
};
// Reads the clipboard and says what it holds; the part of *out that goes with the answer is set.
ClipboardPaste readClipboardForPaste(ClipboardContent* out);
