// The editor's copies on the system clipboard as level links, and pasting from one.
#include "editor/clipboard_cells.h"

#include <cstring>
#include <string>

#include "platform/clipboard.h"

#ifndef VORBELLINE_PAGE_ADDRESS
#define VORBELLINE_PAGE_ADDRESS "index.html"
#endif

bool putCellsOnClipboard(int left, int top, int right, int bottom) {
    uint8_t bytes[kLevelFileSize];
    levelToBytes(bytes);
    const CellRect rect{left, top, right - left + 1, bottom - top + 1};
    return putOnClipboard(cellsLink(bytes, rect, VORBELLINE_PAGE_ADDRESS));
}

bool putLevelOnClipboard() {
    uint8_t bytes[kLevelFileSize];
    levelToBytes(bytes);
    return putOnClipboard(levelLink(bytes, VORBELLINE_PAGE_ADDRESS));
}

ClipboardPaste readClipboardForPaste(ClipboardContent* out) {
    std::string text;
    if (!readClipboard(&text)) return ClipboardPaste::NoLink;
    DecodedLink link;
    const LinkError error = decodeLevelLink(text.data(), text.size(), &link);
    if (error != LinkError::None) {
        // Other text stays the user's own business; only what claims to be a link is refused.
        if (text.find("#l=") == std::string::npos) return ClipboardPaste::NoLink;
        out->error = error;
        return ClipboardPaste::BadLink;
    }
    if (!link.hasCells) {
        std::memcpy(out->level, link.bytes, kLevelFileSize);
        return ClipboardPaste::Level;
    }
    const CellRect rect = link.rect;
    out->cells.columns = rect.width;
    out->cells.rows = rect.height;
    // The file holds the cells row by row.
    for (int row = 0; row < rect.height; ++row)
        for (int column = 0; column < rect.width; ++column)
            out->cells.at(column, row) = link.bytes[(rect.row + row) * kLevelColumns + rect.column + column];
    return ClipboardPaste::Cells;
}
